// The models: parts placed on children, animators with their states, the state looks that show them.
#include "arcade/knight/knight_models.hpp"

#include "arcade/knight/aircraft.hpp"
#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/mouse_look.hpp"
#include "arcade/knight/views.hpp"
#include "arcade/shared/model_kit.hpp"
#include "platform/animation/state_look.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particles3d.hpp"
#include "platform/ui/animator.hpp"

namespace tessalo::arcade::knight {

using core::Color;
using core::Vector3;
using engine::GameObject;
using model_kit::part;
using render::Material;
using Kind = ui::Animator::Condition::Kind;

// Builds the game's objects by hanging primitive meshes on child objects and attaching the
// colliders, animators and behaviours that drive them. Meshes and materials come from one shared
// set, created on the first call here and reused afterwards, so changing a material at run time
// changes each model that uses it. The knight and the skeleton share the sword arm and its swing
// pose, and their animator states are tied by name to the poses that show them. Components are
// wired to each other while the object is being made, so a part must exist before the component
// that points at it.
Looks& looks() {
  static Looks l;
  return l;
}

namespace {

// ---- the sword arm (knight and skeletons) ----

// A shoulder pivot carrying an arm and a sword whose blade is a trigger; the state look swings it.
GameObject* swordArm(GameObject* model, Vector3 shoulder, float length, const std::shared_ptr<Material>& sleeve,
                     const std::shared_ptr<Material>& steel, float bladeLength) {
  // The arm object is an empty pivot at the shoulder, so turning it carries the sleeve, hilt and
  // blade together. Callers get the sword back and reach the pivot as its parent, so putting
  // another object between the two would make them swing the wrong one.
  Looks& k = looks();
  GameObject* arm = GameObject::create("SwordArm", model);
  arm->transform()->setLocalPosition(shoulder);
  // Raised: the arm up from the shoulder, the blade up from the hand; the swing brings both down ahead.
  part(arm, k.capsule, {0, length * 0.5f, 0}, {0.16f, length * 0.5f, 0.16f}, sleeve);
  GameObject* sword = GameObject::create("Sword", arm);
  sword->transform()->setLocalPosition({0, length, 0.05f});
  part(sword, k.box, {0, 0.05f, 0}, {0.28f, 0.06f, 0.08f}, k.hilt);
  // The blade starts 0.1 above the hand: with a length of 1.3 its centre is at 0.75 and it runs
  // from 0.1 to 1.4.
  part(sword, k.box, {0, 0.1f + bladeLength * 0.5f, 0}, {0.08f, bladeLength, 0.03f}, steel);
  auto* edge = sword->addComponent<physics3d::BoxCollider>();
  // The contact box matches the blade in length and centre but is 0.22 wide and deep, against 0.08
  // by 0.03 for the visible steel, so a near graze still counts as contact.
  edge->setSize({0.22f, bladeLength, 0.22f});
  edge->setCenter({0, 0.1f + bladeLength * 0.5f, 0});
  // As a trigger the blade reports entering and leaving a body without pushing it, which is what
  // the sword components listen for.
  edge->setTrigger(true);
  return sword;
}

// Only the attack state gets a pose here, and only the given arm is its part. The body's walking
// and falling poses live in a separate StateLook on the same object, so the two can be tuned
// apart.
animation::StateLook* swingLook(GameObject* o, engine::Transform* armPart, float degrees, float cycle) {
  auto* look = o->addComponent<animation::StateLook>();
  look->part = armPart;
  animation::StatePose swing;
  swing.swing = {degrees, 0, 0};
  swing.cycle = cycle;
  look->setPose(kAttackState, swing);
  return look;
}

}  // namespace

// ---- the knight ----

GameObject* makeKnight() {
  Looks& k = looks();
  GameObject* o = GameObject::create("Knight");
  o->setTag("Knight");
  auto* body = o->addComponent<physics3d::Rigidbody>();
  // Kinematic, because the controller moves him through his transform; forces and gravity would
  // compete with that.
  body->setKinematic(true);
  auto* capsule = o->addComponent<physics3d::CapsuleCollider>();
  capsule->setRadius(0.45f);
  capsule->setHeight(1.9f);
  // The lower end is at 1.03 - 0.95 = 0.08, just clear of the ground, whose top is at 0.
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
  // This component finds its knight by tag when it starts, so it needs no wiring here, unlike the
  // skeleton's sword.
  sword->addComponent<SwordKnightAttack>();

  auto* anim = o->addComponent<ui::Animator>();
  anim->addState("Idle", 1.0f, true);
  anim->addState("Walk", 0.6f, true);
  // Its 0.6 s is half of the 1.2 s cycle given to swingLook below, so one attack shows half a
  // cycle. Change the two together, or the arm will be cut off partway through its movement.
  anim->addState(kAttackState, 0.6f);
  anim->addState("Dead", 1.0f);
  anim->addTransition("", "Dead", {{"isDead", Kind::IfTrue}});
  anim->addTransition("Idle", "Walk", {{"isWalking", Kind::IfTrue}});
  anim->addTransition("Walk", "Idle", {{"isWalking", Kind::IfFalse}});
  // No parameter ends a swing: KnightController::Swing enters the state with play, and this
  // transition, which has no conditions, returns to Idle when the state has run its length. Idle
  // then passes on to Walk if isWalking is set.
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
  model_kit::perspectiveCamera(cam, 55.0f, 0.3f, 90.0f);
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
  auto* camera = model_kit::perspectiveCamera(cam, 60.0f, 0.3f, 150.0f);
  // Both views have a camera, and this one starts disabled so that play opens in the knight's
  // view.
  camera->setEnabled(false);
  auto* look = cam->addComponent<MouseLookAircraft>();
  look->mouseLook = {0, -30};
  // The launch point hangs from the camera, slightly below and ahead of it, so it follows wherever
  // the aircraft's view turns. Both gun components receive this same transform, so moving it
  // shifts the origin for both.
  GameObject* launch = GameObject::create("LaunchPoint", cam);
  launch->transform()->setLocalPosition({0, -0.6f, 1.2f});
  auto* touch = cam->addComponent<GunAircraft>();
  touch->aircraft = launch->transform();
  touch->missileButton = missileButton;
  cam->addComponent<GunHelicopter>()->helicopter = launch->transform();
  rig->addComponent<AircraftController>();

  // What the knight sees in the sky: a small helicopter just behind and over the camera.
  GameObject* model = GameObject::create("Helicopter", rig);
  // The body hangs from the rig and not from the camera, so it takes on the rig's 30 degree pitch
  // but not a turn applied to the camera alone.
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
  // The bar is attached to the root beside the model, so the poses that tilt or sink the model
  // leave it upright, and takeHit can hide it separately.
  canvas->transform()->setLocalPosition({0, 2.35f, 0});
  canvas->addComponent<CameraFacingBillboard>();
  // Backing and fill are each 0.02 thick and centred at -0.01 and 0.01, so they meet at 0 without
  // overlapping. The backing is 0.04 larger both ways, which leaves a thin border.
  part(canvas, k.box, {0, 0, -0.01f}, {1.04f, 0.16f, 0.02f}, k.barBack);
  GameObject* fill = part(canvas, k.box, {0, 0, 0.01f}, {1.0f, 0.12f, 0.02f}, k.barFill);
  // This sets the name and not the tag; the knight looks for his own slider by the tag
  // "HealthBar", so the two do not clash.
  fill->setName("HealthBar");
  auto* bar = fill->addComponent<BarFill>();

  auto* anim = o->addComponent<ui::Animator>();
  anim->addState("Idle", 1.0f, true);
  anim->addState("Walk", 0.8f, true);
  // Unlike the knight's attack this one loops, so a skeleton keeps striking until its controller
  // sets isWalking or isIdle, or a hit or death interrupts it.
  anim->addState(kAttackState, 1.2f, true);
  anim->addState(kDamageState, 0.3f);
  // The length equals the 4 s delay takeHit gives before destroying the object, so the state lasts
  // as long as the body does.
  anim->addState("Dead", 4.0f);
  anim->addTransition("", "Dead", {{"isDead", Kind::IfTrue}});
  // Dead is left out of the sources, and no named transition leaves it, so a late isDamage cannot
  // raise a fallen skeleton. Damage is left out too, so a further hit during the reaction does not
  // start it again from here.
  for (const char* from : {"Idle", "Walk", kAttackState}) anim->addTransition(from, kDamageState, {{"isDamage", Kind::IfTrue}});
  // The way back always goes through Idle, from where the flags the controller kept writing lead
  // on to Attack or Walk.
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
  // Many skeletons can exist at once, so a search by tag could return the wrong one; each sword is
  // given its own controller instead.
  sword->addComponent<SwordSkeletonAttack>()->skeleton = controller;

  auto* bodyLook = o->addComponent<animation::StateLook>();
  // Poses are applied to the model child, which keeps the root free for the controller to move and
  // turn, and leaves the collider and the health bar out of the tilt.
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
  // The fall tips the model back and also lowers it by 1.6, so the remains sink into the ground
  // before the object is destroyed.
  dead.offset = {0, -1.6f, -0.4f};
  dead.blend = 1.4f;
  dead.flash = Color(0.35f, 0.3f, 0.3f, 1);
  dead.flashTime = 2.0f;
  bodyLook->setPose("Dead", dead);
  // The strike: the arm winds back and hacks down once a 1.2 s cycle.
  swingLook(o, sword->transform()->parent(), 95.0f, 1.2f);
  return o;
}

// This only sets the emitter's values; spawnEffect starts the particles and sets how long the
// object lives. That time should be at least `life`, or the particles vanish early: blood lasts
// 0.6 and is given 1 s.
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
  // The translucent ball and the light are not part of the burst: they show from creation until
  // the object is destroyed, so the time an explosion is given also sets how long they last.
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
  // Without gravity the missile does not sink, so its path depends only on the motion it is given.
  body->setUseGravity(false);
  body->setMass(1.0f);
  auto* fuse = o->addComponent<physics3d::SphereCollider>();
  fuse->setRadius(0.35f);
  fuse->setTrigger(true);
  // The capsule mesh stands along y; the 90 degree turn about x lays it along z, the direction of
  // travel. The warhead at +0.42 is therefore the front and the crossed fins at -0.35 the tail.
  part(o, k.capsule, {}, {0.22f, 0.45f, 0.22f}, k.metal, {90, 0, 0});
  part(o, k.lowSphere, {0, 0, 0.42f}, {0.2f, 0.2f, 0.24f}, k.warhead);
  part(o, k.box, {0, 0, -0.35f}, {0.5f, 0.04f, 0.16f}, k.metal);
  part(o, k.box, {0, 0, -0.35f}, {0.04f, 0.5f, 0.16f}, k.metal);
  o->addComponent<MissileController>();
  return o;
}

}  // namespace tessalo::arcade::knight
