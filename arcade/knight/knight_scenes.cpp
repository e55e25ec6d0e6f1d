// Building the knight and aircraft scenes: the two looks of the ground and its props, the sounds,
// the minimap camera, and the world put together from the models and the screen.
#include "arcade/knight/knight_scenes.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "arcade/knight/aircraft.hpp"
#include "arcade/knight/controls.hpp"
#include "arcade/knight/knight_models.hpp"
#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/knight_screen.hpp"
#include "arcade/knight/sound_table.hpp"
#include "arcade/knight/spawner.hpp"
#include "arcade/knight/views.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/tones.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"

namespace tessalo::arcade::knight {

namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;
using model_kit::material;
using model_kit::part;

// Registers the two scenes and the templates they draw on, and builds the world when a scene is
// loaded. Both scenes go through buildKnightWorld; the desert flag picks the theme and the props,
// and everything else is common. The templates have to be registered before a scene is built,
// because its first skeletons are made from one. Within a build the order matters too: the screen
// comes before the aircraft, which takes its missile button, and the bindings come after the
// objects they join.
constexpr float kGround = 100.0f;  // the ground's side

// The choices that differ by colour and light are gathered here so the builders can stay common.
// `sun` is not a position or direction but the light's Euler angles in degrees.
struct Theme {
  bool desert = true;
  Color sky;
  Color ground;
  Color groundLine;
  Color light;
  Color ambient;
  Vector3 sun;
};

Theme themeOf(bool desert) {
  if (desert) {
    return {true, Color(0.62f, 0.78f, 0.92f, 1), Color(0.86f, 0.74f, 0.5f, 1), Color(0.78f, 0.65f, 0.42f, 1),
            Color(1.0f, 0.95f, 0.82f, 1), Color(0.45f, 0.4f, 0.36f, 1), {50, 35, 0}};
  }
  return {false, Color(0.14f, 0.16f, 0.24f, 1), Color(0.26f, 0.32f, 0.24f, 1), Color(0.2f, 0.25f, 0.19f, 1),
          Color(0.7f, 0.75f, 0.95f, 1), Color(0.3f, 0.3f, 0.4f, 1), {40, -30, 0}};
}


std::shared_ptr<render::Bitmap> groundTexture(const Theme& theme) {
  auto b = std::make_shared<render::Bitmap>(32, 32, render::packColor(theme.ground));
  // A fixed seed for each theme gives the same speckles on every load, and being a local generator
  // it draws nothing from knightRandom.
  core::Random random(theme.desert ? 11u : 23u);
  for (int i = 0; i < 90; ++i) {
    b->at(random.range(0, 32), random.range(0, 32)) = render::packColor(theme.groundLine);
  }
  for (int i = 0; i < 32; ++i) {
    // Ripples in the sand, tufts on the graves' ground.
    const int y = theme.desert ? (i * 3) % 32 : (i * 7) % 32;
    b->at(i, y) = render::packColor(theme.groundLine);
  }
  return b;
}

// ---- the sounds ----

void addSounds() {
  audio::AudioSystem& sys = audio::AudioSystem::instance();
  for (const auto& c : {tone("knight_desert_wind", 3.0f, 160, 120, 0.85f), tone("knight_cemetery", 3.0f, 70, 60, 0.35f),
                        tone("knight_helicopter", 1.0f, 45, 45, 0.6f), tone("knight_shot", 0.1f, 1200, 300, 0.7f),
                        tone("knight_missile_fire", 0.5f, 300, 900, 0.6f), tone("knight_explosion", 1.0f, 120, 30, 0.9f),
                        tone("knight_slash", 0.3f, 700, 200, 0.5f)}) {
    // A tone that came back empty is skipped rather than handed to the audio system.
    if (c) sys.addClip(c);
  }
}

// The first name is the key the game code plays by, such as "SlashEnemy" in the skeletons' update;
// the second must match a clip name from addSounds. Renaming either means changing its partner.
std::vector<Sound> soundTable() {
  return {{"DesertWind", "knight_desert_wind", true},   {"Cemetery", "knight_cemetery", true},
          {"Helicopter", "knight_helicopter", true},    {"ShotHandGun", "knight_shot"},
          {"MissileFire", "knight_missile_fire"},       {"Explosion", "knight_explosion"},
          {"SlashEnemy", "knight_slash"}};
}


// ---- the world ----

GameObject* prop(const char* name, Vector3 at, Vector3 box, float turn) {
  GameObject* o = GameObject::create(name);
  o->transform()->setPosition(at);
  o->transform()->setEulerAngles({0, turn, 0});
  auto* c = o->addComponent<physics3d::BoxCollider>();
  c->setSize(box);
  // The object's origin is at its foot, so the box is raised by half its height to stand on the
  // ground. A rock of size 2.4 has a box 1.44 high centred at 0.72.
  c->setCenter({0, box.y * 0.5f, 0});
  return o;
}

void desertProps() {
  Looks& k = looks();
  const struct {
    float x, z, size, turn;
  } rocks[] = {{-14, 8, 2.4f, 20}, {16, -6, 3.0f, 70}, {-26, -18, 3.6f, 10}, {30, 22, 2.8f, 45}, {-8, 34, 2.2f, 80},
               {22, 40, 3.4f, 5}, {-36, 30, 2.6f, 60}, {38, -30, 3.2f, 30}};
  for (const auto& r : rocks) {
    GameObject* o = prop("Rock", {r.x, 0, r.z}, {r.size, r.size * 0.6f, r.size * 0.8f}, r.turn);
    part(o, k.lowSphere, {0, r.size * 0.25f, 0}, {r.size, r.size * 0.7f, r.size * 0.85f}, k.rock);
  }
  const struct {
    float x, z;
  } cacti[] = {{8, 12}, {-18, -4}, {12, -22}, {-30, 12}, {34, 6}, {-4, -30}, {26, -40}, {-40, -38}};
  for (const auto& c : cacti) {
    GameObject* o = prop("Cactus", {c.x, 0, c.z}, {0.6f, 2.6f, 0.6f}, 0);
    // The trunk reaches from 0 to 2.6, the height of the collider. The two arms stick out beyond
    // the collider's half width of 0.3, so they are only for show.
    part(o, k.capsule, {0, 1.3f, 0}, {0.5f, 1.3f, 0.5f}, k.cactus);
    part(o, k.capsule, {0.45f, 1.5f, 0}, {0.28f, 0.5f, 0.28f}, k.cactus);
    part(o, k.capsule, {-0.42f, 1.1f, 0}, {0.26f, 0.4f, 0.26f}, k.cactus);
  }
}

void cemeteryProps() {
  Looks& k = looks();
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Even rows stand at -30, -18, -6, 6, 18 and 30; odd rows are shifted by 5 to -25, -13, -1,
      // 11, 23 and 35, which breaks up the grid.
      const float x = -30.0f + 12.0f * static_cast<float>(col) + (row % 2 == 0 ? 0.0f : 5.0f);
      const float z = -34.0f + 22.0f * static_cast<float>(row);
      // The bounds are strict, so stones at exactly -6 and 6 remain and line the path. Only the -1
      // of the two odd rows is dropped, leaving 22 of 24.
      if (x > -6.0f && x < 6.0f) continue;  // the path up the middle stays clear
      // The remainder gives each stone a fixed lean between -10 and 9 degrees without a random
      // generator: row 1, column 2 gives 33 % 20 - 10 = 3.
      GameObject* o = prop("Gravestone", {x, 0, z}, {1.1f, 1.4f, 0.3f}, static_cast<float>((row * 7 + col * 13) % 20) - 10.0f);
      part(o, k.box, {0, 0.6f, 0}, {1.0f, 1.2f, 0.24f}, k.stone);
      part(o, k.capsule, {0, 1.2f, 0}, {1.0f, 0.28f, 0.24f}, k.stone, {0, 0, 90});
    }
  }
  const struct {
    float x, z;
  } trees[] = {{-20, 6}, {18, 14}, {-12, -26}, {28, -14}, {-34, 36}, {36, 34}};
  for (const auto& t : trees) {
    // Deriving the turn from x gives the trees different headings that stay the same on each load;
    // x = -20 turns by -60 degrees.
    GameObject* o = prop("DeadTree", {t.x, 0, t.z}, {0.6f, 4.0f, 0.6f}, t.x * 3.0f);
    part(o, k.box, {0, 2.0f, 0}, {0.35f, 4.0f, 0.35f}, k.deadWood);
    part(o, k.box, {0.6f, 3.0f, 0}, {1.4f, 0.16f, 0.16f}, k.deadWood, {0, 0, 35});
    part(o, k.box, {-0.5f, 2.4f, 0}, {1.1f, 0.14f, 0.14f}, k.deadWood, {0, 0, -30});
  }
}

GameObject* makeGround(const Theme& theme) {
  GameObject* ground = GameObject::create("Ground");
  // The collider is 1 thick, so centring it at -0.5 puts its top at exactly 0, the height the
  // props and skeletons are placed at. The plane's local 0.5 brings the visible surface to the
  // same level.
  ground->transform()->setPosition({0, -0.5f, 0});
  auto* box = ground->addComponent<physics3d::BoxCollider>();
  box->setSize({kGround, 1, kGround});
  // White leaves the texture's own colours unchanged. This material is made here and not taken
  // from the shared looks, because its texture depends on the theme.
  auto look = material({1, 1, 1, 1});
  look->texture = groundTexture(theme);
  // The small picture repeats 12 times each way, about 8.3 units a tile on a side of 100.
  look->textureScale = {12, 12};
  part(ground, looks().plane, {0, 0.5f, 0}, {kGround / 10.0f, 1, kGround / 10.0f}, look);
  return ground;
}

void makeLight(const Theme& theme) {
  GameObject* sun = GameObject::create(theme.desert ? "Sun" : "Moon");
  sun->transform()->setEulerAngles(theme.sun);
  auto* light = sun->addComponent<render::DirectionalLight>();
  light->color = theme.light;
  light->intensity = theme.desert ? 1.0f : 0.75f;
  light->ambient = theme.ambient;
}


GameObject* makeMinimap(const Theme& theme) {
  GameObject* o = GameObject::create("MinimapCamera");
  o->transform()->setPosition({0, 60, 0});
  // Pitched straight down from a height of 60. The clip range of 1 to 100 takes in the ground at
  // distance 60 and what stands on it.
  o->transform()->setEulerAngles({90, 0, 0});
  auto* camera = o->addComponent<render::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 14.0f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 100.0f;
  // The ground's colour, not the sky's, fills the map where the view runs past the edge of the
  // ground.
  camera->backgroundColor = theme.ground;
  camera->rect = kMinimapRect;
  camera->depth = 1.0f;  // over the view in use
  o->addComponent<MinimapScript>();
  return o;
}


void buildScene(bool desert) {
  buildKnightWorld(desert, true);
}

}  // namespace

GameObject* spawnSkeletonAt(float x, float z, float yaw) {
  // Callers get null when the template cannot be made, and otherwise a skeleton standing at ground
  // level; yaw is in degrees, and 180 faces it towards negative z.
  GameObject* o = engine::Templates::instantiate("Skeleton");
  if (o == nullptr) return nullptr;
  o->transform()->setPosition({x, 0, z});
  o->transform()->setEulerAngles({0, yaw, 0});
  return o;
}

void buildKnightWorld(bool desert, bool withSpawner) {
  const Theme theme = themeOf(desert);
  makeLight(theme);
  GameObject* ground = makeGround(theme);
  if (desert) desertProps();
  else cemeteryProps();

  const Screen screen = makeScreen();
  GameObject* knight = makeKnight();
  // The models are made without knowing the theme, so the sky colour is set on their cameras
  // afterwards, the aircraft's as well, ready for when the view switches.
  knight->getComponentInChildren<render::Camera>()->backgroundColor = theme.sky;
  GameObject* rig = makeAircraft(screen.missile->getComponent<ui::Button>());
  rig->getComponentInChildren<render::Camera>()->backgroundColor = theme.sky;
  makeMinimap(theme);

  GameObject* manager = GameObject::create("GameManager");
  auto* camSwitch = manager->addComponent<CamSwitch>();
  auto* keys = manager->addComponent<PlayerKeys>();
  keys->knight = knight->getComponent<KnightController>();
  keys->camSwitch = camSwitch;
  auto* fallen = manager->addComponent<FallenScreen>();
  // Taken from `keys`, so the assignment above must come first.
  fallen->knight = keys->knight;
  // Left until the knight, the gun, the view switch and the fallen screen all exist, since the
  // screen's controls are joined to each of them.
  bindScreen(screen, keys->knight, rig->getComponentInChildren<GunAircraft>(), camSwitch, fallen);

  GameObject* table = GameObject::create("AudioManager");
  table->addComponent<AudioManager>(soundTable());

  // The first two: one that comes at once, one far ahead under the aircraft's sight.
  spawnSkeletonAt(0, kNearSkeletonZ, 180);
  spawnSkeletonAt(0, kFarSkeletonZ, 180);
  // Without the spawner the world holds just the two fixed skeletons; the registered scenes ask
  // for it.
  if (!withSpawner) return;
  GameObject* spawner = GameObject::create("Spawner");
  auto* random = spawner->addComponent<RandomSkeleton>();
  // The spawner is handed the ground object itself, together with the knight, so both must be
  // built before this point.
  random->plan = ground;
  random->player = knight;
}

void registerKnightScenes(engine::Registry& registry) {
  const app::Settings& settings = app::Settings::global();
  // Seeding happens only when the setting is present, which makes a run's random choices
  // repeatable; otherwise the generator is left as it is.
  if (settings.has("knight_seed")) knightRandom().seed(static_cast<std::uint32_t>(settings.getInt("knight_seed", 0)));
  addSounds();
  // Time scale, gravity and touch mode are shared by the whole program, so they are set here
  // rather than inherited from whatever ran before. The physics world may not exist yet, hence the
  // check.
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  input::Input::instance().multiTouchEnabled = false;
  // The lambda runs when the scene is loaded, not at registration, so each load builds a fresh
  // world.
  registry.addScene(kDesertScene, [] { buildScene(true); });
  registry.addScene(kCemeteryScene, [] { buildScene(false); });
  // A template is a factory: each instantiate call makes a new object, and a null parent leaves it
  // at the top level. The names are the keys used for spawning, as in spawnSkeletonAt.
  registry.addTemplate("Skeleton", [](GameObject* parent) {
    GameObject* o = makeSkeleton();
    if (parent) o->setParent(parent);
    return o;
  });
  registry.addTemplate("Missile", [](GameObject* parent) {
    GameObject* o = makeMissile();
    if (parent) o->setParent(parent);
    return o;
  });
  // SkeletonController::bloodParticles holds this name by default, so a rename here must be made
  // there too.
  registry.addTemplate("Blood", [](GameObject* parent) {
    GameObject* o = makeBurst("Blood", Color(0.75f, 0.05f, 0.05f, 1), 14, 3.5f, 0.14f, 0.6f, 0.7f);
    if (parent) o->setParent(parent);
    return o;
  });
  registry.addTemplate("Impact", [](GameObject* parent) {
    GameObject* o = makeBurst("Impact", Color(0.9f, 0.85f, 0.6f, 1), 8, 4.0f, 0.1f, 0.35f, 0.5f);
    if (parent) o->setParent(parent);
    return o;
  });
  registry.addTemplate("Explosion", [](GameObject* parent) {
    GameObject* o = makeExplosion();
    if (parent) o->setParent(parent);
    return o;
  });
}

}  // namespace tessalo::arcade::knight
