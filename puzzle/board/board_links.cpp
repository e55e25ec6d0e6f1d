// The board's calls into the game's controllers, each with its fallback.
#include "puzzle/board/board_links.hpp"

#include "platform/engine/game_object.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::puzzle::links {

int bubbleSpriteIndex() { return shell::ControlMain::bubidxByLevel(); }
int bubbleSelectSpriteIndex() { return shell::ControlMain::bubselidxByLevel(); }
bool showAds() { return shell::ControlMain::isShowAds(); }

void checkClickEnd(BoardPoint) {}

bool isStart() { return false; }
void showTips() {}

engine::GameObject* animationLayer() { return engine::GameObject::find("CanvasAnimation2"); }

engine::GameObject* landingParent() {
  CanvasGameText* canvas = CanvasGameText::Instance;
  return canvas ? canvas->gameObject() : nullptr;
}

core::Vector3 bonusTarget() { return core::Vector3::zero(); }

core::EventToken subscribeAcceleration(std::function<void(core::Vector2)>) { return 0; }
void unsubscribeAcceleration(core::EventToken) {}

}  // namespace tessalo::puzzle::links
