// The title, the game-over screen and the ending.
#include <string>

#include "arcade/shared/ui_kit.hpp"
#include "arcade/side_scroller/congratulate.hpp"
#include "arcade/side_scroller/g_animator.hpp"
#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/level_manager.hpp"
#include "arcade/side_scroller/scenes.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::side_scroller {

namespace ui_kit = arcade::ui_kit;
using core::Color;
using engine::GameObject;

namespace {

// Builds three scenes out of plain functions: each sets up a camera first, and the two menus then
// hang labels and buttons on a canvas. Control leaves through the buttons, whose clicks load a
// scene by name, quit, or go through LevelManager to the scene noted there. The ending leaves the
// rest of its screen to one component.
const Color kInk{0.12f, 0.1f, 0.16f, 1.0f};
const Color kSun{1.0f, 0.8f, 0.25f, 1.0f};

// kOrthographicSize is half the view's height, so the doubled value is the full 12 world units.
GameObject* menuCanvas(const std::string& name) {
  return ui_kit::makeCanvas(name, 10, 2.0f * kOrthographicSize)->gameObject();
}

void text(GameObject* parent, const std::string& name, core::Vector2 at, const std::string& value, int size, Color color) {
  ui_kit::addText(ui_kit::makeRect(name, parent, at, {1700, static_cast<float>(size) * 1.4f}), value, size, color);
}

// `onClick` is a plain function pointer, so a static method or a lambda without captures fits; the
// subscriber copies it and outlives this call.
void button(GameObject* parent, core::Vector2 at, const char* sprite, const std::string& caption, void (*onClick)()) {
  ui_kit::makeButton(caption, parent, at, {440, 130}, sprite, caption)->onClick.subscribe([onClick] { onClick(); });
}

// A strip of meadow under the menus, with Pallo and a beetle on it.
void meadow() {
  kit::camera(kit::kDaySky);
  // The figures stand on this top at -3.5: each one's centre minus half its height gives it, as
  // -2.9 - 0.6 for Pallo and -2.5 - 1.0 for the portal.
  kit::ground(-12.0f, 12.0f, -3.5f);
  GameObject* pallo = kit::decoration("ss_player", {-6.0f, -2.9f}, {1.0f, 1.2f}, 5);
  auto* slide = pallo->addComponent<GAnimator>();
  slide->xStartPosition = -12.0f;
  slide->xEndPosition = -6.0f;
  kit::decoration("ss_enemy", {5.5f, -3.1f}, {1.1f, 0.8f}, 5);
  kit::decoration("ss_coin", {-3.0f, -2.2f}, {0.6f, 0.6f}, 4);
  kit::decoration("ss_coin", {-2.0f, -2.2f}, {0.6f, 0.6f}, 4);
  kit::decoration("ss_portal", {8.5f, -2.5f}, {1.2f, 2.0f}, 3);
}

}  // namespace

void buildMainMenu() {
  meadow();
  GameObject* root = menuCanvas("Menu");
  text(root, "Title", {0, 330}, "Pallo's Run", 150, kSun);
  text(root, "Subtitle", {0, 200}, "four levels and a boss who throws bottles", 48, kInk);
  button(root, {0, 40}, "button_green", "Play", [] { engine::SceneManager::loadScene("PalloScene1"); });
  button(root, {0, -120}, "button_red", "Quit", [] { engine::Application::quit(); });
  text(root, "Keys", {0, -470}, "arrows / A D run  -  Space jump (twice)  -  Left Shift dash  -  Left Alt throw", 34,
       Color::white());
}

void buildGameOverMenu() {
  kit::camera(kit::kCaveSky, false);
  GameObject* root = menuCanvas("GameOver");
  GameObject* card = ui_kit::makeRect("Card", root, {0, 40}, {1000, 700});
  ui_kit::addImage(card, "panel_cream", Color::white(), true)->type = ui::Image::Type::Sliced;
  text(root, "Title", {0, 280}, "Game over", 130, Color(0.8f, 0.25f, 0.2f, 1));
  // A copy, because the next lines reword it for display while Retry still needs the stored scene
  // name.
  std::string level = LevelManager::getLastLevel();
  // The prefix is 10 characters long, so "PalloScene3" becomes "Level 3".
  if (level.rfind("PalloScene", 0) == 0) level = "Level " + level.substr(10);
  if (level == "BossScene") level = "the boss";
  text(root, "Where", {0, 150}, level.empty() ? "" : "you fell in " + level, 50, kInk);
  // The stored name is read at the click, not while the menu is built.
  button(root, {0, 0}, "button_green", "Retry", &LevelManager::changeToPreviousLvl);
  button(root, {0, -160}, "button_orange", "Main menu", [] { engine::SceneManager::loadScene("MainMenu"); });
}

void buildCongratulationsScene() {
  kit::camera(kit::kDuskSky, false);
  GameObject::create("Ending")->addComponent<Congratulate>();
}

}  // namespace tessalo::arcade::side_scroller
