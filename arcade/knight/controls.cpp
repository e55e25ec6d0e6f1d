// The keys and the fallen knight's screen.
#include "arcade/knight/controls.hpp"

#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/mouse_look.hpp"
#include "arcade/knight/views.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::arcade::knight {

using input::KeyCode;

// Turns keys and the left mouse button into calls on the knight and the view switch, and handles
// the knight's fall. PlayerKeys and FallenScreen poll the input on each update and skip whatever
// pointer is not set. They share no state beyond the knight they point to.
void PlayerKeys::update() {
  const input::Input& in = input::Input::instance();
  if (knight != nullptr && knight->knightCamera != nullptr && cameraInUse(*knight->knightCamera->transform())) {
    const bool click = in.getMouseButtonDown(0) && ui::EventSystem::pressed() == nullptr;
    if (in.getKeyDown(KeyCode::F) || click) knight->Swing();
    if (in.getKeyDown(KeyCode::LeftShift)) knight->OnBtnFastHold();
    if (in.getKeyUp(KeyCode::LeftShift)) knight->OnBtnFastRelease();
  }
  if (camSwitch != nullptr && in.getKeyDown(KeyCode::Tab)) camSwitch->SwitchPlayerButtonClick();
}

void FallenScreen::update() {
  if (knight == nullptr) return;
  // shown_ is raised once and not lowered here, so the fall animation and the panel are triggered
  // a single time.
  if (!shown_ && !knight->isAllive) {
    shown_ = true;
    if (knight->animator != nullptr) knight->animator->setBool("isDead", true);
    if (panel != nullptr) panel->setActive(true);
  }
  // R has no effect while the knight stands.
  if (shown_ && input::Input::instance().getKeyDown(KeyCode::R)) Rise();
}

void FallenScreen::Rise() {
  core::Log::info("knight", "the knight rises again");
  // Loading the active scene by its own name is what undoes the fall; no field is reset by hand.
  engine::SceneManager::loadScene(engine::SceneManager::activeScene().name);
}

}  // namespace tessalo::arcade::knight
