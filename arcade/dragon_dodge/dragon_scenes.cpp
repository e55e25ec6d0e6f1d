// Building dragon dodge: the road, the dragon, the player, the templates and the menus.
#include "arcade/dragon_dodge/dragon_scenes.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/dragon_dodge/dragon_play.hpp"
#include "arcade/dragon_dodge/prototypes.hpp"
#include "arcade/dragon_dodge/road.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/tones.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::dragon_dodge {

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using render::Material;
using render::Mesh;
namespace kit = ui_kit;

const Color kSky{0.98f, 0.62f, 0.42f, 1.0f};
const Color kInk{0.14f, 0.1f, 0.16f, 1.0f};
const Color kCream{1.0f, 0.96f, 0.88f, 1.0f};

// ---- looks ----

using model_kit::material;
using model_kit::part;

// The game's shared meshes and materials. The mesh members build themselves when a Looks is made,
// while looks() below fills in the materials. Pieces hold them by shared pointer, so recolouring
// one here recolours every part that uses it.
struct Looks {
  std::shared_ptr<Mesh> box = Mesh::box();
  std::shared_ptr<Mesh> sphere = Mesh::sphere(12, 8);
  std::shared_ptr<Mesh> capsule = Mesh::capsule(12, 8);
  std::shared_ptr<Mesh> plane = Mesh::plane();
  std::shared_ptr<Material> road, lines, verge, windows, fire, marker, bike, rider, wheel, dragonSkin, dragonWing,
      eye, truck, beam, ring, lamp;
  std::vector<std::shared_ptr<Material>> walls;
};

// A dark 16 x 16 tile with two yellow columns, 7 and 8, painted over half its rows. Repeated 30
// times along a slab 600 long, each tile covers 20 units: a 10-unit dash and a 10-unit gap.
std::shared_ptr<render::Bitmap> roadTexture() {
  auto b = std::make_shared<render::Bitmap>(16, 16, render::packColor({0.24f, 0.23f, 0.27f, 1}));
  for (int y = 0; y < 8; ++y) b->at(7, y) = b->at(8, y) = render::packColor({0.95f, 0.85f, 0.35f, 1});
  return b;
}

std::shared_ptr<render::Bitmap> windowTexture() {
  auto b = std::make_shared<render::Bitmap>(8, 8, render::packColor({1, 1, 1, 1}));
  // Window corners fall at 1 and 5 both ways, and k walks the four pixels of a 2 x 2 window:
  // (0,0), (1,0), (0,1), (1,1). The highest index reached is 6, inside the 8 x 8 bitmap.
  for (int y = 1; y < 8; y += 4)
    for (int x = 1; x < 8; x += 4)
      for (int k = 0; k < 4; ++k) b->at(x + k % 2, y + k / 2) = render::packColor({1.0f, 0.9f, 0.55f, 1});
  return b;
}

// Built once, on the first call, and kept for the rest of the run, so both scenes and every later
// clone draw with the same set.
Looks& looks() {
  static Looks l = [] {
    Looks k;
    k.road = material({1, 1, 1, 1});
    k.road->texture = roadTexture();
    k.road->textureScale = {1, 30};
    k.verge = material({0.42f, 0.62f, 0.3f, 1});
    k.lines = material({0.9f, 0.9f, 0.95f, 1});
    k.windows = material({1, 1, 1, 1});
    k.windows->texture = windowTexture();
    k.fire = material({1.0f, 0.55f, 0.1f, 1}, render::Shading::Vertex);
    k.marker = material({1.0f, 0.15f, 0.1f, 0.55f});
    k.bike = material({0.15f, 0.55f, 0.95f, 1});
    k.rider = material({0.95f, 0.85f, 0.2f, 1}, render::Shading::Vertex);
    k.wheel = material({0.12f, 0.12f, 0.14f, 1}, render::Shading::Vertex);
    k.dragonSkin = material({0.55f, 0.12f, 0.35f, 1}, render::Shading::Vertex);
    k.dragonWing = material({0.8f, 0.25f, 0.45f, 1});
    k.eye = material({1.0f, 0.95f, 0.3f, 1}, render::Shading::Unlit);
    k.truck = material({0.95f, 0.35f, 0.2f, 1});
    k.beam = material({1.0f, 0.95f, 0.6f, 0.3f}, render::Shading::Unlit);
    k.ring = material({0.4f, 1.0f, 0.8f, 0.35f}, render::Shading::Unlit);
    k.lamp = material({0.35f, 0.35f, 0.4f, 1});
    // One wall material per building kind. building() indexes this list with its place in
    // kBuildingTemplates, so there must be at least as many colours here as kinds there, in the
    // same order.
    for (Color c : {Color(0.55f, 0.6f, 0.8f, 1), Color(0.8f, 0.6f, 0.5f, 1), Color(0.6f, 0.75f, 0.65f, 1),
                    Color(0.75f, 0.7f, 0.85f, 1)}) {
      auto m = material(c);
      m->texture = windowTexture();
      k.walls.push_back(m);
    }
    return k;
  }();
  return l;
}

// ---- sounds, made in memory ----

void addSounds() {
  audio::AudioSystem& sys = audio::AudioSystem::instance();
  // The scripts ask for these by name, as the players do with "crash", so renaming one here
  // silences its callers. A tone that came back null is skipped rather than registered.
  for (const auto& c : {tone("crash", 0.5f, 180, 60, 0.8f), tone("tailslam", 0.6f, 90, 40, 0.5f),
                        tone("coil", 0.8f, 200, 500, 0.2f), tone("roar", 1.0f, 120, 70, 0.6f),
                        tone("cannon", 0.3f, 300, 80, 0.5f)}) {
    if (c) sys.addClip(c);
  }
}

// ---- templates and pieces ----

GameObject* building(const std::string& kind) {
  Looks& k = looks();
  GameObject* o = GameObject::create(kind + "(Clone)");
  int index = 0;
  // Finds the kind's place in kBuildingTemplates, which then picks height, wall and shape. A name
  // that matches none leaves index at 0 and gets the first building.
  for (int i = 0; i < 4; ++i) index = kind == kBuildingTemplates[i] ? i : index;
  const float heights[4] = {34, 26, 14, 20};
  const float h = heights[index];
  const int blocks = index == 3 ? 3 : 1;
  for (int b = 0; b < blocks; ++b) {
    // Centres the row of blocks on the object: three blocks sit at z -15, 0 and 15, a single one
    // at 0.
    const float z = (static_cast<float>(b) - (blocks - 1) * 0.5f) * 15.0f;
    // The three-block kind steps upwards: 20 x 0.7 = 14, then 17, then 20.
    const float bh = index == 3 ? h * (0.7f + 0.15f * static_cast<float>(b)) : h;
    // Boxes are placed by their centre, so half the height as y stands the wall on the ground.
    auto* wall = part(o, k.box, {0, bh * 0.5f, z}, {16, bh, index == 3 ? 13.0f : 30.0f}, k.walls[static_cast<std::size_t>(index)]);
    (void)wall;
    // The roof is 1.2 thick, so a centre 0.6 above the wall top makes it rest on the wall, and it
    // overhangs by half a unit on each side. Its material is made afresh for each block, unlike
    // those in looks().
    part(o, k.box, {0, bh + 0.6f, z}, {17, 1.2f, index == 3 ? 14.0f : 31.0f}, material({0.3f, 0.28f, 0.32f, 1}));
  }
  return o;
}

GameObject* roadSlab() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Road(Clone)");
  part(o, k.plane, {0, 0, 0}, {2.6f, 1, 60.0f}, k.road);           // 26 wide, 600 long
  // A verge is 12 wide about x 19, so it runs from 13 to 25 and starts where the 26-wide road
  // ends. It lies 0.05 lower than the road.
  part(o, k.plane, {-19, -0.05f, 0}, {1.2f, 1, 60.0f}, k.verge);
  part(o, k.plane, {19, -0.05f, 0}, {1.2f, 1, 60.0f}, k.verge);
  return o;
}

GameObject* streetLamps() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Street(Clone)");
  // The two posts are not centred on the object. buildRoad places it at x -1.6 turned by 180
  // degrees, which flips the offsets, so they end at x 10.9 and -17.1.
  for (float x : {-12.5f, 15.5f}) {
    part(o, k.box, {x, 2.5f, 0}, {0.5f, 9, 0.5f}, k.lamp);
    part(o, k.sphere, {x, 7.2f, 0}, {1.4f, 1.4f, 1.4f}, k.eye);
  }
  return o;
}

GameObject* laneObject() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Lane(Clone)");
  // The trigger has the size of the truck's body only. The cab above it and the long beam in front
  // are drawn but do not widen the area that counts as a hit.
  auto* hit = o->addComponent<physics3d::BoxCollider>();
  hit->setSize({3.4f, 2.6f, 7.0f});
  hit->setTrigger(true);
  part(o, k.box, {0, 0, 0}, {3.4f, 2.6f, 7.0f}, k.truck);
  part(o, k.box, {0, 1.9f, -1.8f}, {3.0f, 1.2f, 2.6f}, material({0.5f, 0.75f, 0.95f, 1}));
  // Its headlights run far ahead along its lane: the warning a player can read in time.
  part(o, k.box, {0, -1.2f, 60.0f}, {3.0f, 0.05f, 110.0f}, k.beam);
  return o;
}

// The template for the dragon's shots. The body is left non-kinematic with no drag, so nothing
// slows its fall, and the trigger radius of 1.3 matches the outer sphere's 2.6 diameter.
GameObject* fireball(GameObject* parent) {
  Looks& k = looks();
  GameObject* o = GameObject::create("Fireball", parent);
  auto* body = o->addComponent<physics3d::Rigidbody>();
  body->setDrag(0.0f);
  auto* hit = o->addComponent<physics3d::SphereCollider>();
  hit->setRadius(1.3f);
  hit->setTrigger(true);
  part(o, k.sphere, {}, {2.6f, 2.6f, 2.6f}, k.fire);
  part(o, k.sphere, {0, 0.9f, 0}, {1.6f, 1.6f, 1.6f}, material({1.0f, 0.85f, 0.3f, 1}, render::Shading::Vertex));
  o->addComponent<FireballScript>();
  return o;
}

// A translucent square 4.5 units a side. Grid columns are 5.4 apart, so a marker centred on a cell
// stays within its own column and leaves a gap to the next.
GameObject* redplane(GameObject* parent) {
  GameObject* o = GameObject::create("redplane", parent);
  part(o, looks().plane, {}, {0.45f, 1, 0.45f}, looks().marker);
  // Nothing else clears the markers; each lives three seconds.
  GameObject::destroy(o, 3.0f);
  return o;
}

// The one place that turns a piece's name into an object. It serves buildRoad here and is also
// handed out through setPieceFactory. Any name other than the first three is taken as a building.
GameObject* makePiece(const std::string& kind) {
  if (kind == "Road") return roadSlab();
  if (kind == "Street") return streetLamps();
  if (kind == "Lane") return laneObject();
  return building(kind);
}

// ---- the scenes ----

GameObject* makeCamera() {
  GameObject* o = GameObject::create("Main Camera");
  o->setTag("MainCamera");
  // x -0.4 is the grid's middle column, and the look-at point shares it, so the view runs straight
  // down the road with the side columns balanced about it.
  o->transform()->setPosition({-0.4f, 24, -30});
  o->transform()->lookAt({-0.4f, 0, 16});
  auto* c = model_kit::perspectiveCamera(o, 52.0f, 1.0f, 700.0f);
  c->backgroundColor = kSky;
  GameObject* sun = GameObject::create("Sun");
  sun->transform()->setEulerAngles({52, 35, 0});
  auto* light = sun->addComponent<render::DirectionalLight>();
  light->color = Color(1.0f, 0.95f, 0.85f, 1);
  light->intensity = 0.75f;
  light->ambient = Color(0.38f, 0.34f, 0.42f, 1);
  return o;
}

// Builds the dragon facing down the road towards negative z, where the player is. The 1.5 scale
// applies to the offsets too: the head at z -6 ends 9 units in front of the body. `player` may be
// null, as on the title page, and the behaviour then has no player to refer to.
GameObject* makeDragon(GameObject* player) {
  Looks& k = looks();
  GameObject* d = GameObject::create("Dragon");
  d->transform()->setPosition({-0.4f, 13, 46});
  d->transform()->setLocalScale({1.5f, 1.5f, 1.5f});
  part(d, k.capsule, {0, 0, 0}, {7, 6, 7}, k.dragonSkin, {90, 0, 0});
  part(d, k.sphere, {0, 2.5f, -6}, {5.5f, 5, 6}, k.dragonSkin);                     // head
  part(d, k.box, {0, 1.2f, -9.2f}, {3.6f, 1.6f, 3.0f}, k.dragonSkin);               // snout
  part(d, k.sphere, {-1.5f, 3.6f, -8.4f}, {1.1f, 1.1f, 1.1f}, k.eye);
  part(d, k.sphere, {1.5f, 3.6f, -8.4f}, {1.1f, 1.1f, 1.1f}, k.eye);
  part(d, k.box, {-9, 3, 0}, {13, 0.5f, 7}, k.dragonWing, {0, 0, -18});
  part(d, k.box, {9, 3, 0}, {13, 0.5f, 7}, k.dragonWing, {0, 0, 18});
  part(d, k.box, {-1.6f, 5.6f, -4.6f}, {0.7f, 2.4f, 0.7f}, k.eye, {-25, 0, -10});    // horns
  part(d, k.box, {1.6f, 5.6f, -4.6f}, {0.7f, 2.4f, 0.7f}, k.eye, {-25, 0, 10});
  part(d, k.capsule, {7, -2, 6}, {2, 6, 2}, k.dragonSkin, {60, 0, -40});             // tail
  auto* behaviour = d->addComponent<DragonBehaviorScript>();
  behaviour->player = player;
  behaviour->dragon = d->addComponent<audio::AudioSource>();
  return d;
}

// Builds the body without a script or a position. The title page places it by hand, and in the
// game the chosen player script puts it on its starting cell when enabled.
GameObject* makePlayer() {
  Looks& k = looks();
  GameObject* p = GameObject::create("Player");
  p->transform()->setLocalScale({1.8f, 1.8f, 1.8f});
  p->setTag("Player");
  // Kinematic, because the player scripts move it by writing its transform; gravity must not pull
  // it off its cell.
  p->addComponent<physics3d::Rigidbody>()->setKinematic(true);
  auto* hit = p->addComponent<physics3d::BoxCollider>();
  // Shorter than the drawn bike, 3.0 against 3.6 before scaling, so the last 0.3 at each end does
  // not count as a hit.
  hit->setSize({1.6f, 1.4f, 3.0f});
  hit->setTrigger(true);
  part(p, k.box, {0, 0, 0}, {1.6f, 1.0f, 3.6f}, k.bike);
  part(p, k.capsule, {0, 1.3f, 0.2f}, {1.0f, 0.8f, 1.0f}, k.rider);
  part(p, k.sphere, {0, 2.3f, 0.3f}, {1.0f, 1.0f, 1.0f}, k.bike);
  part(p, k.sphere, {0, -0.6f, 1.5f}, {1.3f, 1.3f, 0.5f}, k.wheel);
  part(p, k.sphere, {0, -0.6f, -1.5f}, {1.3f, 1.3f, 0.5f}, k.wheel);
  return p;
}

// Builds a piece and gives it its script: `kind` picks the looks, the template argument the
// behaviour. The script goes on last, so it starts on an object that is already placed and turned.
template <class Piece>
void placePiece(const std::string& kind, Vector3 at, float turn) {
  GameObject* o = makePiece(kind);
  o->transform()->setPosition(at);
  o->transform()->setEulerAngles({0, turn, 0});
  o->addComponent<Piece>();
}

ui::Text* label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text, int font,
                Color color) {
  return kit::addText(kit::makeRect(name, parent, at, size), text, font, color);
}

GameObject* panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color tint = Color(1, 1, 1, 0.92f)) {
  GameObject* o = kit::makeRect(name, parent, at, size);
  // Sliced keeps the picture's border at its own size while the middle stretches, so one image
  // fits panels from 280 x 70 up to 720 x 420.
  kit::addImage(o, "panel_cream", tint, true)->type = ui::Image::Type::Sliced;
  return o;
}

ui::Canvas* overlay(const std::string& name, int order) {
  ui::Canvas* c = kit::makeCanvas(name, order, 1.0f);
  c->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  return c;
}

// The handlers passed here capture plain component pointers. That holds because those components
// sit on the canvas root, above the buttons that call them; a handler for something shorter-lived
// would need a handle.
template <class F>
void onClick(ui::Button* b, F f) {
  b->onClick.subscribe(f);
}

void buildRoad() {
  placePiece<movingstreets>("Road", {0, 0, 0}, 0);
  // The slabs are 600 long but set 599 apart, so they overlap by one unit, from z -300 to -299,
  // and no gap shows at the seam.
  placePiece<movingstreets>("Road", {0, 0, -599}, 0);
  // Five buildings a side, 56 apart, from z -55 to 169. The other side is shifted by half a step,
  // 28, and by two kinds, so each pair made here differs: kinds 0, 1, 2, 3, 0 against 2, 3, 0, 1,
  // 2.
  for (int i = 0; i < 5; ++i) {
    const float z = -55.0f + 56.0f * static_cast<float>(i);
    placePiece<LeftBlgGeneration>(kBuildingTemplates[i % 4], {27, 0, z}, 180);
    placePiece<RightBlgGeneration>(kBuildingTemplates[(i + 2) % 4], {-27, 0, z + 28}, 0);
  }
  for (int i = 0; i < 4; ++i) {
    // Built by hand instead of through placePiece, which returns nothing: this script also needs a
    // handle to its own object.
    GameObject* lamps = makePiece("Street");
    lamps->transform()->setPosition({-1.6f, 1.8f, -50.0f + 79.0f * static_cast<float>(i)});
    lamps->transform()->setEulerAngles({0, 180, 0});
    auto* g = lamps->addComponent<StreetGeneration>();
    g->tested = lamps;
  }
  // Both ends of the draw are included, so 0 to 2 picks one of three lanes. At z -200 the truck
  // starts well behind the camera, which stands at z -30.
  placePiece<Obj_Tran_Gen>("Lane", {kLanes[gameDraw()(0, 2)], 1.5f, -200}, 0);
}

void buildTitle() {
  makeCamera();
  buildRoad();
  makeDragon(nullptr);
  GameObject* showBike = makePlayer();
  // The point of cell 5, the middle of the grid. No player script is added, so the bike is only on
  // show.
  showBike->transform()->setPosition({-0.4f, kPlayerHeight, 12});

  ui::Canvas* canvas = overlay("Title_Canvas", 10);
  GameObject* root = canvas->gameObject();
  auto* menu = root->addComponent<MenuScript>();
  GameObject* main = kit::makeRect("Main", root, {0, 0}, {960, 540});
  label(main, "Title", {0, 170}, {900, 110}, "DRAGON DODGE", 84, Color(1, 0.95f, 0.85f, 1));
  label(main, "Tag", {0, 105}, {900, 40}, "hop across the road, dodge the fire and the tail", 28, kInk);
  onClick(kit::makeButton("Start", main, {0, 10}, {300, 80}, "button_green", "Start"), [menu] { menu->OnStartGame(); });
  onClick(kit::makeButton("Options", main, {-170, -90}, {300, 70}, "button_blue", "How to play"), [menu] { menu->OnOptions(); });
  onClick(kit::makeButton("Scores", main, {170, -90}, {300, 70}, "button_orange", "High score"), [menu] { menu->OnHighScore(); });

  GameObject* options = panel(root, "Options", {0, 0}, {720, 420});
  label(options, "Head", {0, 150}, {680, 60}, "How to play", 48, kInk);
  label(options, "Swipe", {0, 75}, {680, 40}, "swipe or drag up / down: hop a row", 30, kInk);
  label(options, "Side", {0, 30}, {680, 40}, "swipe or drag left / right: change lane", 30, kInk);
  label(options, "Keys", {0, -15}, {680, 40}, "the arrow keys do the same", 30, kInk);
  label(options, "Warn", {0, -60}, {680, 40}, "red marks show where the dragon strikes", 30, Color(0.75f, 0.15f, 0.1f, 1));
  onClick(kit::makeButton("Back", options, {0, -150}, {240, 70}, "button_orange", "Back"), [menu] { menu->OnBack(); });

  GameObject* scores = panel(root, "Highscore", {0, 0}, {600, 360});
  label(scores, "Head", {0, 110}, {560, 60}, "Best run", 48, kInk);
  auto* best = scores->addComponent<DisplayHighSchool>();
  best->currentHighScore = label(scores, "Best", {0, 20}, {560, 100}, "0", 90, Color(0.8f, 0.3f, 0.15f, 1));
  onClick(kit::makeButton("Back", scores, {0, -120}, {240, 70}, "button_orange", "Back"), [menu] { menu->OnBack(); });
  menu->mainMenu = main;
  menu->optionsMenu = options;
  menu->HighscoreMenu = scores;
  // The panels are hidden once they are filled and the menu holds them, so the page opens on the
  // main menu alone.
  options->setActive(false);
  scores->setActive(false);
}

// Builds the play scene in dependency order: the player first, since the dragon needs it, then the
// screens, and last the links from the player and the score scripts to those screens.
void buildGame() {
  makeCamera();
  buildRoad();
  GameObject* player = makePlayer();
  // The swipe player, or one of the earlier ones by the setting "dragon_player".
  const std::string kind = app::Settings::global().getString("dragon_player", "BoxSwingScriptV2");
  auto* bike = player->addComponent<audio::AudioSource>();
  // These two stay null unless their kind is chosen. They are remembered because the menus they
  // need do not exist until further down.
  BoxSwingScriptV2* swing = nullptr;
  BoxScriptV2Test* keys = nullptr;
  if (kind == "BoxScriptV2Test") {
    keys = player->addComponent<BoxScriptV2Test>();
    keys->bike = bike;
  } else if (kind == "BoxScript") {
    player->addComponent<BoxScript>();
  } else if (kind == "BoxScriptSwipe") {
    player->addComponent<BoxScriptSwipe>();
  } else if (kind == "boxController") {
    player->addComponent<boxController>()->theBox = player;
  } else {
    // Reached by the default and also by a setting that names no known player, so a misspelt value
    // still gives a playable game.
    swing = player->addComponent<BoxSwingScriptV2>();
    swing->bike = bike;
  }
  makeDragon(player);
  // Two guide rings glide in over the middle cells of the right and centre columns.
  Looks& k = looks();
  for (int i = 0; i < 2; ++i) {
    GameObject* ring = GameObject::create(i == 0 ? "Guide right" : "Guide centre");
    // The movers ease the rings from out here to y 2.1 over cells 6 and 5. The disc hangs 1.9
    // below its object, so it comes to rest 0.2 above the road.
    ring->transform()->setPosition({i == 0 ? 40.0f : -40.0f, 20, 60});
    part(ring, k.capsule, {0, -1.9f, 0}, {4.2f, 0.05f, 4.2f}, k.ring);
    if (i == 0) ring->addComponent<Lerping>();
    else ring->addComponent<Lerping2>();
  }

  ui::Canvas* hud = overlay("HUD", 10);
  GameObject* root = hud->gameObject();
  // Hangs from the root rather than from nopauseMenu, so the running score stays visible when game
  // over hides that group.
  GameObject* scoreBack = panel(root, "Score back", {-330, 225}, {280, 70}, Color(1, 1, 1, 0.85f));
  ui::Text* score = label(scoreBack, "Score", {0, 0}, {260, 60}, " Score: 0", 36, kInk);

  GameObject* playing = kit::makeRect("nopauseMenu", root, {0, 0}, {960, 540});
  GameObject* paused = panel(root, "pauseMenu", {0, 0}, {520, 380});
  GameObject* over = panel(root, "GAMEOVER_MENU", {0, 0}, {560, 400});
  auto* pause = root->addComponent<PauseMenu>();
  onClick(kit::makeButton("Pause", playing, {400, 225}, {110, 60}, "button_blue", "II"), [pause] { pause->OnPauseGame(); });
  label(paused, "Head", {0, 130}, {480, 70}, "Paused", 56, kInk);
  onClick(kit::makeButton("Resume", paused, {0, 40}, {300, 70}, "button_green", "Resume"), [pause] { pause->OnUnpauseGame(); });
  onClick(kit::makeButton("Restart", paused, {0, -45}, {300, 70}, "button_orange", "Restart"), [pause] { pause->OnRestartGame(); });
  onClick(kit::makeButton("Menu", paused, {0, -130}, {300, 70}, "button_blue", "Main menu"), [pause] { pause->OnMainMenuGame(); });
  label(over, "Head", {0, 140}, {520, 80}, "Game over", 64, Color(0.8f, 0.2f, 0.15f, 1));
  label(over, "Label", {0, 75}, {520, 40}, "your score", 30, kInk);
  ui::Text* finalScore = label(over, "Score", {0, 25}, {520, 70}, "0", 64, kInk);
  label(over, "BestLabel", {0, -30}, {200, 40}, "best", 28, kInk);
  auto* best = over->addComponent<DisplayHighSchool>();
  best->currentHighScore = label(over, "Best", {0, -65}, {300, 50}, "0", 40, Color(0.8f, 0.3f, 0.15f, 1));
  onClick(kit::makeButton("Again", over, {-130, -145}, {230, 70}, "button_green", "Play again"), [pause] { pause->OnRestartGame(); });
  onClick(kit::makeButton("Menu", over, {130, -145}, {230, 70}, "button_blue", "Main menu"), [pause] { pause->OnMainMenuGame(); });
  // Play begins with only the nopauseMenu group showing; the other two wait for a pause or a
  // death.
  paused->setActive(false);
  over->setActive(false);
  pause->pauseMenu = paused;
  pause->nopauseMenu = playing;
  pause->GAMEOVER_MENU = over;
  // Only these two player kinds are handed the menus. With any other kind both pointers are null
  // and the blocks are skipped.
  if (swing) {
    swing->GAMEOVER_MENU = over;
    swing->pauseMenu = paused;
    swing->nopauseMenu = playing;
  }
  if (keys) {
    keys->GAMEOVER_MENU = over;
    keys->pauseMenu = paused;
    keys->nopauseMenu = playing;
  }

  auto* scorer = root->addComponent<ScoreScript>();
  scorer->currentScoreText = score;
  // The same text is given to ScoreDisplayGameOver below, so a change to how one of them writes
  // the final score has to take account of the other.
  scorer->GameOverScoreText = finalScore;
  scorer->GAMEOVER_MENU = over;
  root->addComponent<ScoreDisplayGameOver>()->currentScoreText = finalScore;
}

}  // namespace

// Prepares everything the scenes rely on, then registers their builders and the templates. It also
// resets state that outlives a scene: time scale, gravity and the death flag.
void registerDragonScenes(engine::Registry& registry) {
  const app::Settings& settings = app::Settings::global();
  if (settings.has("dragon_seed")) {
    auto random = std::make_shared<core::Random>(static_cast<std::uint32_t>(settings.getInt("dragon_seed", 0)));
    // Random's upper bound is exclusive while a Draw includes both ends, hence hi + 1: a draw of
    // (0, 2) asks for range(0, 3). Copies of the function share one generator through the shared
    // pointer, so the sequence runs on instead of starting over.
    gameDraw() = [random](int lo, int hi) { return random->range(lo, hi + 1); };
  }
  addSounds();
  setPieceFactory(makePiece);
  addRoadCopyRules();
  // Game over stops game time, so a fresh start has to set it running again.
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  input::Input::instance().multiTouchEnabled = true;
  // The flag is static and outlives the player object; left set, it would make a new player begin
  // dead.
  BoxSwingScriptV2::player_is_dead = false;
  registry.addScene("NewTitlePage", buildTitle);
  registry.addScene("NewGamePage", buildGame);
  registry.addTemplate("Fireball", fireball);
  registry.addTemplate("redplane", redplane);
  for (const char* kind : kBuildingTemplates) {
    // building() takes no parent, so the wrapper attaches it afterwards when there is one. `kind`
    // is captured by value because the loop variable is gone by the time a template is used.
    registry.addTemplate(kind, [kind](GameObject* parent) {
      GameObject* o = building(kind);
      if (parent) o->setParent(parent);
      return o;
    });
  }
}

}  // namespace tessalo::arcade::dragon_dodge
