// Building the movement demo: a checkered meadow with a few landmarks, the characters and the panel.
#include "arcade/net_demo/net_scenes.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "arcade/net_demo/characters.hpp"
#include "arcade/net_demo/server.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::net_demo {

// Builds the movement demo's scene in code and the characters' template, and hands both builders
// to the registry. buildDemo sets up camera, light, ground, landmarks and panel, then gives the
// controller its relay address and two text lines; it makes no character itself. characterTemplate
// finds the canvas by the name "HUD", so that name must stay the same in both, and the canvas must
// exist before a character that is to have a name tag. Scene and template share one set of meshes.
core::Random& demoRandom();

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using render::Material;
using render::Mesh;
namespace kit = ui_kit;

const Color kInk{0.95f, 0.96f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

std::shared_ptr<Material> material(Color color, render::Shading shading = render::Shading::Vertex) {
  return model_kit::material(color, shading);
}

GameObject* part(GameObject* parent, const std::shared_ptr<Mesh>& mesh, Vector3 at, Vector3 size,
                 std::shared_ptr<Material> look) {
  return model_kit::part(parent, mesh, at, size, std::move(look));
}

struct Meshes {
  std::shared_ptr<Mesh> box = Mesh::box();
  std::shared_ptr<Mesh> sphere = Mesh::sphere(12, 8);
  std::shared_ptr<Mesh> capsule = Mesh::capsule(12, 8);
  std::shared_ptr<Mesh> plane = Mesh::plane(8);
};

Meshes& meshes() {
  // Made on the first call and kept for the rest of the run, so a new character adds no meshes of
  // its own.
  static Meshes m;
  return m;
}

std::shared_ptr<render::Bitmap> checker() {
  auto b = std::make_shared<render::Bitmap>(8, 8, render::packColor({0.42f, 0.68f, 0.36f, 1}));
  // Integer division cuts the bitmap into squares of 4 by 4. At (5, 2) the sum is 1 + 0, odd, and
  // the base green stays; at (5, 6) it is 1 + 1, even, and the lighter green is written.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x / 4 + y / 4) % 2 == 0) b->at(x, y) = render::packColor({0.5f, 0.76f, 0.42f, 1});
  return b;
}

// The colour circle falls into six sectors of 60 degrees; in each, one channel is 1, one is 0 and
// one is x. For 90 degrees h is 1.5, x is 0.5 and i is 1, which gives (0.5, 1, 0). The angle must
// not be negative, or i could index before the arrays.
Color hue(float degrees) {
  const float h = degrees / 60.0f;
  const float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
  const int i = static_cast<int>(h) % 6;
  const float r[] = {1, x, 0, 0, x, 1}, g[] = {x, 1, 1, x, 0, 0}, b[] = {0, 0, x, 1, 1, x};
  // Maps 0 to 1 onto 0.25 to 0.95, so no channel is fully dark: (0.5, 1, 0) becomes (0.6, 0.95,
  // 0.25).
  auto mix = [](float v) { return 0.25f + 0.7f * v; };
  return {mix(r[i]), mix(g[i]), mix(b[i]), 1.0f};
}

GameObject* characterTemplate(GameObject* parent) {
  Meshes& m = meshes();
  GameObject* o = GameObject::create("Character", parent);
  o->setTag("Player");
  auto* body = o->addComponent<physics3d::Rigidbody>();
  // Kinematic, so that contacts are reported without forces pushing the character off its path.
  body->setKinematic(true);
  body->setUseGravity(false);
  auto* hit = o->addComponent<physics3d::CapsuleCollider>();
  hit->setRadius(0.45f);
  hit->setHeight(1.8f);
  // Half the height is 0.9, so the capsule spans -0.8 to 1.0 around the character; at the starting
  // height of 1 its lower end is 0.2 above the ground.
  hit->setCenter({0, 0.1f, 0});  // clear of the ground: only other characters touch it
  // The order of these parts matters: secondMaterial() goes by position, so a part put in front of
  // the shirt would take over the contact colour.
  part(o, m.capsule, {0, -0.1f, 0}, {0.8f, 0.8f, 0.8f}, material({0.95f, 0.8f, 0.65f, 1}));
  // The second material: the shirt, the one that turns red while the character touches another.
  part(o, m.box, {0, 0.05f, 0}, {0.95f, 0.8f, 0.7f}, material(hue(demoRandom().range(0.0f, 359.0f))));
  part(o, m.sphere, {0, 0.75f, 0}, {0.6f, 0.6f, 0.6f}, material({0.95f, 0.8f, 0.65f, 1}));
  part(o, m.sphere, {-0.12f, 0.82f, -0.27f}, {0.1f, 0.1f, 0.06f}, material({0.1f, 0.1f, 0.15f, 1}, render::Shading::Unlit));
  part(o, m.sphere, {0.12f, 0.82f, -0.27f}, {0.1f, 0.1f, 0.06f}, material({0.1f, 0.1f, 0.15f, 1}, render::Shading::Unlit));
  auto* who = o->addComponent<Character>();
  // With no such canvas the character simply gets no tag. The tag is a child of the canvas, not of
  // the character, so it needs the handle to know whose id to show.
  if (GameObject* hud = GameObject::find("HUD")) {
    GameObject* tag = kit::makeRect("Name tag", hud, {0, 0}, {220, 40});
    kit::addText(tag, "", 24, kInk);
    tag->addComponent<NameTag>()->character = who;
  }
  return o;
}

ui::Text* label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text, int font,
                Color color) {
  return kit::addText(kit::makeRect(name, parent, at, size), text, font, color);
}

void buildDemo() {
  const app::Settings& settings = app::Settings::global();
  Meshes& m = meshes();
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({1, 13, -7});
  cam->transform()->lookAt({1, 1, 1});
  auto* camera = model_kit::perspectiveCamera(cam, 55.0f, 0.5f, 300.0f);
  camera->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
  cam->addComponent<SmoothFollow>();
  GameObject* sun = GameObject::create("Sun");
  sun->transform()->setEulerAngles({50, 30, 0});
  auto* light = sun->addComponent<render::DirectionalLight>();
  light->intensity = 0.8f;
  light->ambient = Color(0.4f, 0.4f, 0.45f, 1);

  GameObject* ground = GameObject::create("Ground");
  ground->transform()->setLocalScale({4, 1, 4});
  ground->addComponent<physics3d::PlaneCollider>();
  ground->addComponent<MovePlayer>();
  auto grass = material(Color::white(), render::Shading::Flat);
  grass->texture = checker();
  grass->textureScale = {10, 10};
  part(ground, m.plane, {}, {1, 1, 1}, grass);
  // Landmarks to walk between.
  const Vector3 spots[] = {{-12, 0, -12}, {12, 0, -12}, {-12, 0, 12}, {12, 0, 12}, {0, 0, 16}};
  const Color tones[] = {{0.85f, 0.4f, 0.35f, 1}, {0.4f, 0.55f, 0.9f, 1}, {0.9f, 0.75f, 0.3f, 1}, {0.6f, 0.4f, 0.8f, 1},
                         {0.9f, 0.9f, 0.9f, 1}};
  // The count must match both arrays, which are read with the same index.
  for (int i = 0; i < 5; ++i) {
    GameObject* tower = GameObject::create("Landmark");
    tower->transform()->setPosition(spots[i]);
    part(tower, m.box, {0, 1.5f, 0}, {2, 3, 2}, material(tones[i], render::Shading::Flat));
    part(tower, m.sphere, {0, 3.6f, 0}, {1.6f, 1.6f, 1.6f}, material(tones[i]));
  }

  ui::Canvas* hud = kit::makeCanvas("HUD", 10, 1.0f);
  hud->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  GameObject* root = hud->gameObject();
  GameObject* card = kit::makeRect("Panel", root, {-370, 290}, {520, 120});
  kit::addImage(card, "panel_cream", Color(0.15f, 0.2f, 0.4f, 0.8f), true)->type = ui::Image::Type::Sliced;
  label(card, "Title", {0, 35}, {500, 40}, "NET DEMO", 32, kGold);
  auto* app = GameObject::create("Application1")->addComponent<Application1>();
  app->host = settings.getString("net_demo_host", kDefaultHost);
  app->port = static_cast<int>(settings.getInt("net_demo_port", kDefaultPort));
  app->playerText = label(card, "Player", {0, -2}, {500, 30}, "", 22, kInk);
  app->statusText = label(card, "Status", {0, -34}, {500, 30}, "", 17, kInk);
  label(root, "Hint", {0, -325}, {1200, 40}, "click the ground to walk there, click a character to take it over", 22, kInk);
}

}  // namespace

void registerCharacterTemplate(engine::Registry& registry) { registry.addTemplate("Character", characterTemplate); }

void registerNetDemoScenes(engine::Registry& registry) {
  const app::Settings& settings = app::Settings::global();
  // Without the setting the generator is left as it is. With it the shirt colours repeat as well,
  // since they come from the same generator; an extra draw shifts all later ones.
  if (settings.has("net_demo_seed")) demoRandom().seed(static_cast<std::uint32_t>(settings.getInt("net_demo_seed", 0)));
  // Time scale and gravity are global, so values left by another game are replaced here. Gravity
  // is skipped when there is no current 3D world.
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  registry.addScene("NetDemo", buildDemo);
  registerCharacterTemplate(registry);
}

}  // namespace tessalo::arcade::net_demo
