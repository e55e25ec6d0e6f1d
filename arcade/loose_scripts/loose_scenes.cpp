// Building the two scenes. Scene values (segments, destinations, panels, the bullet) are set here.
#include "arcade/loose_scripts/loose_scenes.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "arcade/loose_scripts/background_load.hpp"
#include "arcade/loose_scripts/looks.hpp"
#include "arcade/loose_scripts/movers.hpp"
#include "arcade/loose_scripts/pictures.hpp"
#include "arcade/loose_scripts/switches.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/tones.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::loose_scripts {

namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using render::Material;
using render::Mesh;
namespace kit = ui_kit;

// The registry, the job preparation and the title's two buttons all use this one name; they only
// meet if it is the same string.
constexpr const char* kPlayground = "LoosePlayground";
const Color kInk{0.12f, 0.14f, 0.2f, 1.0f};

// ---- looks ----

std::shared_ptr<Material> material(Color color, std::shared_ptr<const render::Bitmap> texture = nullptr,
                                   render::Shading shading = render::Shading::Flat) {
  // Each call makes a new material. Objects that should change together are given the same
  // pointer, and those that change their colour alone get their own.
  auto m = std::make_shared<Material>();
  m->color = color;
  m->texture = std::move(texture);
  m->shading = shading;
  return m;
}

GameObject* meshObject(const std::string& name, GameObject* parent, std::shared_ptr<Mesh> mesh, Vector3 at, Vector3 size,
                       std::shared_ptr<Material> look, Vector3 euler = {}) {
  // Position, size and angles are local to the parent; without a parent the object stands at the
  // top of the scene. The mesh and material are shared pointers, so several objects can use the
  // same ones.
  GameObject* o = GameObject::create(name, parent);
  o->transform()->setLocalPosition(at);
  o->transform()->setLocalScale(size);
  o->transform()->setLocalEulerAngles(euler);
  auto* r = o->addComponent<render::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(look);
  return o;
}

// An upright quad in the x-y plane facing the camera (-z), its bottom edge centred on its origin.
std::shared_ptr<Mesh> quad() { return grassStrip(1, 1, 1); }

void registerSprites() {
  render::SpriteLibrary& library = render::SpriteLibrary::instance();
  auto add = [&](const std::string& name, render::Bitmap bitmap) {
    render::Sprite s;
    s.name = name;
    s.bitmap = std::make_shared<const render::Bitmap>(std::move(bitmap));
    // At 32 pixels to the unit, the 32-pixel pictures below are one unit wide before a renderer's
    // size is applied.
    s.pixelsPerUnit = 32.0f;
    library.add(std::move(s));
  };
  render::Bitmap crate = noisePicture(32, 3, Color(0.55f, 0.33f, 0.15f, 1), Color(0.85f, 0.6f, 0.3f, 1), 5, 4.0f);
  for (int i = 0; i < 32; ++i) {
    // The outer two pixels on each side make the frame: k runs over both edges, and writing (i, k)
    // and (k, i) together covers the columns and the rows.
    for (int k : {0, 1, 30, 31}) crate.at(i, k) = crate.at(k, i) = render::packColor(Color(0.3f, 0.17f, 0.08f, 1));
    // Both diagonals are drawn in the same pass, from i = 0 at one end to 31 at the other, as the
    // crate's cross braces.
    crate.at(i, i) = crate.at(31 - i, i) = render::packColor(Color(0.35f, 0.2f, 0.1f, 1));
  }
  add("loose_crate", std::move(crate));
  add("loose_slope", noisePicture(32, 3, Color(0.45f, 0.45f, 0.5f, 1), Color(0.75f, 0.75f, 0.78f, 1), 9));
}

void addMusic(GameObject* host) {
  // The clip is made on the first call and kept, so the title and the playground share it and it
  // is added to the audio system only once. If tone() gives nothing, that result is kept as well.
  static const std::shared_ptr<const audio::AudioClip> clip = [] {
    std::shared_ptr<const audio::AudioClip> c = tone("loose_theme", 2.0f, 220, 330, 0.05f);
    if (c) audio::AudioSystem::instance().addClip(c);
    return c;
  }();
  auto* source = host->addComponent<audio::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->volume = 0.6f;
  source->playOnAwake = true;
  // The manager goes on the same object as the source. Both scene builders fetch it from there for
  // their mute buttons, so addMusic has to run before they ask for it.
  host->addComponent<MusicManager>();
}

GameObject* makeLight() {
  GameObject* sun = GameObject::create("Sun");
  sun->transform()->setEulerAngles({40, 25, 0});
  auto* light = sun->addComponent<render::DirectionalLight>();
  light->intensity = 0.75f;
  // The ambient part is what surfaces turned away from the sun still receive.
  light->ambient = Color(0.4f, 0.4f, 0.45f, 1);
  return sun;
}

// ---- small scene pieces: what the scene shows of the scripts' state ----

// The listener volume as the mute leaves it.
class VolumeLabel final : public engine::Component {
 public:
  engine::Handle<ui::Text> text;

 protected:
  void update() override {
    // This is the listener's volume, not the 0.6 of the music source. Rounding makes 0.5 read as
    // 50, and anything under half a percent reads as muted.
    const int percent = static_cast<int>(std::lround(audio::AudioSystem::instance().listenerVolume() * 100.0f));
    if (ui::Text* t = text.get()) t->setText(percent == 0 ? "music: muted" : "music: " + std::to_string(percent) + "%");
  }
};

// The two shared values of the pixel-perfect camera.
class PixelScaleLabel final : public engine::Component {
 public:
  engine::Handle<ui::Text> text;

 protected:
  void update() override {
    char line[96];
    // The size of the buffer bounds the write, so a very large value is cut short and does not
    // overrun the line.
    std::snprintf(line, sizeof line, "pixel to units %.2f, scale %.2f", static_cast<double>(PixelPerfectCamera::pixelToUnits),
                  static_cast<double>(PixelPerfectCamera::scale));
    if (ui::Text* t = text.get()) t->setText(line);
  }
};

// The glider's "bankright" clip: a roll one way and back over the state's length.
class BankRightClip final : public engine::Component {
 public:
  engine::Handle<ui::Animator> animator;

 protected:
  void update() override {
    const ui::Animator* a = animator.get();
    // Outside the "bankright" state the frame keeps the last angle it was given; nothing here
    // levels it again.
    if (!a || !a->isInState("bankright")) return;
    const float t = a->normalizedTime();
    // The whole loops are dropped and the rest makes one sine wave: at t = 2.25 the fraction is
    // 0.25 and the roll -25 degrees, at 0.75 it is +25. It is 0 at both ends, so the loop has no
    // jump.
    transform()->setLocalEulerAngles({0, 0, -25.0f * std::sin(6.2831853f * (t - std::floor(t)))});
  }
};

// ---- the UI ----

ui::Canvas* overlay(const std::string& name, int order) {
  ui::Canvas* c = kit::makeCanvas(name, order, 1.0f);
  c->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  return c;
}

ui::Text* label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text, int font,
                Color color = kInk) {
  return kit::addText(kit::makeRect(name, parent, at, size), text, font, color);
}

GameObject* panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color tint) {
  GameObject* o = kit::makeRect(name, parent, at, size);
  kit::addImage(o, "panel_cream", tint, true)->type = ui::Image::Type::Sliced;
  return o;
}

// Handlers capture plain pointers to components, so whatever a handler calls must live at least as
// long as its button.
template <class F>
void onClick(ui::Button* b, F f) {
  b->onClick.subscribe(f);
}

ui::Slider* makeSlider(GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* o = kit::makeRect("sliderLoading", parent, at, size);
  kit::addImage(o, "panel_cream", Color(0.25f, 0.27f, 0.35f, 1))->type = ui::Image::Type::Sliced;
  auto* slider = o->addComponent<ui::Slider>();
  // The slider only shows progress; the player must not be able to drag it.
  slider->setInteractable(false);
  GameObject* fill = kit::makeRect("Fill", o, {0, 0}, {0, 0});
  auto* rect = ui::RectTransform::of(fill);
  // Both anchors sit on the left edge and span the full height, so the fill starts from the left;
  // the offsets below keep it 4 units inside the frame.
  rect->setAnchors({0, 0}, {0, 1});
  rect->setOffsetMin({4, 4});
  rect->setOffsetMax({-4, -4});
  kit::addImage(fill, "panel_cream", Color(0.35f, 0.8f, 0.4f, 1))->type = ui::Image::Type::Sliced;
  // The fill is handed over before the first setValue, so the slider already has something to size
  // when the value is set.
  slider->fillRect = rect;
  slider->setValue(0.0f);
  return slider;
}

// ---- the title ----

void buildTitle() {
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 0, -10});
  auto* camera = cam->addComponent<render::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  camera->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
  // Added after the camera has been made orthographic, since PixelPerfectCamera::awake does
  // nothing for any other camera.
  cam->addComponent<PixelPerfectCamera>();
  makeLight();

  // A waterfall down the right: the scrolling texture.
  auto falls = material(Color(1, 1, 1, 1), std::make_shared<const render::Bitmap>(noisePicture(
                            64, 4, Color(0.1f, 0.35f, 0.7f, 1), Color(0.75f, 0.92f, 1, 1), 3, 0.25f)),
                        render::Shading::Unlit);
  falls->textureScale = {1, 2};
  // The quad's origin is its bottom edge, so the water runs from y = -4.2 up to 5.3. The cliff
  // behind it ends at the same height and is 1 unit wider on each side.
  meshObject("Waterfall", nullptr, quad(), {6.6f, -4.2f, 2}, {2.6f, 9.5f, 1}, falls)->addComponent<TextureScroll1>();
  meshObject("Cliff", nullptr, quad(), {6.6f, -5.2f, 2.5f}, {4.6f, 10.5f, 1}, material(Color(0.45f, 0.42f, 0.4f, 1)));

  // The grass bank along the bottom, strips of one to four segments.
  auto blades = material(Color(1, 1, 1, 1), std::make_shared<const render::Bitmap>(noisePicture(
                             32, 3, Color(0.15f, 0.45f, 0.12f, 1), Color(0.5f, 0.85f, 0.3f, 1), 7, 4.0f)),
                         render::Shading::Unlit);
  blades->twoSided = true;
  // All the variety comes from i, so the bank looks the same each time the scene is built; only
  // the random part of "_TimeOffset" differs.
  for (int i = 0; i < 30; ++i) {
    GameObject* g = GameObject::create("Grass", nullptr);
    // The strips run from x = -8.6 to -8.6 + 0.58 x 29 = 8.22. They stand closer together than
    // they are wide, so neighbours overlap.
    const float x = -8.6f + 0.58f * static_cast<float>(i);
    // Neighbours get the depths 1, 0.99 and 0.98 in turn, so overlapping strips do not fight for
    // the same depth.
    g->transform()->setPosition({x, -5.0f, 1.0f - 0.01f * static_cast<float>(i % 3)});
    // A tilt between -5 and 5 degrees that looks random: i = 0, 1, 2, 3 give -5, -1, 3, -4.
    g->transform()->setEulerAngles({0, 0, static_cast<float>((i * 37) % 11) - 5.0f});
    // The material is in place before SwingGrass is added, because its awake copies the material
    // from the renderer. All strips start from the same blades material and end up with a copy
    // each.
    g->addComponent<render::MeshRenderer>()->material = blades;
    auto* grass = g->addComponent<SwingGrass>();
    // Widths go from 0.5 to 0.65, and the heights of the first five strips are 1, 1.5, 2, 1.25 and
    // 1.75, after which they repeat.
    grass->size = {0.5f + 0.05f * static_cast<float>(i % 4), 1.0f + 0.25f * static_cast<float>((i * 7) % 5)};
    grass->segment = 1 + i % 4;
    grass->timeOffset = 0.3f * static_cast<float>(i);
  }

  // A crate sliding down a ramp in the 2D world, upright all the way: its rotation is frozen.
  GameObject* ramp = GameObject::create("Ramp");
  ramp->transform()->setPosition({0.2f, -1.7f, 0});
  // The ramp falls to the right. Its half length of 3 at 24 degrees puts the lower end near (2.9,
  // -2.9), above the floor, which spans x = -1 to 7 with its top at y = -4.
  ramp->transform()->setEulerAngles({0, 0, -24});
  auto* rampBody = ramp->addComponent<physics2d::Rigidbody2D>();
  rampBody->setBodyType(physics2d::BodyType::Static);
  auto* rampShape = ramp->addComponent<physics2d::BoxCollider2D>();
  rampShape->setSize({6.0f, 0.4f});
  rampShape->setMaterial({0.1f, 0.0f});  // slippery
  auto* rampLook = ramp->addComponent<render::SpriteRenderer>();
  rampLook->setSprite("loose_slope");
  // The same size as the collider, so the picture shows where the crate really touches; the
  // crate's sprite and shape match in the same way.
  rampLook->size = {6.0f, 0.4f};
  GameObject* floor = GameObject::create("Floor");
  floor->transform()->setPosition({3.0f, -4.2f, 0});
  floor->addComponent<physics2d::Rigidbody2D>()->setBodyType(physics2d::BodyType::Static);
  floor->addComponent<physics2d::BoxCollider2D>()->setSize({8.0f, 0.4f});
  GameObject* crate = GameObject::create("Crate");
  crate->transform()->setPosition({-2.2f, -0.3f, 0});
  // Starts at the ramp's own angle, so one face lies along the slope.
  crate->transform()->setEulerAngles({0, 0, -24});
  crate->addComponent<physics2d::Rigidbody2D>();
  crate->addComponent<physics2d::BoxCollider2D>()->setSize({0.8f, 0.8f});
  auto* crateLook = crate->addComponent<render::SpriteRenderer>();
  crateLook->setSprite("loose_crate");
  crateLook->size = {0.8f, 0.8f};
  crate->addComponent<FreezeRotation>();
  crate->addComponent<StopSliding>();

  GameObject* music = GameObject::create("Music");
  addMusic(music);
  auto* mute = music->getComponent<MusicManager>();

  ui::Canvas* canvas = overlay("Title_Canvas", 10);
  GameObject* root = canvas->gameObject();
  // The three script objects the buttons call sit on the canvas root, outside the panels, so
  // hiding a panel does not switch them off.
  auto* panels = root->addComponent<changePanel>();
  auto* loader = root->addComponent<LoadingManager>();
  auto* switcher = root->addComponent<changeScene>();

  GameObject* title = panel(root, "titlePanel", {-245, 115}, {430, 290}, Color(1, 1, 1, 0.9f));
  title->addComponent<ui::CanvasGroup>();
  label(title, "Title", {0, 105}, {410, 60}, "LOOSE SCRIPTS", 44, Color(0.2f, 0.35f, 0.6f, 1));
  label(title, "Tag", {0, 62}, {410, 30}, "eighteen small scripts, one at a time", 20);
  onClick(kit::makeButton("Options", title, {0, 5}, {260, 58}, "button_blue", "Options"), [panels] { panels->ChangeToOption(); });
  onClick(kit::makeButton("Quick", title, {0, -60}, {260, 58}, "button_green", "Quick start"),
          [switcher] { switcher->ChangeToScene(kPlayground); });
  onClick(kit::makeButton("Quit", title, {0, -118}, {200, 46}, "button_orange", "Quit"), [loader] { loader->QuitApp(); });

  GameObject* options = panel(root, "optionPanel", {250, 115}, {400, 290}, Color(1, 1, 1, 0.9f));
  // Transparent, not inactive: the panel's labels go on updating while it cannot be seen.
  options->addComponent<ui::CanvasGroup>()->alpha = 0.0f;
  label(options, "Head", {0, 105}, {380, 56}, "Options", 40);
  auto* volume = options->addComponent<VolumeLabel>();
  // The text is a placeholder until VolumeLabel's first update writes the real volume.
  volume->text = label(options, "Volume", {0, 62}, {380, 30}, "music: 50%", 24);
  onClick(kit::makeButton("Mute", options, {0, 5}, {260, 58}, "button_blue", "Music on / off"), [mute] { mute->BGMToggle(); });
  // The handler only keeps the loader's pointer; the loading screen, slider and text are given to
  // the loader further down, before a click can arrive.
  onClick(kit::makeButton("Load", options, {0, -60}, {300, 58}, "button_green", "Load and play"),
          [loader] { loader->LoadLevel(kPlayground); });
  auto* scale = options->addComponent<PixelScaleLabel>();
  scale->text = label(options, "Scale", {0, -115}, {380, 30}, "", 20);

  GameObject* loading = panel(root, "loadingScreen", {0, 0}, {960, 540}, Color(0.2f, 0.24f, 0.34f, 1));
  label(loading, "Head", {0, 90}, {800, 70}, "Loading the playground", 48, Color(1, 0.97f, 0.9f, 1));
  loader->loadingScreen = loading;
  loader->sliderLoading = makeSlider(loading, {0, -10}, {640, 48});
  loader->progressText = label(loading, "progressText", {0, -80}, {300, 60}, "0%", 44, Color(1, 0.97f, 0.9f, 1));
  // Switched off last, once its children exist and the loader holds its references. From here the
  // loader's pointer is the way back to it.
  loading->setActive(false);
}

// ---- the playground ----

GameObject* bullet(GameObject* parent) {
  // Registered as the template "Bullet", so this builds each ball that is fired and must not rely
  // on anything else in the scene.
  GameObject* o = GameObject::create("Bullet", parent);
  o->addComponent<physics3d::Rigidbody>()->setMass(1.0f);
  // The radius is half of the 0.5 the ball is scaled to below; change both together, or balls will
  // hit before or after they seem to touch.
  o->addComponent<physics3d::SphereCollider>()->setRadius(0.25f);
  // One material serves all the bullets; a change to it would show on every ball at once.
  static const auto look = material(Color(0.95f, 0.8f, 0.2f, 1), nullptr, render::Shading::Vertex);
  meshObject("Ball", o, Mesh::sphere(10, 8), {}, {0.5f, 0.5f, 0.5f}, look);
  o->addComponent<DestroyingObjs>();
  return o;
}

void buildPlayground() {
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 10, -15});
  // The position is set first, since the direction to the target is worked out from it.
  cam->transform()->lookAt({0, 0, 6});
  auto* camera = model_kit::perspectiveCamera(cam, 55.0f, 0.5f, 200.0f);
  camera->backgroundColor = Color(0.6f, 0.78f, 0.95f, 1);
  makeLight();

  // The pictures are asked for by name. A load through BackgroundLoad runs the jobs from
  // playgroundPictureJobs before the scene may activate.
  auto sand = material(Color(1, 1, 1, 1), playgroundPicture("sand"));
  sand->textureScale = {4, 4};
  meshObject("Ground", nullptr, Mesh::plane(), {0, 0, 6}, {4, 1, 3}, sand);
  // The river scrolls its shared texture; the bridge deck shares the material and scrolls with it.
  auto water = material(Color(1, 1, 1, 1), playgroundPicture("water"), render::Shading::Unlit);
  water->textureScale = {3, 1};
  // Raised 0.02 above the ground so that the two flat surfaces do not flicker through each other;
  // the pond lies at 0.03 for the same reason.
  meshObject("River", nullptr, Mesh::plane(), {0, 0.02f, 7}, {4, 1, 0.35f}, water)->addComponent<TextureScroll1>();
  auto stone = material(Color(1, 1, 1, 1), playgroundPicture("stone"));
  auto wood = material(Color(1, 1, 1, 1), playgroundPicture("wood"));
  auto metal = material(Color(1, 1, 1, 1), playgroundPicture("metal"));
  auto leaves = material(Color(1, 1, 1, 1), playgroundPicture("leaves"));
  for (int i = 0; i < 4; ++i) {
    // Four trees at x = -14, -5, 4 and 13, in a row behind the river.
    const float x = -14.0f + 9.0f * static_cast<float>(i);
    GameObject* tree = GameObject::create("Tree");
    tree->transform()->setPosition({x, 0, 22});
    // Centred at half its height of 3, so the trunk's foot is on the ground; the crown overlaps
    // its top.
    meshObject("Trunk", tree, Mesh::box(), {0, 1.5f, 0}, {0.6f, 3, 0.6f}, wood);
    meshObject("Crown", tree, Mesh::sphere(12, 8), {0, 3.8f, 0}, {3, 3, 3}, leaves);
  }

  // A sign in the world: 3D text, hidden by what stands before it.
  GameObject* sign = GameObject::create("Sign");
  sign->transform()->setPosition({-9, 5.5f, 20});
  sign->transform()->setEulerAngles({-15, -10, 0});
  auto* words = sign->addComponent<render::TextMesh>();
  words->text = "PLAYGROUND";
  words->height = 2.2f;
  words->color = Color(0.95f, 0.4f, 0.2f, 1);

  // The cannon: arrows move it, a click (on release) fires.
  GameObject* cannon = GameObject::create("Cannon");
  cannon->transform()->setPosition({2, 0.8f, -4});
  meshObject("Base", cannon, Mesh::box(), {0, -0.3f, 0}, {1.4f, 0.6f, 1.4f}, wood);
  // A capsule stands along y; the 90 degrees about x lay it along z, pointing over the river at
  // the targets.
  meshObject("Barrel", cannon, Mesh::capsule(12, 6), {0, 0.2f, 0.6f}, {0.5f, 0.8f, 0.5f}, metal, {90, 0, 0});
  // The name has to match the template registered in registerLooseScenes.
  cannon->addComponent<Shooter>()->bullet = "Bullet";

  // Targets across the far bank vanish when a ball reaches them; balls fired into the pond on the
  // left are swallowed (and named in the log).
  for (int i = 0; i < 5; ++i) {
    // Five targets at x = 0.5, 2.7, 4.9, 7.1 and 9.3. Each is 1.6 wide, which leaves gaps of 0.6
    // for balls to pass through.
    GameObject* t = meshObject("Target", nullptr, Mesh::box(), {0.5f + 2.2f * static_cast<float>(i), 1.0f, 14}, {1.6f, 2, 0.4f}, stone);
    auto* hit = t->addComponent<physics3d::BoxCollider>();
    // A trigger reports the ball without pushing it back.
    hit->setTrigger(true);
    t->addComponent<CollisionObjDestroyer>();
  }
  // The pond uses the river's material, so the river's TextureScroll1 moves its surface too;
  // giving the pond a scroller of its own would only write the same offset again.
  GameObject* pond = meshObject("Pond", nullptr, Mesh::plane(), {-8, 0.03f, 4}, {0.6f, 1, 0.6f}, water);
  auto* pondZone = pond->addComponent<physics3d::BoxCollider>();
  // The size is in the pond's own scale: 10 x 0.6 makes a zone 6 wide and 6 deep. The height of 6
  // reaches about 3 above the surface, so a ball is caught while still in the air.
  pondZone->setSize({10, 6, 10});
  pondZone->setTrigger(true);
  pond->addComponent<CollisionDetector>();

  // A cart rolling along its forward axis, out across the field.
  GameObject* cart = GameObject::create("Cart");
  cart->transform()->setPosition({-16, 0.6f, 18});
  // The quarter turn points the cart's forward axis along +x, so from x = -16 it rolls to the
  // right across the view.
  cart->transform()->setEulerAngles({0, 90, 0});
  meshObject("Body", cart, Mesh::box(), {0, 0.3f, 0}, {1.4f, 0.8f, 2.4f}, material(Color(0.85f, 0.3f, 0.25f, 1)));
  // One wheel for each pairing of front or back with left or right, flattened along x so the
  // spheres look like discs.
  for (float z : {-0.8f, 0.8f})
    for (float x : {-0.75f, 0.75f})
      meshObject("Wheel", cart, Mesh::sphere(10, 6), {x, -0.2f, z}, {0.3f, 0.7f, 0.7f}, material(Color(0.15f, 0.15f, 0.18f, 1)));
  cart->addComponent<NewBehaviourScript>();

  // A glider easing in towards its spot, banking right as it comes.
  GameObject* glider = GameObject::create("Glider");
  glider->transform()->setPosition({-14, 9, 26});
  // The visible parts hang on a frame inside the glider: BankRightClip rolls the frame, while
  // SmoothT works on the glider itself, so the two do not overwrite each other.
  GameObject* frame = GameObject::create("Frame", glider);
  meshObject("Fuselage", frame, Mesh::capsule(10, 6), {}, {0.7f, 1.4f, 0.7f}, material(Color(0.95f, 0.95f, 1, 1)), {90, 0, 0});
  meshObject("Wings", frame, Mesh::box(), {0, 0.1f, 0.2f}, {5, 0.12f, 0.9f}, material(Color(0.3f, 0.5f, 0.9f, 1)));
  meshObject("Tail", frame, Mesh::box(), {0, 0.5f, -1.2f}, {0.12f, 0.9f, 0.6f}, material(Color(0.3f, 0.5f, 0.9f, 1)));
  auto* animator = glider->addComponent<ui::Animator>();
  animator->addState("level", 1.0f, true);
  // The state's name must be the one BankRightClip tests for, or the frame stays level.
  animator->addState("bankright", 3.0f, true);
  frame->addComponent<BankRightClip>()->animator = animator;
  auto* smooth = glider->addComponent<SmoothT>();
  smooth->destination = {5, 6, 16};

  // A figure that lights up when the pointer is over it, and a monster that turns red.
  GameObject* figure = GameObject::create("Figure");
  figure->transform()->setPosition({-4.5f, 1.2f, 2});
  meshObject("Body", figure, Mesh::capsule(12, 6), {}, {0.9f, 0.8f, 0.9f}, material(Color(0.3f, 0.6f, 0.45f, 1), nullptr, render::Shading::Vertex));
  meshObject("Head", figure, Mesh::sphere(12, 8), {0, 1.2f, 0}, {0.8f, 0.8f, 0.8f}, material(Color(0.95f, 0.8f, 0.65f, 1), nullptr, render::Shading::Vertex));
  // One capsule on the figure stands for body and head together. It sits on the same object as
  // NPC, because the pointer is matched against the handler's own collider.
  auto* figureHit = figure->addComponent<physics3d::CapsuleCollider>();
  figureHit->setRadius(0.6f);
  figureHit->setHeight(2.6f);
  // Built visible and translucent around the whole figure; NPC::start hides it until the pointer
  // comes.
  GameObject* glow = meshObject("Glow", figure, Mesh::sphere(12, 8), {0, 0.3f, 0}, {2.4f, 3.4f, 2.4f},
                                material(Color(1, 0.95f, 0.4f, 0.35f), nullptr, render::Shading::Unlit));
  auto* npc = figure->addComponent<NPC>();
  npc->nickname = "Pip";
  npc->onMouseOverLight = glow;

  // The material belongs to this box alone, since Monster changes the colour in the material and a
  // shared one would redden other objects. The eyes have their own materials and stay as they are.
  GameObject* monster = meshObject("Monster", nullptr, Mesh::box(), {-1.2f, 1.0f, 4}, {1.8f, 2, 1.8f},
                                   material(Color(0.55f, 0.35f, 0.75f, 1)));
  monster->addComponent<physics3d::BoxCollider>();
  monster->addComponent<Monster>();
  // The eyes inherit the body's scale of 1.8, so x is divided by it: 0.45 / 1.8 = 0.25 in the
  // body's space is 0.45 in the world. At z = -0.5 they sit on the face towards the camera.
  for (float x : {-0.45f, 0.45f})
    meshObject("Eye", monster, Mesh::sphere(8, 6), {x / 1.8f, 0.2f, -0.5f}, {0.2f, 0.2f, 0.1f}, material(Color(1, 1, 0.9f, 1), nullptr, render::Shading::Unlit));

  GameObject* music = GameObject::create("Music");
  addMusic(music);
  auto* mute = music->getComponent<MusicManager>();

  ui::Canvas* hud = overlay("HUD", 10);
  GameObject* root = hud->gameObject();
  // The back button's manager and the volume label both sit on the HUD root, so they stay active
  // as long as the HUD does.
  auto* back = root->addComponent<GameManager>();
  onClick(kit::makeButton("Back", root, {-390, 225}, {150, 60}, "button_orange", "Back"), [back] { back->moveScenes(1); });
  onClick(kit::makeButton("Mute", root, {360, 225}, {210, 60}, "button_blue", "Music on / off"), [mute] { mute->BGMToggle(); });
  auto* volume = root->addComponent<VolumeLabel>();
  volume->text = label(root, "Volume", {360, 175}, {240, 34}, "music: 50%", 24);
  label(root, "Help", {0, -240}, {940, 40}, "arrows move the cannon, a click fires; point at the figure and the monster", 20,
        Color(0.1f, 0.12f, 0.2f, 1));
}

}  // namespace

// Only sets things up: the two builders and the bullet are handed over as functions and run later,
// when a scene is loaded or a ball is made. The sprites go in first, as buildTitle refers to them
// by name.
void registerLooseScenes(engine::Registry& registry) {
  registerSprites();
  // Time scale, gravity and the two PixelPerfectCamera values outlive a scene, so they are put
  // back to their defaults here and nothing carries over from what ran before.
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  // Each title camera multiplies pixelToUnits again: on a screen 1080 high it would go 2, 4, 8
  // over three visits. This reset gives the count a known start.
  PixelPerfectCamera::pixelToUnits = 1.0f;
  PixelPerfectCamera::scale = 1.0f;
  // The function itself is passed, not its result, so the list of jobs is made afresh at each
  // load.
  BackgroundLoad::setPreparation(kPlayground, playgroundPictureJobs);
  registry.addScene("LooseTitle", buildTitle);
  registry.addScene(kPlayground, buildPlayground);
  registry.addTemplate("Bullet", bullet);
}

}  // namespace tessalo::arcade::loose_scripts
