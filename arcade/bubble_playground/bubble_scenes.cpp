// Building the bubble playground: the shooter's playfield, the menu's tank of floating bubbles, the
// vertex-colour garden and the end screen.
#include "arcade/bubble_playground/bubble_scenes.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "arcade/bubble_playground/bubble_play.hpp"
#include "arcade/bubble_playground/demo_parts.hpp"
#include "arcade/bubble_playground/grid.hpp"
#include "arcade/bubble_playground/spawners.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::bubble_playground {

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using render::Material;
using render::Mesh;
namespace kit = ui_kit;

const Color kInk{0.95f, 0.96f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
const Color kNight{0.07f, 0.08f, 0.18f, 1.0f};
const Color kPlayfield{0.12f, 0.14f, 0.3f, 1.0f};

std::shared_ptr<Material> material(Color color, render::Shading shading = render::Shading::Vertex) {
  return model_kit::material(color, shading);
}

// Meshes and materials that many objects share. A change to one of these materials shows on each
// part that uses it, so code that wants its own tint must copy the material first, as
// GenerateBubbleColor does.
struct Looks {
  std::shared_ptr<Mesh> box = Mesh::box();
  std::shared_ptr<Mesh> sphere = Mesh::sphere(10, 7);
  std::shared_ptr<Mesh> tinySphere = Mesh::sphere(6, 4);
  std::shared_ptr<Mesh> smallSphere = Mesh::sphere(8, 6);
  std::shared_ptr<Mesh> capsule = Mesh::capsule(12, 8);
  std::shared_ptr<Mesh> plane = Mesh::plane(4);
  std::shared_ptr<Material> wall = material({0.32f, 0.36f, 0.6f, 1}, render::Shading::Flat);
  std::shared_ptr<Material> dangerLine = material({1.0f, 0.3f, 0.3f, 1.0f}, render::Shading::Unlit);
  std::shared_ptr<Material> shine = material({1, 1, 1, 0.75f}, render::Shading::Unlit);
  std::shared_ptr<Material> cannon = material({0.75f, 0.78f, 0.88f, 1});
  std::shared_ptr<Material> barrel = material({0.35f, 0.4f, 0.55f, 1});
  std::shared_ptr<Material> gold = material(kGold);
  std::shared_ptr<Material> spark = material({1.0f, 1.0f, 0.9f, 0.8f}, render::Shading::Unlit);
  std::shared_ptr<Material> glass = material({0.55f, 0.75f, 1.0f, 0.12f}, render::Shading::Unlit);
  std::shared_ptr<Material> white = material(Color::white());
};

// Built on the first call and not at program start, then kept until the program ends, so
// references to it stay valid across scene loads.
Looks& looks() {
  static Looks l;
  return l;
}

GameObject* part(GameObject* parent, const std::shared_ptr<Mesh>& mesh, Vector3 at, Vector3 size,
                 std::shared_ptr<Material> look, Vector3 euler = {}) {
  return model_kit::part(parent, mesh, at, size, std::move(look), euler);
}

// A solid block named for what the bubbles read in it ("Up", "Left", "Right").
GameObject* block(const std::string& name, Vector3 at, Vector3 size, const std::shared_ptr<Material>& look) {
  GameObject* o = GameObject::create(name);
  o->transform()->setPosition(at);
  // The collider and the drawn box take the same size, so bubbles bounce exactly where the wall is
  // seen.
  o->addComponent<physics3d::BoxCollider>()->setSize(size);
  part(o, looks().box, {}, size, look);
  return o;
}

// Also makes the scene's sunlight, so a scene should call it once. The camera object is returned
// so that the caller can add to it, as the game and the tree scene do with TouchCamera.
GameObject* makeCamera(Vector3 at, Vector3 lookAt, float fov, Color background) {
  GameObject* o = GameObject::create("Main Camera");
  o->setTag("MainCamera");
  o->transform()->setPosition(at);
  // Must follow setPosition, because the direction is worked out from where the camera stands.
  o->transform()->lookAt(lookAt);
  auto* c = model_kit::perspectiveCamera(o, fov, 0.5f, 200.0f);
  c->backgroundColor = background;
  GameObject* sun = GameObject::create("Sun");
  sun->transform()->setEulerAngles({35, 25, 0});
  auto* light = sun->addComponent<render::DirectionalLight>();
  light->color = Color(1.0f, 0.97f, 0.92f, 1);
  light->intensity = 0.8f;
  light->ambient = Color(0.38f, 0.38f, 0.48f, 1);
  return o;
}

// Menu and game both call this, so either can be the first scene. When a controller is already
// alive the new one destroys itself in awake.
void makeController() { GameObject::create("TestControl")->addComponent<TestControl>(); }

ui::Canvas* overlay(const std::string& name, int order) {
  ui::Canvas* c = kit::makeCanvas(name, order, 1.0f);
  c->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  return c;
}

ui::Text* label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text, int font,
                Color color) {
  return kit::addText(kit::makeRect(name, parent, at, size), text, font, color);
}

// The sliced type stretches the middle of the picture and keeps its corners, so one sprite serves
// panels of different sizes.
GameObject* panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
  GameObject* o = kit::makeRect(name, parent, at, size);
  kit::addImage(o, "panel_cream", Color(0.2f, 0.24f, 0.45f, 0.8f), true)->type = ui::Image::Type::Sliced;
  return o;
}

// Takes whatever callable onClick accepts. The callers' closures hold a plain pointer to the
// UIButton on the canvas root, above the button itself, so that component must stay as long as its
// buttons do.
template <class F>
void button(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const char* sprite,
            const std::string& caption, F f) {
  kit::makeButton(name, parent, at, size, sprite, caption)->onClick.subscribe(f);
}

// ---- templates ----

GameObject* bubbleTemplate(GameObject* parent) {
  GameObject* o = GameObject::create("Bubble", parent);
  // Collectable looks for this tag to know that a bubble has hit it.
  o->setTag("Bubble");
  auto* body = o->addComponent<physics3d::Rigidbody>();
  body->setKinematic(true);  // held at the cannon until fired
  // Without drag a fired bubble is not slowed on its way.
  body->setDrag(0.0f);
  o->addComponent<physics3d::SphereCollider>()->setRadius(0.5f);
  // The skin must be the first part: GenerateBubbleColor tints the first renderer it finds, and
  // the shine added next has to stay white.
  part(o, looks().sphere, {}, {1, 1, 1}, looks().white);
  part(o, looks().tinySphere, {-0.17f, 0.2f, -0.38f}, {0.22f, 0.22f, 0.1f}, looks().shine);
  // Added last, so that the skin and the body exist whenever its onEnable runs.
  o->addComponent<BubbleAnother>();
  return o;
}

// A bubble for show: it has a body and a collider but no BubbleAnother and no "Bubble" tag, so it
// neither sticks nor bursts.
GameObject* floatingBubble(GameObject* parent) {
  static int made = 0;
  GameObject* o = GameObject::create("BubbleGravity", parent);
  auto* body = o->addComponent<physics3d::Rigidbody>();
  body->setDrag(0.6f);
  o->addComponent<physics3d::SphereCollider>()->setRadius(0.5f);
  // The counter lives as long as the program and walks through six colours, so the seventh bubble
  // has the first one's colour again.
  const Color c = colorList()[static_cast<std::size_t>(made++ % 6)];
  part(o, looks().smallSphere, {}, {1, 1, 1}, material(c.withAlpha(0.85f)));
  return o;
}

GameObject* bonusTemplate(GameObject* parent) {
  GameObject* o = GameObject::create("BombBonus", parent);
  // BubbleAnother::contact tests for this tag; it decides that the hit bursts a whole colour.
  o->setTag("Collectable");
  o->addComponent<physics3d::SphereCollider>()->setRadius(0.45f);
  part(o, looks().box, {}, {0.62f, 0.62f, 0.62f}, looks().gold);
  // The same box turned by 45 degrees on two axes; its corners stand out of the first one and make
  // the star.
  part(o, looks().box, {}, {0.62f, 0.62f, 0.62f}, looks().gold, {45, 45, 0});
  part(o, looks().smallSphere, {}, {0.5f, 0.5f, 0.5f}, looks().spark);
  auto* spin = o->addComponent<SelfRotate>();
  spin->yRotationSpeed = 90.0f;
  spin->xRorationSpeed = 40.0f;
  spin->zRorationSpeed = 25.0f;
  o->addComponent<Collectable>();
  return o;
}

// The eight droplets all start in the centre. BurstEffect places them from its first update on and
// spaces them by their number, so drops can be added here without a change there.
GameObject* burstTemplate(GameObject* parent) {
  GameObject* o = GameObject::create("BubbleEffect", parent);
  for (int i = 0; i < 8; ++i) part(o, looks().smallSphere, {}, {0.3f, 0.3f, 0.3f}, looks().spark);
  o->addComponent<BurstEffect>();
  return o;
}

GameObject* pointsTemplate(GameObject* parent) {
  // burstAt gives no parent, so the popup is put under the game scene's canvas, found by its name
  // "HUD". That name and the one in buildGameScene must stay equal.
  GameObject* hud = parent != nullptr ? parent : GameObject::find("HUD");
  GameObject* o = kit::makeRect("Points", hud, {0, 0}, {160, 60});
  // The text is read once, while the popup is built; a later change of textPoints leaves popups
  // already on the screen alone.
  kit::addText(o, BubbleAnother::textPoints, 34, kGold);
  o->addComponent<PointsPopup>();
  return o;
}

// ---- scenes ----

void buildMenu() {
  makeController();
  makeCamera({-0.5f, 7.0f, -21.0f}, {-0.5f, 7.0f, 0.0f}, 50.0f, kPlayfield);
  Looks& k = looks();
  // The tank the floating bubbles rise in: a lid, two sides, glass in front and a back wall.
  block("Tank lid", {-0.5f, 14.4f, 0}, {21.0f, 0.8f, 1.6f}, k.wall);
  // With the lid and the other side this leaves a space from x -10 to 9, below y 14. Each inner
  // face lies half a thickness from the block's centre: -10.4 + 0.4 is -10.
  block("Tank side L", {-10.4f, 6.0f, 0}, {0.8f, 18.0f, 1.6f}, k.wall);
  block("Tank side R", {9.4f, 6.0f, 0}, {0.8f, 18.0f, 1.6f}, k.wall);
  GameObject* back = GameObject::create("Tank back");  // the camera's background shows through
  back->transform()->setPosition({-0.5f, 6.0f, 1.0f});
  // Back and glass have colliders but nothing drawn. Their inner faces lie at z 0.8 and -0.7, a
  // gap of 1.5, so bubbles with a collider 1 across cannot pass each other in depth.
  back->addComponent<physics3d::BoxCollider>()->setSize({20.0f, 18.0f, 0.4f});
  GameObject* glass = GameObject::create("Tank glass");
  glass->transform()->setPosition({-0.5f, 6.0f, -0.75f});
  glass->addComponent<physics3d::BoxCollider>()->setSize({20.0f, 18.0f, 0.1f});
  GameObject::create("SpawnBubbleGravity")->addComponent<SpawnBubbleGravity>();

  ui::Canvas* canvas = overlay("Menu_Canvas", 10);
  GameObject* root = canvas->gameObject();
  // One UIButton on the canvas root serves the whole menu; the buttons below only call its scene
  // methods.
  auto* buttons = root->addComponent<UIButton>();
  GameObject* card = panel(root, "Card", {0, 10}, {560, 430});
  label(card, "Title", {0, 150}, {540, 80}, "BUBBLE PLAYGROUND", 42, kGold);
  label(card, "Tag", {0, 95}, {540, 40}, "bubbles fall upwards here", 26, kInk);
  button(card, "Play", {0, 10}, {340, 84}, "button_green", "Play", [buttons] { buttons->GameScene(); });
  button(card, "Vertex", {0, -95}, {340, 74}, "button_blue", "Vertex colours", [buttons] { buttons->VertexColorAnimScene(); });
  label(card, "Keys", {0, -175}, {540, 36}, "mouse aims, click fires, Ctrl + drag twists the view", 18, kInk);
}

}  // namespace

// Stands outside the unnamed namespace, so other sources can build the playfield too. The parts
// find each other by name and tag, so the strings here are part of the game's rules.
void buildGameScene() {
  // The controller also turns gravity upwards in its awake and keeps the list of bubbles that a
  // bonus searches.
  makeController();
  GameObject* cam = makeCamera({0.25f, 6.4f, -19.5f}, {0.25f, 6.4f, 0.0f}, 55.0f, kPlayfield);
  cam->addComponent<TouchCamera>();
  Looks& k = looks();
  // The three blocks bound a field from x -7.5 to 8, 15.5 wide, with the ceiling's underside at y
  // 14. contact reads the names: "Up" stops a bubble, "Left" and "Right" turn it back.
  block("Up", {0.25f, 14.3f, 0}, {16.5f, 0.6f, 1.6f}, k.wall);
  block("Left", {-7.75f, 6.3f, 0}, {0.5f, 16.6f, 1.6f}, k.wall);
  block("Right", {8.25f, 6.3f, 0}, {0.5f, 16.6f, 1.6f}, k.wall);
  // The danger line: a bubble that sticks below it ends the game. (The playfield's own colour is the
  // camera's background: large 3D faces cost the most to draw.)
  GameObject* danger = GameObject::create("Danger");
  // This is only drawn and has no collider. The end of the game is decided in snapToGrid, so
  // moving the line does not move the limit.
  danger->transform()->setPosition({0.25f, 4.0f, 0.6f});
  part(danger, k.box, {}, {15.5f, 0.12f, 0.1f}, k.dangerLine);
  part(danger, k.box, {-7.35f, -0.4f, -0.2f}, {0.3f, 0.8f, 0.3f}, k.dangerLine);
  part(danger, k.box, {7.85f, -0.4f, -0.2f}, {0.3f, 0.8f, 0.3f}, k.dangerLine);

  GameObject* cannon = GameObject::create("Cannon");
  cannon->transform()->setPosition({0.25f, -0.6f, 0});
  // Raised by half its length of 2.2, so the barrel turns about its lower end. It lies at z 0.55,
  // behind the waiting bubble as the camera sees it.
  part(cannon, k.box, {0, 1.1f, 0.55f}, {0.8f, 2.2f, 0.5f}, k.barrel);
  auto* gun = cannon->addComponent<Cannon>();
  // The barrel is modelled pointing up, while the aiming angle counts from the right.
  gun->rotationOffset = -90;
  // Stands 1.5 above the cannon's pivot, so the waiting bubble lies over the upright barrel. It is
  // a fixed world point and does not turn with the barrel.
  gun->bubbleSpawnPosition = {0.25f, 0.9f, 0.0f};
  // An object of its own, so that it stays still while the cannon turns.
  GameObject* base = GameObject::create("Cannon base");
  base->transform()->setPosition({0.25f, -0.9f, 0});
  part(base, k.sphere, {}, {2.4f, 1.6f, 1.6f}, k.cannon);

  GameObject::create("SpawnBombBonus")->addComponent<SpawnBombBonus>();

  // pointsTemplate finds this canvas by the name "HUD".
  ui::Canvas* hud = overlay("HUD", 10);
  GameObject* root = hud->gameObject();
  auto* buttons = root->addComponent<UIButton>();
  GameObject* left = panel(root, "Score panel", {-500, 180}, {250, 230});
  label(left, "Head", {0, 70}, {230, 40}, "SCORE", 30, kGold);
  auto* points = root->addComponent<Points>();
  // Points writes the score into this label each frame; the "0" shows only until its first update.
  points->scoreText = label(left, "Score", {0, 5}, {230, 80}, "0", 64, kInk);
  button(left, "Menu", {0, -75}, {180, 56}, "button_orange", "Menu", [buttons] { buttons->MainMenuScene(); });
  GameObject* right = panel(root, "Help panel", {500, 120}, {250, 360});
  label(right, "Head", {0, 140}, {230, 40}, "HOW TO PLAY", 26, kGold);
  const char* lines[] = {"aim with the mouse", "click to fire", "touch 2 of your colour", "to burst them",
                         "gold stars burst", "a whole colour", "red line: game over", "Ctrl + drag: twist"};
  // The count must match the lines above. The rows go down from 95 in steps of 36 to -157, which
  // keeps the last one inside the panel's half height of 180.
  for (int i = 0; i < 8; ++i) {
    label(right, "Help", {0, 95.0f - 36.0f * static_cast<float>(i)}, {230, 34}, lines[i], 20, kInk);
  }
}

namespace {

void buildTreeVertex() {
  // No controller is made here, as no bubble is fired in this scene; one kept from the menu simply
  // lives on.
  GameObject* cam = makeCamera({0.0f, 4.0f, -12.0f}, {0.0f, 2.6f, 0.0f}, 50.0f, Color(0.55f, 0.75f, 0.95f, 1));
  cam->addComponent<TouchCamera>();
  Looks& k = looks();
  GameObject* ground = GameObject::create("Ground");
  // UpdateVerts sits on the drawn part and not on its parent, and gets its target colour right
  // after it is added.
  part(ground, k.plane, {}, {8, 1, 8}, material(Color::white(), render::Shading::Flat))->addComponent<UpdateVerts>()->newColor =
      Color(0.45f, 0.7f, 0.35f, 1);
  GameObject* tree = GameObject::create("Tree");
  // The spin is on the parent, so trunk and crown turn as one. The x and z speeds are set to zero
  // to keep the tree upright.
  auto* spin = tree->addComponent<SelfRotate>();
  spin->yRotationSpeed = 25.0f;
  spin->xRorationSpeed = 0.0f;
  spin->zRorationSpeed = 0.0f;
  part(tree, k.capsule, {0, 1.2f, 0}, {0.7f, 1.2f, 0.7f}, material(Color::white()))->addComponent<UpdateVerts>()->newColor =
      Color(0.5f, 0.32f, 0.18f, 1);
  const Vector3 crowns[] = {{0, 3.2f, 0}, {-0.9f, 2.6f, 0.2f}, {0.9f, 2.7f, -0.2f}, {0.1f, 4.1f, 0.1f}};
  const Color greens[] = {{0.2f, 0.6f, 0.25f, 1}, {0.3f, 0.7f, 0.2f, 1}, {0.15f, 0.5f, 0.3f, 1}, {0.4f, 0.75f, 0.3f, 1}};
  for (int i = 0; i < 4; ++i) {
    // The last crown is the treetop and is smaller than the three around the trunk.
    const float s = i == 3 ? 1.4f : 1.9f;
    part(tree, k.sphere, crowns[i], {s, s, s}, material(Color::white()))->addComponent<UpdateVerts>()->newColor = greens[i];
  }
  // A stone left grey, as the colour starts.
  part(GameObject::create("Stone"), k.sphere, {2.6f, 0.4f, -1.0f}, {1.2f, 0.8f, 1.0f}, material(Color::white()))
      ->addComponent<UpdateVerts>();
  GameObject* gem = GameObject::create("Gem");
  gem->transform()->setPosition({-2.8f, 1.6f, -0.8f});
  // Unlike the tree, the gem keeps the default speeds of SelfRotate.
  gem->addComponent<SelfRotate>();
  part(gem, k.box, {}, {0.8f, 0.8f, 0.8f}, material(Color::white()))->addComponent<UpdateVerts>()->newColor = kGold;

  ui::Canvas* canvas = overlay("Tree_Canvas", 10);
  GameObject* root = canvas->gameObject();
  auto* buttons = root->addComponent<UIButton>();
  GameObject* head = panel(root, "Head", {0, 290}, {680, 110});
  label(head, "Title", {0, 18}, {640, 50}, "VERTEX COLOURS", 40, kGold);
  label(head, "Tag", {0, -28}, {640, 30}, "every vertex painted each frame; Ctrl + drag twists", 18, kInk);
  button(root, "Back", {-520, -300}, {200, 64}, "button_orange", "Menu", [buttons] { buttons->MainMenuScene(); });
}

void buildGameOver() {
  // The score comes from the static copy, because the Points component belonged to the game scene.
  core::Log::info("[GameOver] the score was " + std::to_string(Points::lastScore));
  makeCamera({0.0f, 0.0f, -22.0f}, {0.0f, 0.0f, 0.0f}, 34.0f, kNight);
  Looks& k = looks();
  for (int i = 0; i < 7; ++i) {
    GameObject* b = GameObject::create("Decor");
    // Seven balls spread from x -7.5 to 7.5 in steps of 2.5, those with an even index above the
    // card and the others below it, so the text stays free.
    b->transform()->setPosition({-7.5f + 2.5f * static_cast<float>(i), (i % 2 == 0) ? 4.4f : -4.6f, 0});
    part(b, k.sphere, {}, {1.6f, 1.6f, 1.6f}, material(colorList()[static_cast<std::size_t>(i)]));
    b->addComponent<SelfRotate>();
  }
  ui::Canvas* canvas = overlay("GameOver_Canvas", 10);
  GameObject* root = canvas->gameObject();
  auto* buttons = root->addComponent<UIButton>();
  GameObject* card = panel(root, "Card", {0, 0}, {560, 380});
  label(card, "Head", {0, 125}, {540, 90}, "GAME OVER", 72, Color(1.0f, 0.45f, 0.4f, 1));
  label(card, "Label", {0, 55}, {540, 40}, "your score", 28, kInk);
  label(card, "Score", {0, 5}, {540, 70}, std::to_string(Points::lastScore), 60, kGold);
  // The game scene is built anew, and its Points sets lastScore back to 0 in awake, so a second
  // round starts from nothing.
  button(card, "Again", {-130, -120}, {230, 74}, "button_green", "Play again", [buttons] { buttons->GameScene(); });
  button(card, "Menu", {130, -120}, {230, 74}, "button_blue", "Main menu", [buttons] { buttons->MainMenuScene(); });
}

}  // namespace

// Copies are asked for by these names, for example by Cannon::bubble and by BubbleAnother's
// bubbleEffect and points, so a name changed here must be changed there too. It can be called
// without the scenes.
void registerBubbleTemplates(engine::Registry& registry) {
  registry.addTemplate("Bubble", bubbleTemplate);
  registry.addTemplate("BubbleGravity", floatingBubble);
  registry.addTemplate("BombBonus", bonusTemplate);
  registry.addTemplate("BubbleEffect", burstTemplate);
  registry.addTemplate("Points", pointsTemplate);
}

// Besides filling the registry this sets state shared by the whole program: the random seed, the
// time scale and multi-touch. A call made only to learn the scene names sets them as well.
void registerBubbleScenes(engine::Registry& registry) {
  const app::Settings& settings = app::Settings::global();
  // Seeds only when the setting is present, even if its value is 0. With the same seed the colours
  // are drawn in the same order again, which makes a run repeatable.
  if (settings.has("bubble_seed")) playgroundRandom().seed(static_cast<std::uint32_t>(settings.getInt("bubble_seed", 0)));
  engine::Time::setTimeScale(1.0f);
  // Needed for the two-finger twist of the view.
  input::Input::instance().multiTouchEnabled = true;
  registry.addScene("MainMenu", buildMenu);
  registry.addScene("Game", buildGameScene);
  registry.addScene("TreeVertex", buildTreeVertex);
  // returnCorretPosition loads this scene by its name when a bubble sticks too low.
  registry.addScene("GameOver", buildGameOver);
  registerBubbleTemplates(registry);
}

}  // namespace tessalo::arcade::bubble_playground
