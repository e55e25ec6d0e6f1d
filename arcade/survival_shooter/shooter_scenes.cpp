// Building the survival shooter: the yard with its crates and pillars, the player and his gun, the
// two enemy kinds with their clips, the spawners, the camera and the screen.
#include "arcade/survival_shooter/shooter_scenes.hpp"

#include <cstdint>
#include <memory>
#include <vector>

#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/tones.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "arcade/survival_shooter/shooter_play.hpp"
#include "platform/animation/state_look.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/navigation/nav_surface.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/layers.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particles3d.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::survival_shooter {

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using render::Material;
using render::Mesh;
using Kind = ui::Animator::Condition::Kind;
namespace kit = ui_kit;

// These numbers and the names given to Layers::define in registerShooterScenes belong together;
// the builders below use the numbers alone.
constexpr int kFloorLayer = 8;
constexpr int kShootableLayer = 9;
// The inner faces of the walls lie at this distance from the middle; floor size and wall places
// are derived from it.
constexpr float kYard = 15.0f;  // half the yard's side

// Each call makes a new material, so sharing one means keeping the pointer, as Looks does.
std::shared_ptr<Material> material(Color color, render::Shading shading = render::Shading::Vertex) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->shading = shading;
  return m;
}

// A part is for show: it gets a mesh but no collider, and its place, size and turn are relative to
// the parent. Anything that must stop shots or bodies needs a collider on the owning object.
GameObject* part(GameObject* parent, const std::shared_ptr<Mesh>& mesh, Vector3 at, Vector3 size,
                 std::shared_ptr<Material> look, Vector3 euler = {}) {
  GameObject* o = GameObject::create("Part", parent);
  o->transform()->setLocalPosition(at);
  o->transform()->setLocalScale(size);
  o->transform()->setLocalEulerAngles(euler);
  auto* r = o->addComponent<render::MeshRenderer>();
  r->mesh = mesh;
  r->material = std::move(look);
  return o;
}

// Dark lines run along row and column 0, lighter ones along row and column 8. Where they cross,
// the dark one wins: pixel (0, 8) is painted light at i = 0 and dark again at i = 8. Edges 15 have
// no line because the next copy of the tile brings its own.
std::shared_ptr<render::Bitmap> tileTexture() {
  auto b = std::make_shared<render::Bitmap>(16, 16, render::packColor({0.36f, 0.33f, 0.4f, 1}));
  for (int i = 0; i < 16; ++i) {
    b->at(i, 0) = b->at(0, i) = render::packColor({0.22f, 0.2f, 0.26f, 1});
    b->at(i, 8) = b->at(8, i) = render::packColor({0.3f, 0.27f, 0.34f, 1});
  }
  return b;
}

// Meshes and materials are shared by every object that uses them, so changing a material's colour
// while the game runs recolours all of those at once. An object that must change alone needs its
// own material.
struct Looks {
  std::shared_ptr<Mesh> box = Mesh::box();
  std::shared_ptr<Mesh> sphere = Mesh::sphere(12, 8);
  std::shared_ptr<Mesh> capsule = Mesh::capsule(12, 8);
  std::shared_ptr<Mesh> plane = Mesh::plane();
  // The enemies come by the dozen: their parts are coarser.
  std::shared_ptr<Mesh> lowSphere = Mesh::sphere(8, 6);
  std::shared_ptr<Mesh> lowCapsule = Mesh::capsule(8, 6);
  std::shared_ptr<Material> floor = [] {
    auto m = material({1, 1, 1, 1}, render::Shading::Flat);
    m->texture = tileTexture();
    // The floor is 32 units wide, so eight copies make tiles of 4 units, split into 2 by the
    // lighter lines.
    m->textureScale = {8, 8};
    return m;
  }();
  std::shared_ptr<Material> wall = material({0.45f, 0.4f, 0.5f, 1}, render::Shading::Flat);
  std::shared_ptr<Material> crate = material({0.72f, 0.5f, 0.28f, 1}, render::Shading::Flat);
  std::shared_ptr<Material> pillar = material({0.55f, 0.58f, 0.66f, 1});
  std::shared_ptr<Material> coat = material({0.2f, 0.45f, 0.75f, 1});
  std::shared_ptr<Material> skin = material({0.95f, 0.78f, 0.62f, 1});
  std::shared_ptr<Material> gun = material({0.15f, 0.15f, 0.18f, 1});
  std::shared_ptr<Material> crawler = material({0.45f, 0.8f, 0.35f, 1});
  std::shared_ptr<Material> brute = material({0.7f, 0.32f, 0.25f, 1});
  std::shared_ptr<Material> eye = material({1.0f, 0.95f, 0.2f, 1}, render::Shading::Unlit);
  std::shared_ptr<Material> spawn = material({0.9f, 0.2f, 0.3f, 0.45f}, render::Shading::Unlit);
};

// Built at the first call and kept until the program ends, so restarting the yard reuses the same
// meshes and materials.
Looks& looks() {
  static Looks l;
  return l;
}

// Runs at registration, before a scene is built, because the sources refer to clips by these
// names. A renamed clip must be renamed in the source() calls and in the deathClip defaults too.
void addSounds() {
  audio::AudioSystem& sys = audio::AudioSystem::instance();
  for (const auto& c : {tone("gun_shot", 0.12f, 900, 200, 0.7f), tone("player_hurt", 0.2f, 300, 180, 0.3f),
                        tone("player_death", 1.2f, 260, 60, 0.3f), tone("enemy_hurt", 0.15f, 500, 300, 0.4f),
                        tone("enemy_death", 0.6f, 200, 50, 0.5f), tone("background", 2.0f, 110, 110, 0.05f)}) {
    // A tone that yields no clip is skipped and the others are still added.
    if (c) sys.addClip(c);
  }
}

audio::AudioSource* source(GameObject* o, const std::string& clip, float volume = 1.0f) {
  auto* s = o->addComponent<audio::AudioSource>();
  s->setClip(clip);
  s->volume = volume;
  return s;
}

// ---- the enemies ----

struct EnemyKind {
  const char* name;
  float scale;
  float speed;
  // A pointer to a member rather than a material: the table can be set up at program start without
  // building Looks, and makeEnemy looks the material up later.
  std::shared_ptr<Material> Looks::*skin;
};

// The registered template builders keep references to these entries, so the table must live as
// long as the registry may call them.
const EnemyKind kKinds[] = {{"Crawler", 0.8f, 3.2f, &Looks::crawler}, {"Brute", 1.15f, 2.3f, &Looks::brute}};

// Builds one enemy with the root's origin at its feet. The root stays unscaled: colliders and
// agent multiply their sizes by kind.scale themselves, while the model takes the scale as a whole.
// Scaling the root as well would apply it twice.
GameObject* makeEnemy(const EnemyKind& kind) {
  Looks& k = looks();
  GameObject* o = GameObject::create(kind.name);
  o->setTag("Enemy");
  o->setLayer(kShootableLayer);
  auto* body = o->addComponent<physics3d::Rigidbody>();
  // A kinematic body is not driven by gravity or pushes, which leaves the movement to the nav
  // agent.
  body->setKinematic(true);
  auto* capsule = o->addComponent<physics3d::CapsuleCollider>();
  capsule->setRadius(0.45f * kind.scale);
  capsule->setHeight(1.8f * kind.scale);
  // The centre is half the height, so the capsule's foot rests at y = 0. A Crawler is 1.44 high
  // with its centre at 0.72.
  capsule->setCenter({0, 0.9f * kind.scale, 0});
  auto* reach = o->addComponent<physics3d::SphereCollider>();
  // The radius comes to 0.9 for a Crawler and 1.1625 for a Brute. It must stay in step with
  // stoppingDistance below.
  reach->setRadius(0.75f * kind.scale + 0.3f);
  reach->setCenter({0, 0.9f * kind.scale, 0});
  // As a trigger it reports the player's coming and going without pushing him away.
  reach->setTrigger(true);

  // The model (the first child: the state look moves it).
  GameObject* model = GameObject::create("Model", o);
  model->transform()->setLocalScale({kind.scale, kind.scale, kind.scale});
  const std::shared_ptr<Material> skin = k.*kind.skin;
  part(model, k.lowCapsule, {0, 0.85f, 0}, {0.9f, 1.1f, 0.8f}, skin);
  part(model, k.lowSphere, {0, 1.75f, 0.05f}, {0.75f, 0.7f, 0.75f}, skin);
  part(model, k.lowCapsule, {-0.22f, 2.25f, 0}, {0.18f, 0.5f, 0.12f}, skin, {0, 0, 12});
  part(model, k.lowCapsule, {0.22f, 2.25f, 0}, {0.18f, 0.5f, 0.12f}, skin, {0, 0, -12});
  part(model, k.box, {-0.16f, 1.82f, 0.34f}, {0.14f, 0.14f, 0.1f}, k.eye);
  part(model, k.box, {0.16f, 1.82f, 0.34f}, {0.14f, 0.14f, 0.1f}, k.eye);
  part(model, k.lowCapsule, {-0.5f, 1.0f, 0.25f}, {0.2f, 0.55f, 0.2f}, skin, {70, 0, 0});
  part(model, k.lowCapsule, {0.5f, 1.0f, 0.25f}, {0.2f, 0.55f, 0.2f}, skin, {70, 0, 0});

  // Created after Model, so that Model remains the first child.
  GameObject* hit = GameObject::create("HitParticles", o);
  auto* particles = hit->addComponent<render::Particles3D>();
  particles->burstCount = 8;
  particles->spread = 1.0f;
  particles->startSpeed = 3.0f;
  particles->color = Color(0.85f, 0.95f, 1.0f, 1);

  auto* nav = o->addComponent<navigation::NavAgent>();
  nav->speed = kind.speed;
  // The agent must halt with the player already inside the reach sphere, or it would stand there
  // without biting. The player's capsule adds 0.45 to the reach: a Crawler stops at 1.22 and
  // touches from 1.35, a Brute stops at 1.535 and touches from 1.6125.
  nav->stoppingDistance = 0.9f * kind.scale + 0.5f;
  nav->angularSpeed = 720.0f;
  nav->radius = 0.5f * kind.scale + 0.05f;

  auto* anim = o->addComponent<ui::Animator>();
  anim->addState("Move", 0.6f, true);
  // The state outlasts its event: sinking starts at 1.0 second, 0.2 before the end.
  anim->addState("Death", 1.2f);
  anim->addTransition("", "Death", {{"Dead", Kind::IfTrue}});
  source(o, "enemy_hurt", 0.6f);
  // Kept in a variable because the event below captures it. The pointer is good for as long as the
  // animator is, since both sit on the same object.
  auto* health = o->addComponent<EnemyHealth>();
  // The death clip's event: the body starts sinking once it has fallen.
  anim->addEvent("Death", 1.0f, "StartSinking", [health] { health->StartSinking(); });
  auto* look = o->addComponent<animation::StateLook>();
  animation::StatePose walk;
  walk.bob = {0, 0.12f, 0};
  walk.swing = {0, 0, 7};
  walk.cycle = 0.55f;
  // Poses are found by state name, so "Move" and "Death" must be spelled as in addState above.
  look->setPose("Move", walk);
  animation::StatePose death;
  death.turn = {-85, 0, 0};
  death.offset = {0, 0.25f, -0.4f};
  death.blend = 0.35f;
  death.flash = Color(0.3f, 0.3f, 0.3f, 1);
  death.flashTime = 1.0f;
  look->setPose("Death", death);
  o->addComponent<EnemyAttack>();
  o->addComponent<EnemyMovement>();
  return o;
}

// ---- the yard ----

std::vector<const physics3d::Collider*>& obstacles() {
  // Holds the current yard's block colliders without owning them. makeFloor empties it at each
  // build, because the pointers from an earlier yard do not outlive that scene.
  static std::vector<const physics3d::Collider*> list;
  return list;
}

// The position is the block's centre, so one standing on the floor needs y at half its height: a
// crate 1.5 high sits at 0.75. The object itself is not scaled; the collider and the visible part
// each take the full size.
GameObject* block(const char* name, Vector3 at, Vector3 size, const std::shared_ptr<Material>& look, float turn = 0) {
  GameObject* o = GameObject::create(name);
  o->setLayer(kShootableLayer);  // walls and crates stop shots
  o->transform()->setPosition(at);
  o->transform()->setEulerAngles({0, turn, 0});
  auto* c = o->addComponent<physics3d::BoxCollider>();
  c->setSize(size);
  part(o, looks().box, {}, size, look);
  // makeFloor bakes from this list, so a block added after the bake would stop bodies but not be
  // walked round.
  obstacles().push_back(c);
  return o;
}

GameObject* makeFloor() {
  Looks& k = looks();
  GameObject* floor = GameObject::create("Floor");
  floor->setLayer(kFloorLayer);
  // The box is 1 thick, so its centre at -0.5 puts the top at y = 0, where feet and markers are
  // placed. The visible plane, 0.5 above the centre, lies on that same height.
  floor->transform()->setPosition({0, -0.5f, 0});
  auto* box = floor->addComponent<physics3d::BoxCollider>();
  box->setSize({kYard * 2 + 2, 1, kYard * 2 + 2});
  // The plane mesh is 10 units wide, hence the division: 32 / 10 gives a scale of 3.2.
  part(floor, k.plane, {0, 0.5f, 0}, {(kYard * 2 + 2) / 10.0f, 1, (kYard * 2 + 2) / 10.0f}, k.floor);
  // Must come before the first block, or colliders of the previous yard would go into the bake.
  obstacles().clear();
  // Walls are 1 thick, so a centre at 15.5 puts the inner face at 15. The north and south walls
  // are 32 long and fill the corners; the other two are 30 long and fit between them.
  const float w = kYard + 0.5f;
  block("Wall", {0, 1, w}, {kYard * 2 + 2, 2, 1}, k.wall);
  block("Wall", {0, 1, -w}, {kYard * 2 + 2, 2, 1}, k.wall);
  block("Wall", {w, 1, 0}, {1, 2, kYard * 2}, k.wall);
  block("Wall", {-w, 1, 0}, {1, 2, kYard * 2}, k.wall);
  // Crates and pillars the enemies walk round; the line from the north gate to the middle is clear.
  block("Crate", {-6, 0.75f, 4}, {3, 1.5f, 1.5f}, k.crate);
  block("Crate", {6.5f, 0.75f, 5}, {1.5f, 1.5f, 4}, k.crate);
  block("Crate", {-7, 0.75f, -6}, {2, 1.5f, 2}, k.crate);
  block("Crate", {5, 0.75f, -7}, {4, 1.5f, 1.5f}, k.crate);
  block("Pillar", {-10, 1.5f, -1}, {1.2f, 3, 1.2f}, k.pillar);
  block("Pillar", {10, 1.5f, -1}, {1.2f, 3, 1.2f}, k.pillar);
  auto* surface = floor->addComponent<navigation::NavSurface>();
  surface->settings.agentRadius = 0.55f;
  // Comes after the last block, since it reads the list as it stands now: the floor box gives the
  // ground and the blocks the obstacles.
  surface->bakeFromColliders(*box, obstacles());
  return floor;
}

// Builds the player from the inside out: body, model, gun, then the animator and the behaviours
// that depend on them. The pointer it returns is what the camera and the screen are wired to.
GameObject* makePlayer() {
  Looks& k = looks();
  GameObject* p = GameObject::create("Player");
  p->setTag("Player");
  auto* body = p->addComponent<physics3d::Rigidbody>();
  // Without this, bumping into crates or enemies could tip the capsule over.
  body->setFreezeRotation(true);
  body->setDrag(0.0f);
  auto* capsule = p->addComponent<physics3d::CapsuleCollider>();
  capsule->setRadius(0.45f);
  capsule->setHeight(1.8f);
  capsule->setCenter({0, 0.9f, 0});
  // Must be created before GunBarrelEnd, because the state look moves the first child. The gun's
  // end is a child of the player, so the poses leave it in place.
  GameObject* model = GameObject::create("Model", p);
  part(model, k.capsule, {0, 0.9f, 0}, {0.8f, 0.9f, 0.6f}, k.coat);
  part(model, k.sphere, {0, 1.7f, 0}, {0.5f, 0.5f, 0.5f}, k.skin);
  part(model, k.box, {0, 1.95f, -0.02f}, {0.5f, 0.12f, 0.5f}, k.gun);
  part(model, k.capsule, {0.3f, 1.15f, 0.35f}, {0.2f, 0.45f, 0.2f}, k.coat, {80, 0, 0});
  part(model, k.box, {0.3f, 1.15f, 0.75f}, {0.14f, 0.16f, 0.6f}, k.gun);

  GameObject* gun = GameObject::create("GunBarrelEnd", p);
  // Just ahead of the visible gun: that box is centred at z 0.75 and 0.6 long, so it ends at 1.05.
  gun->transform()->setLocalPosition({0.3f, 1.15f, 1.1f});
  auto* particles = gun->addComponent<render::Particles3D>();
  particles->burstCount = 6;
  particles->spread = 0.35f;
  particles->lifetime = 0.12f;
  particles->startSpeed = 6.0f;
  particles->gravity = 0.0f;
  auto* line = gun->addComponent<render::LineRenderer>();
  // Two points make one straight segment, from the muzzle to where the shot ends.
  line->setPositionCount(2);
  line->setWidth(0.06f);
  line->startColor = Color(1.0f, 0.95f, 0.6f, 1);
  line->endColor = Color(1.0f, 0.7f, 0.3f, 0.7f);
  // The line and the light start switched off, so nothing shows before the first shot.
  line->setEnabled(false);
  source(gun, "gun_shot", 0.5f);
  auto* light = gun->addComponent<render::PointLight>();
  light->range = 1.2f;
  light->setEnabled(false);
  gun->addComponent<PlayerShooting>();

  auto* anim = p->addComponent<ui::Animator>();
  anim->addState("Idle", 1.0f, true);
  anim->addState("Walk", 0.5f, true);
  anim->addState("Death", 3.5f);
  // The pair tests the same flag both ways, so one bool moves the player between standing and
  // walking.
  anim->addTransition("Idle", "Walk", {{"IsWalking", Kind::IfTrue}});
  anim->addTransition("Walk", "Idle", {{"IsWalking", Kind::IfFalse}});
  anim->addTransition("", "Death", {{"Die", Kind::IfTrue}});
  source(p, "player_hurt");
  p->addComponent<PlayerMovement>();
  // The event below needs this pointer, so the component is added before the event is.
  auto* health = p->addComponent<PlayerHealth>();
  // The death sequence's end starts the yard over.
  anim->addEvent("Death", 3.5f, "RestartLevel", [health] { health->RestartLevel(); });
  auto* look = p->addComponent<animation::StateLook>();
  animation::StatePose walk;
  walk.bob = {0, 0.08f, 0};
  walk.swing = {0, 0, 4};
  walk.cycle = 0.5f;
  look->setPose("Walk", walk);
  animation::StatePose death;
  death.turn = {-88, 0, 0};
  death.offset = {0, 0.2f, -0.3f};
  death.blend = 0.4f;
  death.flash = Color(1, 0.2f, 0.2f, 1);
  death.flashTime = 0.8f;
  look->setPose("Death", death);
  return p;
}

// Needs the player in its starting place, because position and view are worked out from it once.
// With the player at the origin the camera stands at (0, 15, -10) and looks at (0, 0, 1), down and
// to the north.
GameObject* makeCamera(GameObject* player) {
  GameObject* o = GameObject::create("Main Camera");
  o->setTag("MainCamera");
  const Vector3 at = player->transform()->position();
  o->transform()->setPosition(at + Vector3{0, 15, -10});
  o->transform()->lookAt(at + Vector3{0, 0, 1});
  auto* c = model_kit::perspectiveCamera(o, 50.0f, 0.5f, 100.0f);
  c->backgroundColor = Color(0.08f, 0.07f, 0.12f, 1);
  o->addComponent<CameraFollow>()->target = player->transform();
  source(o, "background", 0.15f)->loop = true;
  // A separate object, not a child of the camera, so the light's direction does not depend on the
  // camera.
  GameObject* moon = GameObject::create("Moon");
  moon->transform()->setEulerAngles({55, 30, 0});
  auto* light = moon->addComponent<render::DirectionalLight>();
  light->color = Color(0.85f, 0.85f, 1.0f, 1);
  light->intensity = 0.8f;
  light->ambient = Color(0.32f, 0.28f, 0.42f, 1);
  return o;
}

ui::Slider* healthBar(GameObject* parent) {
  GameObject* root = kit::makeRect("HealthSlider", parent, {-300, -225}, {260, 26});
  kit::addImage(root, "progress_back", Color(1, 1, 1, 0.9f))->type = ui::Image::Type::Sliced;
  GameObject* fill = kit::makeRect("Fill", root, {0, 0}, {0, 0});
  auto* rect = ui::RectTransform::of(fill);
  rect->setAnchors({0, 0}, {1, 1});
  // The anchors stretch the fill over the whole bar and the negative size trims it by 3 on each
  // side: 260 by 26 becomes 254 by 20.
  rect->setSizeDelta({-6, -6});
  kit::addImage(fill, "progress_fill", Color(0.95f, 0.25f, 0.25f, 1))->type = ui::Image::Type::Sliced;
  auto* slider = root->addComponent<ui::Slider>();
  slider->setMinValue(0);
  slider->setMaxValue(100);
  slider->fillRect = rect;
  // Set after the range and the fill, so the full value is measured against 0 to 100 and has a
  // rectangle to show it in.
  slider->setValue(100);
  // The bar displays health; the pointer must not be able to drag it.
  slider->setInteractable(false);
  kit::addText(kit::makeRect("Heart", parent, {-455, -225}, {40, 40}), "+", 40, Color(0.95f, 0.3f, 0.3f, 1));
  return slider;
}

// Wires the screen to an existing player: it writes the damage image and the slider into his
// health component, so it has to run after makePlayer.
void makeScreen(PlayerHealth* health) {
  ui::Canvas* canvas = kit::makeCanvas("HUDCanvas", 10, 1.0f);
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  GameObject* root = canvas->gameObject();
  GameObject* flash = kit::makeRect("DamageImage", root, {0, 0}, {0, 0});
  ui::RectTransform::of(flash)->setAnchors({0, 0}, {1, 1});
  // Starts fully transparent: the image covers the whole screen and would otherwise tint the game
  // from the start.
  health->damageImage = kit::addImage(flash, "white", Color::clear());
  health->healthSlider = healthBar(root);
  ui::Text* score = kit::addText(kit::makeRect("ScoreText", root, {0, 235}, {400, 50}), "Score: 0", 40,
                                 Color(1, 1, 1, 1));
  score->gameObject()->addComponent<ScoreManager>();
  kit::addText(kit::makeRect("Help", root, {215, -228}, {460, 30}), "WASD move - mouse aim - hold the left button to fire", 15,
               Color(0.85f, 0.85f, 0.95f, 0.8f));

  GameObject* over = kit::makeRect("GameOver", root, {0, 130}, {560, 180});
  kit::addImage(over, "panel_dark", Color(1, 1, 1, 0.85f))->type = ui::Image::Type::Sliced;
  kit::addText(kit::makeRect("Head", over, {0, 25}, {520, 80}), "Game Over!", 64, Color(1, 0.35f, 0.3f, 1));
  kit::addText(kit::makeRect("Sub", over, {0, -45}, {520, 40}), "the yard starts again...", 26, Color(1, 1, 1, 0.9f));
  // Hidden until the animator's event shows it. Nothing here hides it again; a restart builds a
  // new screen.
  over->setActive(false);
  // On the root, not on the panel: the panel is inactive, and an animator there would not run to
  // switch it on.
  auto* anim = root->addComponent<ui::Animator>();
  anim->addState("Playing", 1.0f, true);
  anim->addState("GameOver", 1.0f);
  anim->addTransition("Playing", "GameOver", {{"GameOver", Kind::IfTrue}});
  // Set just after the state begins, so the panel appears almost at once.
  anim->addEvent("GameOver", 0.01f, "Show", [over] { over->setActive(true); });
  root->addComponent<GameOverManager>()->playerHealth = health;
}

GameObject* spawnPoint(const char* name, Vector3 at, float turn) {
  GameObject* o = GameObject::create(name);
  o->transform()->setPosition(at);
  o->transform()->setEulerAngles({0, turn, 0});
  // A capsule flattened to 0.02 makes a disc on the ground. It has no collider, so shots, bodies
  // and the bake ignore it.
  part(o, looks().capsule, {0, 0.01f, 0}, {1.6f, 0.02f, 1.6f}, looks().spawn);
  return o;
}

void buildLevel() {
  buildYard(true);
}

}  // namespace

// The order matters: the camera and the screen need the player. Without spawners the yard is
// complete but empty, and enemies can be placed one at a time with spawnEnemyAt.
void buildYard(bool withSpawners) {
  makeFloor();
  GameObject* player = makePlayer();
  makeCamera(player);
  auto* health = player->getComponent<PlayerHealth>();
  makeScreen(health);
  if (!withSpawners) return;
  // Straight north of the middle, in the lane kept clear of crates; a turn of 180 faces back down
  // it.
  GameObject* north = spawnPoint("SpawnNorth", {0, 0, 12.5f}, 180);
  GameObject* east = spawnPoint("SpawnEast", {12.5f, 0, -12}, -60);
  GameObject* west = spawnPoint("SpawnWest", {-12.5f, 0, 10}, 120);
  GameObject* managers = GameObject::create("EnemyManager");
  // Two spawners share one object, each with its own enemy and points. Both use the north gate;
  // the west one is for Crawlers and the east one for Brutes.
  auto* crawlers = managers->addComponent<EnemyManager>();
  crawlers->playerHealth = health;
  crawlers->enemy = "Crawler";
  crawlers->spawnPoints = {north->transform(), west->transform()};
  auto* brutes = managers->addComponent<EnemyManager>();
  brutes->playerHealth = health;
  brutes->enemy = "Brute";
  brutes->spawnTime = 3.0f;
  brutes->spawnPoints = {north->transform(), east->transform()};
}

void spawnEnemyAt(const std::string& kind, float x, float z) {
  GameObject* o = engine::Templates::instantiate(kind);
  // An instantiate that returns null leaves the yard unchanged. Height 0 puts the enemy's feet on
  // the floor.
  if (o != nullptr) o->transform()->setPosition({x, 0, z});
}

void registerShooterScenes(engine::Registry& registry) {
  const app::Settings& settings = app::Settings::global();
  if (settings.has("shooter_seed")) {
    // Held by a shared pointer because std::function needs a callable that can be copied; copies
    // then draw from one sequence instead of each repeating it. With no seed in the settings, the
    // current draw is left as it is.
    auto random = std::make_shared<core::Random>(static_cast<std::uint32_t>(settings.getInt("shooter_seed", 0)));
    spawnDraw() = [random](int count) { return random->range(0, count); };
  }
  physics3d::Layers::define(kFloorLayer, "Floor");
  physics3d::Layers::define(kShootableLayer, "Shootable");
  addSounds();
  // Time scale, gravity and touch mode are global and may hold values set elsewhere, so they are
  // put to what this game expects.
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  input::Input::instance().multiTouchEnabled = false;
  registry.addScene(kSceneName, buildLevel);
  for (const EnemyKind& kind : kKinds) {
    // The reference stays valid after the loop because it refers to an entry of kKinds, not to a
    // local copy. A null parent leaves the enemy at the top of the scene.
    registry.addTemplate(kind.name, [&kind](GameObject* parent) {
      GameObject* o = makeEnemy(kind);
      if (parent) o->setParent(parent);
      return o;
    });
  }
}

}  // namespace tessalo::arcade::survival_shooter
