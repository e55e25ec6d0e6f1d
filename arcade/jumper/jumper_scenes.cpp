// Building the jumper's scenes.
#include "arcade/jumper/jumper_scenes.hpp"

#include <string>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/file_manager.hpp"
#include "arcade/jumper/jumper_menus.hpp"
#include "arcade/jumper/jumper_pictures.hpp"
#include "arcade/jumper/jumper_play.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/app/settings.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/platform_effector2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::jumper {

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
namespace kit = ui_kit;

// Builds the jumper's two scenes object by object and wires their parts together.
// registerJumperScenes sets the score address, the seed and the save flag, then hands the two
// builders to the registry. Each builder makes a camera, a jumper and its canvases, then a
// Game_Controller object that carries the score board. The in-game builder also gives that object
// the generator, its templates and pointers to the texts it shows. Some canvases are addressed by
// child index, so the order in which their children are made must be kept.
const Color kInk{0.16f, 0.13f, 0.12f, 1.0f};
const Color kCream{1.0f, 0.98f, 0.92f, 1.0f};
const Color kGreen{0.3f, 0.6f, 0.15f, 1.0f};

// Seed of the next in-game build, used while gSeeded is true. It goes up by one per build, so a
// setting of 7 gives games seeded 7, 8 and 9: different from each other, yet the same series after
// each registration.
std::uint32_t gSeed = 0;
bool gSeeded = false;
bool gSaveRead = false;

// The picture and the landing edge both take their size from here, so a plank carries the jumper
// where it is drawn.
constexpr float kPlankWidth = 1.6f;
constexpr float kPlankHeight = 0.36f;

GameObject* makeCamera() {
  auto* object = GameObject::create("Main Camera");
  object->setTag("MainCamera");
  object->transform()->setPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->addComponent<render::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kOrthographicSize;
  camera->backgroundColor = Color(0.98f, 0.96f, 0.9f, 1.0f);
  // The paper is the camera's child, so it fills the view however high the camera climbs. Its
  // local z of 10 cancels the camera's -10 and puts it at world z 0.
  auto* paper = GameObject::create("Paper", object);
  paper->transform()->setLocalPosition({0.0f, 0.0f, 10.0f});
  auto* sprite = paper->addComponent<render::SpriteRenderer>();
  sprite->setSprite("jumper_paper");
  // Exactly the view: 16 units high and 16 * 1080 / 1920 = 9 units wide.
  sprite->size = {kOrthographicSize * 2.0f * kReferenceWidth / kReferenceHeight, kOrthographicSize * 2.0f};
  // Behind everything in play: planks are drawn at 5, boosters at 6, the jumper at 10.
  sprite->sortingOrder = -100;
  return object;
}

// With play false the figure gets its body, box and picture but no Player_Controller, so it is
// moved by physics and by what it lands on. The menu uses it that way.
GameObject* makeDoodler(Vector3 at, bool play) {
  auto* object = GameObject::create("Doodler");
  object->setTag("Player");
  object->transform()->setPosition(at);
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  // Without this, an off-centre landing on the edge of a plank would tip the box over.
  body->setFreezeRotation(true);
  // A jump of 10 units a second then reaches about 5.9 units: the widest gap is 5.
  body->setGravityScale(0.87f);
  // Smaller than the 1 x 1 picture, so the drawn margins can overlap a plank without touching it.
  object->addComponent<physics2d::BoxCollider2D>()->setSize({0.6f, 0.5f});
  auto* sprite = object->addComponent<render::SpriteRenderer>();
  sprite->setSprite("jumper_doodler_fall");
  sprite->size = {1.0f, 1.0f};
  sprite->sortingOrder = 10;
  if (play) object->addComponent<Player_Controller>();
  return object;
}

// A plank that carries bodies landing from above: its top edge, one-way.
void makeCarrier(GameObject* object, float halfWidth, float top) {
  // The points are relative to the object's own centre, hence half the width to each side.
  object->addComponent<physics2d::EdgeCollider2D>()->setPoints({{-halfWidth, top}, {halfWidth, top}});
  object->addComponent<physics2d::PlatformEffector2D>();
}

ui::Text* makeText(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const std::string& text,
                   int fontSize, Color color) {
  return kit::addText(kit::makeRect(name, parent, at, size), text, fontSize, color);
}

GameObject* makePanel(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const char* sprite,
                      Color tint = Color::white()) {
  auto* object = kit::makeRect(name, parent, at, size);
  // Slicing keeps the sprite's corners unstretched, so one panel picture serves both a 940 x 1380
  // card and a smaller one.
  kit::addImage(object, sprite, tint, true)->type = ui::Image::Type::Sliced;
  return object;
}

void onClick(ui::Button* button, void (*handler)()) {
  // The lambda holds its own copy of the function pointer, so the subscription depends on nothing
  // local to the builder.
  button->onClick.subscribe([handler] { handler(); });
}

// The score board: 0 card, 1 title, 2 back button, 3 column heads, 4 the list (its child 0 holds the
// rows), 5 the loading indicator, 6 the message line.
GameObject* makeScoreBoard() {
  ui::Canvas* canvas = kit::makeCanvas("HighScore_Canvas", 30, 2.0f * kOrthographicSize);
  GameObject* root = canvas->gameObject();
  makePanel("Card", root, {0, 0}, {960, 1500}, "panel_cream");
  makeText("Title", root, {0, 620}, {900, 120}, "Top jumpers", 90, kInk);
  onClick(kit::makeButton("Back", root, {0, -640}, {420, 130}, "button_orange", "Back"), &Button_OnClick::Menu_OnClick);
  makeText("Heads", root, {0, 500}, {840, 60}, "name                score", 44, Color(0.45f, 0.4f, 0.35f, 1));
  GameObject* list = kit::makeRect("List", root, {0, 20}, {840, 900});
  GameObject* rows = kit::makeRect("Rows", list, {0, 0}, {840, 900});
  for (int i = 0; i < Submit_Score::kRows; ++i) {
    // Rows are 90 apart, counted down from 405. Row 0 reaches up to 447, just inside the list's
    // upper edge at 450, and row 9 at -405 reaches down to -447, so the 900 high list has room for
    // ten.
    GameObject* row = kit::makeRect("Row " + std::to_string(i), rows, {0, 405.0f - 90.0f * static_cast<float>(i)}, {840, 84});
    // The two columns meet without overlapping: the name covers -420 to 180 and the score 180 to
    // 420, together the row's 840.
    kit::addText(kit::makeRect("Name", row, {-120, 0}, {600, 80}), "", 50, kInk, ui::TextAnchor::MiddleLeft);
    kit::addText(kit::makeRect("Score", row, {300, 0}, {240, 80}), "", 50, kGreen, ui::TextAnchor::MiddleRight);
    // Rows start empty and hidden, so a short list leaves no blank lines showing.
    row->setActive(false);
  }
  // Left active under the hidden root, so it appears together with the board unless it is switched
  // off first.
  makeText("Loading", root, {0, 0}, {800, 100}, "Loading...", 70, Color(0.35f, 0.35f, 0.4f, 1));
  makeText("Message", root, {0, -500}, {880, 90}, "", 52, Color(0.6f, 0.2f, 0.15f, 1));
  root->setActive(false);
  return root;
}

// Both scenes need this object, since both have a way to the score board. buildInGame adds its own
// components to the one returned here.
GameObject* makeControllerObject() {
  auto* object = GameObject::create("Game_Controller");
  auto* submit = object->addComponent<Submit_Score>();
  submit->HighScore_Canvas = makeScoreBoard();
  return object;
}

void readSaveOnce() {
  if (gSaveRead) return;
  // The flag goes up before the read, so however Get_Info ends, later menu builds skip it until
  // registerJumperScenes lowers the flag again.
  gSaveRead = true;
  File_Manager::Get_Info();
}

}  // namespace

namespace templates {

namespace {

audio::AudioSource* addSound(GameObject* object, const char* clip) {
  auto* sound = object->addComponent<audio::AudioSource>();
  sound->setClip(clip);
  sound->volume = 0.8f;
  return sound;
}

}  // namespace

// Makes one inactive template for the given kind. The propeller and the two boosters return early;
// whatever is left is built as a plank, and a kind that matches no name comes out as a plain green
// one.
GameObject* make(const std::string& kind) {
  auto* object = GameObject::create(kind);
  object->setTag("Object");
  // Switched off before any component is added, so the template itself takes no part in the play.
  object->setActive(false);
  auto* sprite = object->addComponent<render::SpriteRenderer>();
  if (kind == "Propeller") {
    sprite->setSprite("jumper_propeller");
    sprite->size = {0.7f, 0.5f};
    sprite->sortingOrder = 6;
    // A plain box without the effector, so contact is not limited to landings from above as it is
    // with the carriers.
    object->addComponent<physics2d::BoxCollider2D>()->setSize({0.6f, 0.4f});
    // The one looping sound among the templates; the others play through once per start.
    addSound(object, "JumperPropeller")->loop = true;
    object->addComponent<Propeller>();
    return object;
  }
  if (kind == "Spring" || kind == "Trampoline") {
    const bool spring = kind == "Spring";
    sprite->setSprite(spring ? "jumper_spring" : "jumper_trampoline");
    sprite->size = spring ? Vector2{0.4f, 0.4f} : Vector2{0.9f, 0.45f};
    sprite->sortingOrder = 6;
    // Half of each picture's width: 0.4 / 2 = 0.2 for the spring and 0.9 / 2 = 0.45 for the
    // trampoline. The landing edge lies at 0.2 for both, level with the spring's top and just
    // under the trampoline's top at 0.225.
    makeCarrier(object, spring ? 0.2f : 0.45f, 0.2f);
    addSound(object, spring ? "JumperSpring" : "JumperTrampoline");
    // Scene values of the boosters: a spring throws the jumper twice as high as a plank, a trampoline
    // higher still.
    object->addComponent<Platform>()->Jump_Force = spring ? 20.0f : 28.0f;
    return object;
  }
  // The edge runs from -0.8 to 0.8 at a height of 0.18, which is the top of the picture.
  makeCarrier(object, kPlankWidth / 2.0f, kPlankHeight / 2.0f);
  std::string picture = "jumper_platform_green";
  if (kind == "Platform_Blue") picture = "jumper_platform_blue";
  if (kind == "Platform_White") picture = "jumper_platform_white";
  if (kind == "Platform_Brown") picture = "jumper_platform_brown";
  sprite->setSprite(picture);
  sprite->size = {kPlankWidth, kPlankHeight};
  sprite->sortingOrder = 5;
  addSound(object, kind == "Platform_Brown" ? "JumperBreak" : "JumperBounce");
  // Every plank has the common Platform component; white, brown and blue ones carry a second
  // component beside it for their own behaviour.
  object->addComponent<Platform>();
  if (kind == "Platform_White") object->addComponent<Platform_White>();
  if (kind == "Platform_Brown") object->addComponent<Platform_Brown>();
  if (kind == "Platform_Blue") object->addComponent<Platform_Blue>();
  return object;
}

}  // namespace templates

void buildMainMenu() {
  // Must come before the "Best" text below, which copies Data_Manager::High_Score into its label.
  readSaveOnce();
  makeCamera();
  // The menu's own bouncing jumper on its platform, on the left of the buttons.
  makeDoodler({-2.6f, 1.0f, 0.0f}, false);
  auto* plank = GameObject::create("Menu_Platform");
  // Same x as the jumper, so it drops straight onto the plank, whose top is at -3.2 + 0.18 =
  // -3.02.
  plank->transform()->setPosition({-2.6f, -3.2f, 0.0f});
  makeCarrier(plank, kPlankWidth / 2.0f, kPlankHeight / 2.0f);
  auto* sprite = plank->addComponent<render::SpriteRenderer>();
  sprite->setSprite("jumper_platform_green");
  sprite->size = {kPlankWidth, kPlankHeight};
  templates::addSound(plank, "JumperBounce");
  plank->addComponent<Menu_Platform>();

  ui::Canvas* canvas = kit::makeCanvas("Main_Canvas", 10, 2.0f * kOrthographicSize);
  GameObject* root = canvas->gameObject();
  kit::makeRect("Spare", root, {0, 0}, {10, 10});  // child 0 stays when the menu items hide
  makeText("Title", root, {0, 640}, {1000, 220}, "Sky Hopper", 150, kGreen);
  makeText("Subtitle", root, {0, 480}, {1000, 80}, "jump as high as you can", 56, kInk);
  onClick(kit::makeButton("Play", root, {200, 60}, {460, 150}, "button_green", "Play"), &Button_OnClick::Play_OnClick);
  onClick(kit::makeButton("Scores", root, {200, -140}, {460, 150}, "button_blue", "Scores"),
          &Button_OnClick::Scores_OnClick);
  // The label is composed once, when the scene is built. A higher score shows here after the menu
  // is built again.
  makeText("Best", root, {0, -560}, {1000, 90}, "best score: " + std::to_string(Data_Manager::High_Score), 64, kInk);
  makeText("Keys", root, {0, -740}, {1000, 140}, "left / right arrows tilt the jumper", 44,
           Color(0.4f, 0.38f, 0.35f, 1.0f));
  // Gives the menu its own score board for the Scores button.
  makeControllerObject();
}

// Builds the screens first and the controller object last, because the controller, the generator
// and the share component are handed pointers to things made earlier. The save is not read here:
// that happens when the main menu is built.
void buildInGame() {
  GameObject* camera = makeCamera();
  GameObject* player = makeDoodler({0.0f, -4.0f, 0.0f}, true);

  // The score, top left, over the play.
  ui::Canvas* hud = kit::makeCanvas("Score_Canvas", 10, 2.0f * kOrthographicSize);
  auto* scoreBack = makePanel("Score back", hud->gameObject(), {-330, 860}, {380, 130}, "panel_white",
                              Color(1, 1, 1, 0.85f));
  ui::Text* score = kit::addText(kit::makeRect("Txt_Score", scoreBack, {0, 0}, {360, 120}), "0", 80, kInk);

  // The game-over screens by child index: 1-11 the game-over menu, 12-16 the submit menu, 17 the error.
  ui::Canvas* over = kit::makeCanvas("Background_Canvas", 20, 2.0f * kOrthographicSize);
  GameObject* root = over->gameObject();
  // The numbers at the line ends are child indices and follow from the order of creation. A new
  // child put in the middle shifts all those after it, so add at the end or update every user of
  // the indices.
  kit::makeRect("Spare", root, {0, 0}, {10, 10});                                              // 0
  makePanel("Card", root, {0, 0}, {940, 1380}, "panel_cream");                                  // 1
  makeText("Title", root, {0, 560}, {900, 140}, "game over!", 110, Color(0.8f, 0.25f, 0.2f, 1));  // 2
  makeText("Score label", root, {0, 410}, {900, 70}, "your score", 52, kInk);                   // 3
  ui::Text* overScore = makeText("Txt_GameOverScore", root, {0, 320}, {900, 110}, "0", 96, kGreen);  // 4
  ui::InputField* shown = kit::makeInputField("Name", root, {0, 170}, {640, 110}, "no name yet");  // 5
  // This field just displays the name; typing happens in child 14, in the submit menu.
  shown->setInteractable(false);
  onClick(kit::makeButton("Change", root, {0, 40}, {520, 110}, "button_purple", "Change name"),  // 6
          &Button_OnClick::TapToChange_OnClick);
  makeText("Best label", root, {0, -90}, {900, 70}, "best score", 52, kInk);                    // 7
  ui::Text* best = makeText("Txt_GameOverHighsocre", root, {0, -175}, {900, 100}, "0", 84, kGreen);  // 8
  onClick(kit::makeButton("Play again", root, {-230, -340}, {420, 140}, "button_green", "Play again"),  // 9
          &Button_OnClick::Play_OnClick);
  onClick(kit::makeButton("Menu", root, {230, -340}, {420, 140}, "button_orange", "Menu"),      // 10
          &Button_OnClick::Menu_OnClick);
  onClick(kit::makeButton("Share", root, {0, -520}, {420, 120}, "button_blue", "Share"),        // 11
          &Button_OnClick::Share_OnClick);
  makePanel("Submit card", root, {0, 0}, {940, 900}, "panel_cream");                            // 12
  makeText("Submit title", root, {0, 300}, {900, 110}, "enter your name", 80, kInk);            // 13
  kit::makeInputField("Name field", root, {0, 120}, {760, 130}, "your name");                   // 14
  onClick(kit::makeButton("Confirm", root, {-200, -80}, {360, 130}, "button_green", "Submit"),  // 15
          &Button_OnClick::SubmitConfirm_OnClick);
  onClick(kit::makeButton("Cancel", root, {200, -80}, {360, 130}, "button_red", "Cancel"),      // 16
          &Button_OnClick::SubmitCancel_OnClick);
  makeText("Error", root, {0, -250}, {900, 90}, "", 56, Color(0.8f, 0.2f, 0.15f, 1));           // 17
  // Child 0 stays active and the rest start hidden. The 17 must grow with the list, or an added
  // child would be visible from the first frame. Child 12 and those after it overlap the game-over
  // card, so the two menus are meant to be shown in turn.
  for (std::size_t i = 1; i <= 17; ++i) root->transform()->child(i)->gameObject()->setActive(false);
  // Its entrance at game over: switched on by the controller.
  root->addComponent<ui::CanvasGroup>();
  auto* entrance = root->addComponent<ui::Animator>();
  entrance->addState("GameOver_In", 0.5f);
  entrance->setEnabled(false);
  root->addComponent<GameOver_Entrance>();

  // The share panel: its child 4 shows the best score.
  ui::Canvas* shareCanvas = kit::makeCanvas("Share_Canvas", 25, 2.0f * kOrthographicSize);
  GameObject* share = shareCanvas->gameObject();
  makePanel("Card", share, {0, 620}, {800, 300}, "panel_white");
  makeText("Title", share, {0, 700}, {760, 80}, "share your jump", 56, kInk);
  makeText("Line", share, {0, 630}, {760, 60}, "my best score", 44, Color(0.4f, 0.38f, 0.35f, 1));
  kit::makeRect("Spare", share, {0, 0}, {10, 10});
  makeText("Best", share, {0, 545}, {760, 90}, "0", 76, kGreen);
  share->setActive(false);

  // One object carries the score submission, the controller, the fall sound, the generator and the
  // sharing.
  GameObject* host = makeControllerObject();
  auto* controller = host->addComponent<Game_Controller>();
  controller->Txt_Score = score;
  controller->Txt_GameOverScore = overScore;
  controller->Txt_GameOverHighsocre = best;
  templates::addSound(host, "JumperFall");
  auto* generator = host->addComponent<Platform_Generator>();
  // With a seed set, each build takes the current value and then advances it. Otherwise the shared
  // generator draws a non-negative number, which the cast leaves unchanged.
  generator->random.seed(gSeeded ? gSeed++ : static_cast<std::uint32_t>(core::Random::shared().range(0, 1 << 30)));
  // Has to match the y of the first plank placed below, since the generator counts its stack from
  // here.
  generator->Current_Y = -6.0f;
  templates::addCopyRules();
  // Templates are made anew for each build of the scene, and the generator keeps pointers to them.
  generator->Platform_Green = templates::make("Platform_Green");
  generator->Platform_Blue = templates::make("Platform_Blue");
  generator->Platform_White = templates::make("Platform_White");
  generator->Platform_Brown = templates::make("Platform_Brown");
  generator->Spring = templates::make("Spring");
  generator->Trampoline = templates::make("Trampoline");
  generator->Propeller = templates::make("Propeller");
  // The first plank under the jumper's feet; the generator stacks the others above it.
  templates::platform("Platform_Green", {0.0f, -6.0f, 0.0f});
  host->addComponent<Share_Score>()->Share_Canvas = share;

  // The menu's camera gets no such component and stays put; here the view follows the jumper.
  auto* follow = camera->addComponent<Camera_Follow>();
  follow->Target = player;
}

// Builds nothing itself: it resets the state shared by the builders, so registering again starts
// afresh, and passes the builders on to be run later.
void registerJumperScenes(engine::Registry& registry) {
  registerJumperPictures();
  const app::Settings& settings = app::Settings::global();
  Submit_Score::Url = settings.getString("jumper_score_url", Submit_Score::kPlaceholderUrl);
  // Asked separately from the value, so that a seed of 0 counts as a seed and not as a missing
  // one.
  gSeeded = settings.has("jumper_seed");
  // A negative setting wraps around instead of failing: -1 becomes 4294967295.
  gSeed = static_cast<std::uint32_t>(settings.getInt("jumper_seed", 0));
  gSaveRead = false;
  // Time scale and multi-touch are shared by the whole program, so they are set here and not taken
  // as found.
  engine::Time::setTimeScale(1.0f);
  input::Input::instance().multiTouchEnabled = false;
  registry.addScene("Main_Menu", buildMainMenu);
  registry.addScene("In_Game", buildInGame);
}

}  // namespace tessalo::arcade::jumper
