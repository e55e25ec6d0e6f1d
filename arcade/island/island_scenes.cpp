// Building the island adventure: the title scene "Menu" over a view of the island, and the island
// with its player, heads-up display and hint line.
#include "arcade/island/island_scenes.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "arcade/island/coconut_shy.hpp"
#include "arcade/island/island_hud.hpp"
#include "arcade/island/island_layout.hpp"
#include "arcade/island/island_models.hpp"
#include "arcade/island/island_play.hpp"
#include "arcade/island/title_menu.hpp"
#include "arcade/shared/model_kit.hpp"
#include "arcade/shared/tones.hpp"
#include "arcade/shared/ui_kit.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/character_controller.hpp"
#include "platform/physics3d/first_person_controls.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::island {

namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;

// Registers the adventure's sounds and two scene builders, which the engine runs when it loads
// "Menu" or "Island". Both builders make a camera, a sun with the scene's own ambient colour and
// the same island through buildIslandWorld. The island scene then adds its pickups, player and
// displays, and finally joins them by plain pointers: the inventory and the two zones are given
// the hint line, meter, match picture and win object. Those objects therefore have to exist before
// the wiring at the end of buildIsland.
const Color kSky{0.55f, 0.8f, 0.95f, 1.0f};
const Color kDusk{0.98f, 0.66f, 0.45f, 1.0f};

void addSounds() {
  audio::AudioSystem& sys = audio::AudioSystem::instance();
  for (const auto& c : {tone("beep", 0.12f, 880, 880, 0.0f), tone("collect", 0.35f, 600, 1400, 0.05f),
                        tone("locked", 0.3f, 140, 90, 0.3f), tone("dooropen", 0.8f, 120, 260, 0.5f),
                        tone("doorshut", 0.6f, 260, 90, 0.5f), tone("win", 2.0f, 330, 660, 0.05f),
                        tone("throw", 0.2f, 400, 200, 0.7f), tone("targethit", 0.25f, 300, 120, 0.4f),
                        tone("targetreset", 0.3f, 200, 400, 0.3f), tone("shywin", 1.0f, 520, 1040, 0.05f),
                        tone("crackle", 1.5f, 80, 60, 0.95f)}) {
    // An empty result from tone is skipped, so one missing clip does not stop the others from
    // being added.
    if (c) sys.addClip(c);
  }
}

void addSun(Color ambient) {
  GameObject* sun = GameObject::create("Sun");
  sun->transform()->setEulerAngles({48, -35, 0});
  auto* light = sun->addComponent<render::DirectionalLight>();
  light->color = Color(1.0f, 0.96f, 0.88f, 1);
  light->intensity = 0.8f;
  light->ambient = ambient;
}

render::Camera* addCamera(GameObject* o, Color background) {
  auto* c = model_kit::perspectiveCamera(o, 62.0f, 0.1f, 320.0f);
  c->backgroundColor = background;
  return c;
}

// The title's camera circles the island.
class MenuOrbit final : public engine::Component {
 protected:
  // The position comes from the clock and not from the last frame, so the frame rate cannot change
  // the path. At time 0 the angle is 0.9, which puts the camera near (48.6, 17, -38.5); a full
  // turn takes 2 pi / 0.05, about 126 on the engine clock.
  void update() override {
    const float a = 0.9f + static_cast<float>(engine::Time::time()) * 0.05f;
    transform()->setPosition({62.0f * std::sin(a), 17.0f, -62.0f * std::cos(a)});
    transform()->lookAt({0, 2.0f, 0});
  }
};

void buildMenu() {
  core::Log::info("[Island]scene Menu");
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  addCamera(cam, kDusk);
  cam->addComponent<MenuOrbit>();
  addSun(Color(0.48f, 0.4f, 0.45f, 1));
  buildIslandWorld();
  GameObject* menu = GameObject::create("Menu");
  // beepOn looks for the AudioSource on the menu's own object, so the source has to sit beside
  // MainMenuGUI.
  menu->addComponent<audio::AudioSource>();
  auto* gui = menu->addComponent<MainMenuGUI>();
  GameObject* start = GameObject::create("Start");
  start->addComponent<Fader_In>();
  // fadeButtonAction sends "LetsBegin" to this object, and the Fader_In on it answers by loading
  // the island.
  gui->startObj = start;
}

GameObject* hintLine() {
  ui::Canvas* canvas = ui_kit::makeCanvas("Hints", 20, 1.0f);
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  GameObject* line = ui_kit::makeRect("TextHints", canvas->gameObject(), {0, -150}, {900, 220});
  ui::Text* text = ui_kit::addText(line, "", 26, Color(1.0f, 0.97f, 0.85f, 1), ui::TextAnchor::LowerCenter);
  text->outline = true;
  text->effectColor = Color(0.0f, 0.0f, 0.0f, 0.85f);
  // The line starts hidden as well as empty; the object is returned so that buildIsland can hand
  // it to the inventory and both zones.
  text->setEnabled(false);
  line->addComponent<TextHints>();
  return line;
}

void buildIsland() {
  core::Log::info("[Island]scene Island");
  // Every visit starts a new game: the cells counted, the shy's zone, its targets and its prize.
  CoconutWin::resetForVisit();
  addSun(Color(0.42f, 0.44f, 0.5f, 1));
  // Keep the returned handles: the campfire, the meter and the two zones are all needed further
  // down.
  IslandWorld world = buildIslandWorld();
  // The layout's points are flat, so their y becomes the world's z, and the height is counted from
  // the plateau.
  for (const core::Vector2 c : kCells) makePowerCell({c.x, kPlateau + 1.0f, c.y});
  makeMatches({kMatches.x, kPlateau + 1.2f, kMatches.y});
  GameObject* hints = hintLine();

  GameObject* player = GameObject::create("Player");
  player->setTag("Player");
  // The player's origin is at the feet, and the small lift of 0.05 starts them just clear of the
  // plateau.
  player->transform()->setPosition({kSpawn.x, kPlateau + 0.05f, kSpawn.y});
  // A kinematic body is not pushed by forces or gravity, which leaves the movement to the
  // character controller.
  player->addComponent<physics3d::Rigidbody>()->setKinematic(true);
  auto* controller = player->addComponent<physics3d::CharacterController>();
  // A centre at half the height of 2 puts the capsule's bottom at the player's origin. Change the
  // height and the centre has to follow, or the feet will sink or float.
  controller->setCenter({0, 1.0f, 0});
  controller->setRadius(0.5f);
  controller->setHeight(2.0f);
  GameObject* view = GameObject::create("View", player);
  view->setTag("MainCamera");
  // Eye height above the feet, within the 2.0 capsule. The view is a child of the player, so it
  // moves along with the body.
  view->transform()->setLocalPosition({0, 1.6f, 0});
  addCamera(view, kSky);
  view->addComponent<audio::AudioSource>();
  view->addComponent<PlayerCollisions>();
  // The function itself is handed over, not a finished coconut, so nothing is built at this point.
  view->addComponent<CoconutThrower>()->coconutPrefab = makeCoconut;
  auto* controls = player->addComponent<physics3d::FirstPersonControls>();
  controls->view = view;

  GameObject* powerGui = GameObject::create("PowerGUI");
  powerGui->addComponent<PowerMeterHud>();
  GameObject* matchGui = GameObject::create("MatchGUI");
  matchGui->addComponent<MatchesHud>();
  // The match display starts switched off, and the inventory receives a pointer to it below.
  matchGui->setActive(false);
  GameObject::create("Crosshair")->addComponent<Crosshair>();

  GameObject* win = GameObject::create("Win");
  // The win object takes the campfire's position, so the island has to be built before it.
  win->transform()->setPosition(world.campfire->transform()->position());
  auto* winGame = win->addComponent<WinGame>();
  winGame->winSequence = makeRescue;
  // The fade object is built only when this function is called. It captures nothing, so it can
  // safely outlive buildIsland.
  winGame->fader = [] {
    GameObject* fade = GameObject::create("Fader");
    fade->addComponent<Reloader>();
    fade->addComponent<RescueScreen>();
    return fade;
  };

  auto* inventory = player->addComponent<Inventory>();
  inventory->meter = world.meter;
  inventory->meterCharge = world.meterPictures;
  inventory->textHints = hints;
  inventory->winObj = win;
  inventory->matchGUI = matchGui;
  world.zone->textHints = hints;
  world.throwZone->textHints = hints;
}

}  // namespace

void registerIslandScenes(engine::Registry& registry) {
  addSounds();
  // Time scale and gravity belong to the whole engine and not to a scene, so they are put back
  // here in case something else changed them. Gravity is left alone when there is no current
  // physics world.
  engine::Time::setTimeScale(1.0f);
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(physics3d::World::kDefaultGravity);
  input::Input::instance().multiTouchEnabled = false;
  registry.addScene("Menu", buildMenu);
  registry.addScene("Island", buildIsland);
}

}  // namespace tessalo::arcade::island
