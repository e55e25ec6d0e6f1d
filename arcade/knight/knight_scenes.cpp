// Building the knight and aircraft scenes: the ground and its props, the knight with his sword and
// camera, the flying rig with its guns, the skeleton and effect templates, the screen, the sounds.
#include "arcade/knight/knight_scenes.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "arcade/knight/aircraft.hpp"
#include "arcade/knight/controls.hpp"
#include "arcade/knight/joystick.hpp"
#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/mouse_look.hpp"
#include "arcade/knight/sound_table.hpp"
#include "arcade/knight/spawner.hpp"
#include "arcade/knight/views.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/tones.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/animation/state_look.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particles3d.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::knight {

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using model_kit::material;
using model_kit::part;
using render::Material;
using render::Mesh;
using Kind = ui::Animator::Condition::Kind;
namespace kit = ui_kit;

constexpr float kGround = 100.0f;  // the ground's side
// The minimap's corner, upper right under the switch button, as fractions of the screen from the
// lower left; its frame on the screen follows from it.
constexpr core::Rect kMinimapRect{0.81f, 0.58f, 0.17f, 0.28f};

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

struct Looks {
  std::shared_ptr<Mesh> box = Mesh::box();
  std::shared_ptr<Mesh> sphere = Mesh::sphere(10, 8);
  std::shared_ptr<Mesh> lowSphere = Mesh::sphere(7, 5);
  std::shared_ptr<Mesh> capsule = Mesh::capsule(10, 8);
  std::shared_ptr<Mesh> plane = Mesh::plane(4);
  std::shared_ptr<Material> armour = material({0.62f, 0.66f, 0.74f, 1}, render::Shading::Vertex);
  std::shared_ptr<Material> cloth = material({0.2f, 0.3f, 0.7f, 1});
  std::shared_ptr<Material> shield = material({0.7f, 0.15f, 0.15f, 1});
  std::shared_ptr<Material> blade = material({0.9f, 0.92f, 0.96f, 1}, render::Shading::Vertex);
  std::shared_ptr<Material> hilt = material({0.55f, 0.4f, 0.15f, 1});
  std::shared_ptr<Material> bone = material({0.9f, 0.88f, 0.8f, 1});
  std::shared_ptr<Material> rust = material({0.5f, 0.35f, 0.25f, 1});
  std::shared_ptr<Material> socket = material({0.1f, 0.05f, 0.05f, 1}, render::Shading::Unlit);
  std::shared_ptr<Material> barBack = material({0.1f, 0.1f, 0.1f, 1}, render::Shading::Unlit);
  std::shared_ptr<Material> barFill = material({0.85f, 0.15f, 0.12f, 1}, render::Shading::Unlit);
  std::shared_ptr<Material> hull = material({0.3f, 0.42f, 0.3f, 1});
  std::shared_ptr<Material> glass = material({0.5f, 0.75f, 0.9f, 1});
  std::shared_ptr<Material> metal = material({0.4f, 0.4f, 0.45f, 1});
  std::shared_ptr<Material> warhead = material({0.85f, 0.2f, 0.15f, 1});
  std::shared_ptr<Material> fireball = [] {
    auto m = material({1.0f, 0.55f, 0.1f, 0.55f}, render::Shading::Unlit);
    m->blended = true;
    return m;
  }();
  std::shared_ptr<Material> marker = material({0.9f, 0.75f, 0.2f, 1}, render::Shading::Unlit);
  std::shared_ptr<Material> rock = material({0.66f, 0.5f, 0.36f, 1});
  std::shared_ptr<Material> cactus = material({0.3f, 0.55f, 0.25f, 1});
  std::shared_ptr<Material> stone = material({0.5f, 0.52f, 0.56f, 1});
  std::shared_ptr<Material> deadWood = material({0.3f, 0.24f, 0.2f, 1});
};

Looks& looks() {
  static Looks l;
  return l;
}

std::shared_ptr<render::Bitmap> groundTexture(const Theme& theme) {
  auto b = std::make_shared<render::Bitmap>(32, 32, render::packColor(theme.ground));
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
    if (c) sys.addClip(c);
  }
}

std::vector<Sound> soundTable() {
  return {{"DesertWind", "knight_desert_wind", true},   {"Cemetery", "knight_cemetery", true},
          {"Helicopter", "knight_helicopter", true},    {"ShotHandGun", "knight_shot"},
          {"MissileFire", "knight_missile_fire"},       {"Explosion", "knight_explosion"},
          {"SlashEnemy", "knight_slash"}};
}

// ---- the sword arm (knight and skeletons) ----

// A shoulder pivot carrying an arm and a sword whose blade is a trigger; the state look swings it.
GameObject* swordArm(GameObject* model, Vector3 shoulder, float length, const std::shared_ptr<Material>& sleeve,
                     const std::shared_ptr<Material>& steel, float bladeLength) {
  Looks& k = looks();
  GameObject* arm = GameObject::create("SwordArm", model);
  arm->transform()->setLocalPosition(shoulder);
  // Raised: the arm up from the shoulder, the blade up from the hand; the swing brings both down ahead.
  part(arm, k.capsule, {0, length * 0.5f, 0}, {0.16f, length * 0.5f, 0.16f}, sleeve);
  GameObject* sword = GameObject::create("Sword", arm);
  sword->transform()->setLocalPosition({0, length, 0.05f});
  part(sword, k.box, {0, 0.05f, 0}, {0.28f, 0.06f, 0.08f}, k.hilt);
  part(sword, k.box, {0, 0.1f + bladeLength * 0.5f, 0}, {0.08f, bladeLength, 0.03f}, steel);
  auto* edge = sword->addComponent<physics3d::BoxCollider>();
  edge->setSize({0.22f, bladeLength, 0.22f});
  edge->setCenter({0, 0.1f + bladeLength * 0.5f, 0});
  edge->setTrigger(true);
  return sword;
}

animation::StateLook* swingLook(GameObject* o, engine::Transform* armPart, float degrees, float cycle) {
  auto* look = o->addComponent<animation::StateLook>();
  look->part = armPart;
  animation::StatePose swing;
  swing.swing = {degrees, 0, 0};
  swing.cycle = cycle;
  look->setPose(kAttackState, swing);
  return look;
}

// ---- the knight ----

GameObject* makeKnight() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Knight");
  o->setTag("Knight");
  auto* body = o->addComponent<physics3d::Rigidbody>();
  body->setKinematic(true);
  auto* capsule = o->addComponent<physics3d::CapsuleCollider>();
  capsule->setRadius(0.45f);
  capsule->setHeight(1.9f);
  capsule->setCenter({0, 1.03f, 0});

  GameObject* model = GameObject::create("Model", o);
  part(model, k.box, {-0.18f, 0.42f, 0}, {0.22f, 0.84f, 0.26f}, k.armour);
  part(model, k.box, {0.18f, 0.42f, 0}, {0.22f, 0.84f, 0.26f}, k.armour);
  part(model, k.box, {0, 1.2f, 0}, {0.68f, 0.8f, 0.42f}, k.armour);
  part(model, k.box, {0, 0.95f, 0.02f}, {0.72f, 0.3f, 0.46f}, k.cloth);
  part(model, k.sphere, {0, 1.8f, 0}, {0.42f, 0.44f, 0.42f}, k.armour);
  part(model, k.box, {0, 1.82f, 0.2f}, {0.3f, 0.06f, 0.04f}, k.socket);
  part(model, k.box, {0, 2.05f, 0}, {0.06f, 0.2f, 0.36f}, k.shield);
  part(model, k.box, {-0.48f, 1.15f, 0.18f}, {0.08f, 0.7f, 0.55f}, k.shield);
  // A ring on the ground under him: the minimap's mark of where he is.
  part(o, k.sphere, {0, 0.03f, 0}, {1.15f, 0.02f, 1.15f}, k.marker);
  GameObject* sword = swordArm(model, {0.32f, 1.4f, 0.05f}, 0.5f, k.armour, k.blade, 1.3f);
  sword->addComponent<SwordKnightAttack>();

  auto* anim = o->addComponent<ui::Animator>();
  anim->addState("Idle", 1.0f, true);
  anim->addState("Walk", 0.6f, true);
  anim->addState(kAttackState, 0.6f);
  anim->addState("Dead", 1.0f);
  anim->addTransition("", "Dead", {{"isDead", Kind::IfTrue}});
  anim->addTransition("Idle", "Walk", {{"isWalking", Kind::IfTrue}});
  anim->addTransition("Walk", "Idle", {{"isWalking", Kind::IfFalse}});
  anim->addTransition(kAttackState, "Idle", {}, true);
  o->addComponent<KnightController>();

  auto* bodyLook = o->addComponent<animation::StateLook>();
  animation::StatePose walk;
  walk.bob = {0, 0.07f, 0};
  walk.swing = {0, 0, 4};
  walk.cycle = 0.6f;
  bodyLook->setPose("Walk", walk);
  animation::StatePose dead;
  // Face down, away from his camera.
  dead.turn = {85, 0, 0};
  dead.offset = {0, 0.25f, 0.5f};
  dead.blend = 0.3f;
  dead.flash = Color(1, 0.3f, 0.3f, 1);
  dead.flashTime = 0.8f;
  bodyLook->setPose("Dead", dead);
  // The swing: the arm comes down and forward and back up over the state's 0.6 s.
  swingLook(o, sword->transform()->parent(), 105.0f, 1.2f);

  // The camera over the shoulder; the mouse pitches it and turns the knight.
  GameObject* cam = GameObject::create("KnightCamera", o);
  cam->setTag("KnightCamera");
  cam->transform()->setLocalPosition({0.9f, 3.2f, -5.2f});
  auto* camera = cam->addComponent<render::Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 55.0f;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 90.0f;
  auto* look = cam->addComponent<MouseLookKnight>();
  look->mouseLook = {0, -16};
  return o;
}

// ---- the aircraft ----

GameObject* makeAircraft(ui::Button* missileButton) {
  Looks& k = looks();
  GameObject* rig = GameObject::create("AircraftRig");
  rig->setTag("WrapAircraftCamera");
  rig->transform()->setPosition({0, 14, -6});
  rig->transform()->setEulerAngles({30, 0, 0});
  GameObject* cam = GameObject::create("AircraftCamera", rig);
  cam->setTag("AircraftCamera");
  auto* camera = cam->addComponent<render::Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 150.0f;
  camera->setEnabled(false);
  auto* look = cam->addComponent<MouseLookAircraft>();
  look->mouseLook = {0, -30};
  GameObject* launch = GameObject::create("LaunchPoint", cam);
  launch->transform()->setLocalPosition({0, -0.6f, 1.2f});
  auto* touch = cam->addComponent<GunAircraft>();
  touch->aircraft = launch->transform();
  touch->missileButton = missileButton;
  cam->addComponent<GunHelicopter>()->helicopter = launch->transform();
  rig->addComponent<AircraftController>();

  // What the knight sees in the sky: a small helicopter just behind and over the camera.
  GameObject* model = GameObject::create("Helicopter", rig);
  model->transform()->setLocalPosition({0, 0.9f, -1.6f});
  part(model, k.capsule, {0, 0, 0}, {0.9f, 0.7f, 1.6f}, k.hull, {90, 0, 0});
  part(model, k.sphere, {0, 0.05f, 0.75f}, {0.7f, 0.55f, 0.6f}, k.glass);
  part(model, k.box, {0, 0.15f, -1.6f}, {0.14f, 0.14f, 1.8f}, k.hull);
  part(model, k.box, {0, 0.75f, 0}, {3.6f, 0.04f, 0.2f}, k.metal);
  part(model, k.box, {0, 0.75f, 0}, {0.2f, 0.04f, 3.6f}, k.metal);
  part(model, k.box, {0, -0.55f, 0}, {1.0f, 0.05f, 1.4f}, k.metal);
  return rig;
}

// ---- the templates ----

GameObject* makeSkeleton() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Skeleton");
  o->setTag("Skeleton");
  auto* body = o->addComponent<physics3d::Rigidbody>();
  body->setKinematic(true);
  auto* capsule = o->addComponent<physics3d::CapsuleCollider>();
  capsule->setRadius(0.4f);
  capsule->setHeight(1.8f);
  // A hair above the ground: a body standing on it would be a touching pair at every step.
  capsule->setCenter({0, 0.98f, 0});

  GameObject* model = GameObject::create("Model", o);
  part(model, k.box, {-0.14f, 0.42f, 0}, {0.1f, 0.84f, 0.1f}, k.bone);
  part(model, k.box, {0.14f, 0.42f, 0}, {0.1f, 0.84f, 0.1f}, k.bone);
  part(model, k.box, {0, 0.9f, 0}, {0.42f, 0.14f, 0.2f}, k.bone);
  part(model, k.box, {0, 1.25f, 0}, {0.08f, 0.6f, 0.08f}, k.bone);
  part(model, k.box, {0, 1.24f, 0.02f}, {0.46f, 0.34f, 0.26f}, k.bone);  // the ribs
  part(model, k.box, {-0.3f, 1.2f, 0}, {0.07f, 0.55f, 0.07f}, k.bone, {0, 0, -10});
  part(model, k.lowSphere, {0, 1.72f, 0}, {0.36f, 0.4f, 0.38f}, k.bone);
  part(model, k.box, {0, 1.75f, 0.17f}, {0.24f, 0.08f, 0.06f}, k.socket);  // the eyes' band
  GameObject* sword = swordArm(model, {0.3f, 1.4f, 0.0f}, 0.45f, k.bone, k.rust, 1.3f);

  // The health bar over the head, turned to the camera in use.
  GameObject* canvas = GameObject::create("SkeletonCanvas", o);
  canvas->transform()->setLocalPosition({0, 2.35f, 0});
  canvas->addComponent<CameraFacingBillboard>();
  part(canvas, k.box, {0, 0, 0.01f}, {1.04f, 0.16f, 0.02f}, k.barBack);
  GameObject* fill = part(canvas, k.box, {0, 0, -0.01f}, {1.0f, 0.12f, 0.02f}, k.barFill);
  fill->setName("HealthBar");
  auto* bar = fill->addComponent<BarFill>();

  auto* anim = o->addComponent<ui::Animator>();
  anim->addState("Idle", 1.0f, true);
  anim->addState("Walk", 0.8f, true);
  anim->addState(kAttackState, 1.2f, true);
  anim->addState(kDamageState, 0.3f);
  anim->addState("Dead", 4.0f);
  anim->addTransition("", "Dead", {{"isDead", Kind::IfTrue}});
  for (const char* from : {"Idle", "Walk", kAttackState}) anim->addTransition(from, kDamageState, {{"isDamage", Kind::IfTrue}});
  anim->addTransition(kDamageState, "Idle", {{"isDamage", Kind::IfFalse}});
  anim->addTransition("Idle", kAttackState, {{"isAttacking", Kind::IfTrue}});
  anim->addTransition("Idle", "Walk", {{"isWalking", Kind::IfTrue}});
  anim->addTransition("Walk", kAttackState, {{"isAttacking", Kind::IfTrue}});
  anim->addTransition("Walk", "Idle", {{"isIdle", Kind::IfTrue}});
  anim->addTransition(kAttackState, "Walk", {{"isWalking", Kind::IfTrue}});
  anim->addTransition(kAttackState, "Idle", {{"isIdle", Kind::IfTrue}});

  auto* controller = o->addComponent<SkeletonController>();
  controller->healthBar = bar;
  controller->skeletonCanvas = canvas;
  sword->addComponent<SwordSkeletonAttack>()->skeleton = controller;

  auto* bodyLook = o->addComponent<animation::StateLook>();
  bodyLook->part = model->transform();
  animation::StatePose walk;
  walk.bob = {0, 0.09f, 0};
  walk.swing = {0, 0, 7};
  walk.cycle = 0.8f;
  bodyLook->setPose("Walk", walk);
  animation::StatePose hurt;
  hurt.turn = {-18, 0, 0};
  hurt.offset = {0, 0, -0.15f};
  hurt.blend = 0.06f;
  hurt.flash = Color(1, 0.25f, 0.2f, 1);
  hurt.flashTime = 0.3f;
  bodyLook->setPose(kDamageState, hurt);
  animation::StatePose dead;
  dead.turn = {-80, 0, 0};
  dead.offset = {0, -1.6f, -0.4f};
  dead.blend = 1.4f;
  dead.flash = Color(0.35f, 0.3f, 0.3f, 1);
  dead.flashTime = 2.0f;
  bodyLook->setPose("Dead", dead);
  // The strike: the arm winds back and hacks down once a 1.2 s cycle.
  swingLook(o, sword->transform()->parent(), 95.0f, 1.2f);
  return o;
}

GameObject* makeBurst(const char* name, Color color, int count, float speed, float size, float life, float spread) {
  GameObject* o = GameObject::create(name);
  auto* p = o->addComponent<render::Particles3D>();
  p->burstCount = count;
  p->startSpeed = speed;
  p->startSize = size;
  p->lifetime = life;
  p->spread = spread;
  p->color = color;
  return o;
}

GameObject* makeExplosion() {
  GameObject* o = makeBurst("Explosion", Color(1.0f, 0.6f, 0.15f, 1), 40, 9.0f, 0.35f, 0.9f, 1.0f);
  part(o, looks().sphere, {}, {3.2f, 3.2f, 3.2f}, looks().fireball);
  auto* light = o->addComponent<render::PointLight>();
  light->range = 4.0f;
  light->color = Color(1.0f, 0.7f, 0.3f, 1);
  return o;
}

GameObject* makeMissile() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Missile");
  auto* body = o->addComponent<physics3d::Rigidbody>();
  body->setUseGravity(false);
  body->setMass(1.0f);
  auto* fuse = o->addComponent<physics3d::SphereCollider>();
  fuse->setRadius(0.35f);
  fuse->setTrigger(true);
  part(o, k.capsule, {}, {0.22f, 0.45f, 0.22f}, k.metal, {90, 0, 0});
  part(o, k.lowSphere, {0, 0, 0.42f}, {0.2f, 0.2f, 0.24f}, k.warhead);
  part(o, k.box, {0, 0, -0.35f}, {0.5f, 0.04f, 0.16f}, k.metal);
  part(o, k.box, {0, 0, -0.35f}, {0.04f, 0.5f, 0.16f}, k.metal);
  o->addComponent<MissileController>();
  return o;
}

// ---- the world ----

GameObject* prop(const char* name, Vector3 at, Vector3 box, float turn) {
  GameObject* o = GameObject::create(name);
  o->transform()->setPosition(at);
  o->transform()->setEulerAngles({0, turn, 0});
  auto* c = o->addComponent<physics3d::BoxCollider>();
  c->setSize(box);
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
    part(o, k.capsule, {0, 1.3f, 0}, {0.5f, 1.3f, 0.5f}, k.cactus);
    part(o, k.capsule, {0.45f, 1.5f, 0}, {0.28f, 0.5f, 0.28f}, k.cactus);
    part(o, k.capsule, {-0.42f, 1.1f, 0}, {0.26f, 0.4f, 0.26f}, k.cactus);
  }
}

void cemeteryProps() {
  Looks& k = looks();
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float x = -30.0f + 12.0f * static_cast<float>(col) + (row % 2 == 0 ? 0.0f : 5.0f);
      const float z = -34.0f + 22.0f * static_cast<float>(row);
      if (x > -6.0f && x < 6.0f) continue;  // the path up the middle stays clear
      GameObject* o = prop("Gravestone", {x, 0, z}, {1.1f, 1.4f, 0.3f}, static_cast<float>((row * 7 + col * 13) % 20) - 10.0f);
      part(o, k.box, {0, 0.6f, 0}, {1.0f, 1.2f, 0.24f}, k.stone);
      part(o, k.capsule, {0, 1.2f, 0}, {1.0f, 0.28f, 0.24f}, k.stone, {0, 0, 90});
    }
  }
  const struct {
    float x, z;
  } trees[] = {{-20, 6}, {18, 14}, {-12, -26}, {28, -14}, {-34, 36}, {36, 34}};
  for (const auto& t : trees) {
    GameObject* o = prop("DeadTree", {t.x, 0, t.z}, {0.6f, 4.0f, 0.6f}, t.x * 3.0f);
    part(o, k.box, {0, 2.0f, 0}, {0.35f, 4.0f, 0.35f}, k.deadWood);
    part(o, k.box, {0.6f, 3.0f, 0}, {1.4f, 0.16f, 0.16f}, k.deadWood, {0, 0, 35});
    part(o, k.box, {-0.5f, 2.4f, 0}, {1.1f, 0.14f, 0.14f}, k.deadWood, {0, 0, -30});
  }
}

GameObject* makeGround(const Theme& theme) {
  GameObject* ground = GameObject::create("Ground");
  ground->transform()->setPosition({0, -0.5f, 0});
  auto* box = ground->addComponent<physics3d::BoxCollider>();
  box->setSize({kGround, 1, kGround});
  auto look = material({1, 1, 1, 1});
  look->texture = groundTexture(theme);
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

// ---- the screen ----

GameObject* rectAt(const char* name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
  GameObject* o = kit::makeRect(name, parent, at, size);
  auto* rt = ui::RectTransform::of(o);
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(at);
  return o;
}

// A round button that takes its press and release through a trigger (the button itself only clicks).
GameObject* pressButton(const char* name, GameObject* parent, Vector2 at, float size, Color tint, const char* caption,
                        bool clicks) {
  GameObject* o = rectAt(name, parent, {1, 0}, at, {size, size});
  kit::addImage(o, "circle", tint, true);
  o->addComponent<ui::EventTrigger>();
  if (clicks) o->addComponent<ui::Button>()->targetGraphic = o->getComponent<ui::Image>();
  kit::addText(kit::makeRect("Text", o, {0, 0}, {size, size}), caption, static_cast<int>(size * 0.2f), Color::white());
  return o;
}

struct Screen {
  GameObject* attack = nullptr;
  GameObject* run = nullptr;
  GameObject* gun = nullptr;
  GameObject* missile = nullptr;
  GameObject* fallen = nullptr;
  ui::Button* rise = nullptr;
  GameObject* minimapFrame = nullptr;
};

Screen makeScreen() {
  ui::Canvas* canvas = kit::makeCanvas("HUDCanvas", 10, 1.0f);
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  GameObject* root = canvas->gameObject();
  Screen s;

  GameObject* blood = kit::makeRect("BloodyScreen", root, {0, 0}, {0, 0});
  blood->setTag("BloodyScreen");
  ui::RectTransform::of(blood)->setAnchors({0, 0}, {1, 1});
  kit::addImage(blood, "white", Color(0.8f, 0.0f, 0.0f, 0.35f))->setEnabled(false);

  // The health slider, top left.
  GameObject* slider = rectAt("HealthBar", root, {0, 1}, {150, -28}, {240, 22});
  slider->setTag("HealthBar");
  kit::addImage(slider, "progress_back", Color(1, 1, 1, 0.9f))->type = ui::Image::Type::Sliced;
  GameObject* fill = kit::makeRect("Fill", slider, {0, 0}, {0, 0});
  auto* fillRect = ui::RectTransform::of(fill);
  fillRect->setAnchors({0, 0}, {1, 1});
  fillRect->setSizeDelta({-6, -6});
  kit::addImage(fill, "progress_fill", Color(0.9f, 0.2f, 0.2f, 1))->type = ui::Image::Type::Sliced;
  auto* bar = slider->addComponent<ui::Slider>();
  bar->setMinValue(0);
  bar->setMaxValue(1);
  bar->fillRect = fillRect;
  bar->setValue(1);
  bar->setInteractable(false);
  kit::addText(rectAt("Life", root, {0, 1}, {18, -28}, {30, 30}), "+", 30, Color(0.95f, 0.25f, 0.25f, 1));

  // The stick, lower left.
  GameObject* stick = rectAt("Joystick", root, {0, 0}, {105, 105}, {150, 150});
  stick->setTag("Joystick");
  kit::addImage(stick, "circle", Color(1, 1, 1, 0.35f), true);
  GameObject* knob = kit::makeRect("Knob", stick, {0, 0}, {64, 64});
  kit::addImage(knob, "circle", Color(1, 1, 1, 0.8f));
  stick->addComponent<VirtualJoystick>();

  // The knight's buttons and the aircraft's, lower right; the switch, top right.
  s.attack = pressButton("AttackButton", root, {-90, 90}, 110, Color(0.85f, 0.25f, 0.2f, 0.9f), "SWORD", true);
  s.run = pressButton("RunButton", root, {-205, 60}, 80, Color(0.25f, 0.55f, 0.85f, 0.9f), "RUN", false);
  s.gun = pressButton("GunButton", root, {-90, 90}, 110, Color(0.9f, 0.6f, 0.15f, 0.9f), "GUN", false);
  s.missile = pressButton("MissileButton", root, {-205, 60}, 80, Color(0.75f, 0.2f, 0.55f, 0.9f), "MISSILE", true);
  s.gun->setActive(false);
  s.missile->setActive(false);
  GameObject* swap = rectAt("SwitchPlayerButton", root, {1, 1}, {-80, -32}, {140, 44});
  swap->setTag("SwitchPlayerButton");
  kit::addImage(swap, "button_green", Color::white(), true)->type = ui::Image::Type::Sliced;
  swap->addComponent<ui::Button>()->targetGraphic = swap->getComponent<ui::Image>();
  kit::addText(kit::makeRect("Text", swap, {0, 0}, {140, 44}), "SWITCH", 20, Color::white());

  // The aircraft's sight: the first child of "GUI".
  GameObject* gui = kit::makeRect("GUI", root, {0, 0}, {0, 0});
  gui->setTag("GUI");
  ui::RectTransform::of(gui)->setAnchors({0, 0}, {1, 1});
  GameObject* cross = kit::makeRect("Crosshair", gui, {0, 0}, {44, 44});
  kit::addImage(kit::makeRect("Across", cross, {0, 0}, {44, 3}), "white", Color(1, 1, 1, 0.9f));
  kit::addImage(kit::makeRect("Down", cross, {0, 0}, {3, 44}), "white", Color(1, 1, 1, 0.9f));
  kit::addImage(kit::makeRect("Dot", cross, {0, 0}, {8, 8}), "circle", Color(1, 0.3f, 0.2f, 1));
  cross->setActive(false);

  kit::addText(rectAt("Help", root, {0.5f, 0}, {-40, 30}, {420, 40}),
               "WASD or stick: move   mouse: look   Tab: switch view\nknight: F or click: sword, Shift: run\naircraft: click: gun, Space: missile",
               12, Color(1, 1, 1, 0.9f));

  // A frame round the minimap's corner.
  const Vector2 lo{kMinimapRect.x * kReferenceWidth, kMinimapRect.y * kReferenceHeight};
  const Vector2 size{kMinimapRect.width * kReferenceWidth, kMinimapRect.height * kReferenceHeight};
  GameObject* frame = rectAt("MinimapFrame", root, {0, 0}, lo + size * 0.5f, size + Vector2{6, 6});
  const Color edge(0.1f, 0.1f, 0.12f, 0.9f);
  kit::addImage(rectAt("Top", frame, {0.5f, 1}, {0, -1.5f}, {size.x + 6, 3}), "white", edge);
  kit::addImage(rectAt("Bottom", frame, {0.5f, 0}, {0, 1.5f}, {size.x + 6, 3}), "white", edge);
  kit::addImage(rectAt("Left", frame, {0, 0.5f}, {1.5f, 0}, {3, size.y + 6}), "white", edge);
  kit::addImage(rectAt("Right", frame, {1, 0.5f}, {-1.5f, 0}, {3, size.y + 6}), "white", edge);
  kit::addText(rectAt("Label", frame, {0.5f, 0}, {0, -12}, {size.x, 20}), "MAP", 13, Color(1, 1, 1, 0.85f));

  s.fallen = kit::makeRect("Fallen", root, {0, 40}, {420, 170});
  kit::addImage(s.fallen, "panel_dark", Color(1, 1, 1, 0.88f))->type = ui::Image::Type::Sliced;
  kit::addText(kit::makeRect("Head", s.fallen, {0, 35}, {400, 70}), "You fell", 56, Color(1, 0.35f, 0.3f, 1));
  s.rise = kit::makeButton("Rise", s.fallen, {0, -45}, {300, 50}, "button_orange", "R: rise again");
  s.fallen->setActive(false);
  return s;
}

GameObject* makeMinimap(const Theme& theme) {
  GameObject* o = GameObject::create("MinimapCamera");
  o->transform()->setPosition({0, 60, 0});
  o->transform()->setEulerAngles({90, 0, 0});
  auto* camera = o->addComponent<render::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 14.0f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 100.0f;
  camera->backgroundColor = theme.ground;
  camera->rect = kMinimapRect;
  camera->depth = 1.0f;  // over the view in use
  o->addComponent<MinimapScript>();
  return o;
}

void bindScreen(const Screen& s, KnightController* knight, GunAircraft* gun, CamSwitch* camSwitch, FallenScreen* fallen) {
  auto* swing = s.attack->getComponent<ui::EventTrigger>();
  swing->addListener(ui::PointerEvent::Down, [knight](ui::PointerEventData&) { knight->Swing(); });
  knight->attackButton = s.attack->getComponent<ui::Button>();
  auto* run = s.run->getComponent<ui::EventTrigger>();
  run->addListener(ui::PointerEvent::Down, [knight](ui::PointerEventData&) { knight->OnBtnFastHold(); });
  run->addListener(ui::PointerEvent::Up, [knight](ui::PointerEventData&) { knight->OnBtnFastRelease(); });
  auto* trigger = s.gun->getComponent<ui::EventTrigger>();
  trigger->addListener(ui::PointerEvent::Down, [gun](ui::PointerEventData&) { gun->OnGunButtonHold(); });
  trigger->addListener(ui::PointerEvent::Up, [gun](ui::PointerEventData&) { gun->OnGunButtonRelease(); });
  camSwitch->attackButton = s.attack;
  camSwitch->runfastButton = s.run;
  camSwitch->gunButton = s.gun;
  camSwitch->missileButton = s.missile;
  fallen->panel = s.fallen;
  s.rise->onClick.subscribe([fallen] { fallen->Rise(); });
}

void buildScene(bool desert) {
  buildKnightWorld(desert, true);
}

}  // namespace

GameObject* spawnSkeletonAt(float x, float z, float yaw) {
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
  fallen->knight = keys->knight;
  bindScreen(screen, keys->knight, rig->getComponentInChildren<GunAircraft>(), camSwitch, fallen);

  GameObject* table = GameObject::create("AudioManager");
  table->addComponent<AudioManager>(soundTable());

  // The first two: one that comes at once, one far ahead under the aircraft's sight.
  spawnSkeletonAt(0, kNearSkeletonZ, 180);
  spawnSkeletonAt(0, kFarSkeletonZ, 180);
  if (!withSpawner) return;
  GameObject* spawner = GameObject::create("Spawner");
  auto* random = spawner->addComponent<RandomSkeleton>();
  random->plan = ground;
  random->player = knight;
}

void registerKnightScenes(engine::Registry& registry) {
  const app::Settings& settings = app::Settings::global();
  if (settings.has("knight_seed")) knightRandom().seed(static_cast<std::uint32_t>(settings.getInt("knight_seed", 0)));
  addSounds();
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  input::Input::instance().multiTouchEnabled = false;
  registry.addScene(kDesertScene, [] { buildScene(true); });
  registry.addScene(kCemeteryScene, [] { buildScene(false); });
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
