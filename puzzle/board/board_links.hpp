// The few places where the board reaches the game's controllers: the in-game controller, the main
// controller, the input hub and the game-text canvas. Each answers a safe default when its
// controller is not in the scene (a board on its own, in tests and tools).
#pragma once

#include <functional>

#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle::links {

int bubbleSpriteIndex();
int bubbleSelectSpriteIndex();
bool showAds();
// A tap on a bubble.
void checkClickEnd(BoardPoint point);
// Whether a level is in play; the idle hook.
bool isStart();
void showTips();
// Where flying letters are created (the animation layer), or null for the scene root.
engine::GameObject* animationLayer();
// Where a found word's letters go once they landed (the game-text canvas), or null to stay.
engine::GameObject* landingParent();
// World position of the bonus-word button.
core::Vector3 bonusTarget();
// The input hub's tilt event; 0 when there is no hub (nothing to unsubscribe).
core::EventToken subscribeAcceleration(std::function<void(core::Vector2)> handler);
void unsubscribeAcceleration(core::EventToken token);
// The reference canvas height (canvas units).
float canvasHeight();

}  // namespace tessalo::puzzle::links
