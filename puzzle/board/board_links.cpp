// The board's calls into the game's controllers, each with its fallback.
#include "puzzle/board/board_links.hpp"

#include "platform/engine/game_object.hpp"
#include "puzzle/bonus/button_bonus_word.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/input/control_input.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::puzzle::links {

int bubbleSpriteIndex() {
  return shell::ControlMain::bubidxByLevel();
}
int bubbleSelectSpriteIndex() {
  return shell::ControlMain::bubselidxByLevel();
}
bool showAds() {
  return shell::ControlMain::isShowAds();
}

void checkClickEnd(BoardPoint point) {
  if (ControlGame* game = ControlGame::Instance) game->CheckClickEnd(point);
}

bool isStart() {
  const ControlGame* game = ControlGame::Instance;
  return game && game->isStart;
}

void showTips() {
  if (ControlGame* game = ControlGame::Instance) game->ShowTips();
}

engine::GameObject* animationLayer() {
  const ControlGame* game = ControlGame::Instance;
  if (game && game->canvasAnimation2) return game->canvasAnimation2.get();
  return engine::GameObject::find("CanvasAnimation2");
}

engine::GameObject* landingParent() {
  CanvasGameText* canvas = CanvasGameText::Instance;
  return canvas ? canvas->gameObject() : nullptr;
}

core::Vector3 bonusTarget() {
  if (ButtonBonusWord::Instance != nullptr) return ButtonBonusWord::FlyTarget();
  const ControlGame* game = ControlGame::Instance;
  if (game && game->buttonBonusWord) return game->buttonBonusWord->transform()->position();
  return core::Vector3::zero();
}

// The hub outlives every board; the event is looked up again on the way out, so a board that
// outlives a hub (a test, the engine shutting down) never touches a freed one.
core::EventToken subscribeAcceleration(std::function<void(core::Vector2)> handler) {
  return shell::ControlInput::OnAcceleration().subscribe(std::move(handler));
}

void unsubscribeAcceleration(core::EventToken token) {
  if (token != 0) shell::ControlInput::OnAcceleration().unsubscribe(token);
}

float canvasHeight() {
  const float height = shell::ControlInput::CanvasSize.y;
  return height > 0.0f ? height : 1920.0f;
}

}  // namespace tessalo::puzzle::links
