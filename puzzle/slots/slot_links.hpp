// The few places where the game-text canvas reaches the game's controllers and the UI smoothing
// components. Each answers a safe default when its controller is not in the scene.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle::slot_links {

// The main controller's 0-based level (0 without one).
int level();
core::Color blockSelectColor();
core::Color blockNormalColor();
void playItemAnimation(core::Vector3 position, float length);
void hintRemove();
void clearSelectBubble();
void gameStop();
void gameNext();
// The animated word banner's vertical offset (banner shown: +f, hidden: -f).
void moveBanner(float f);

// Level-complete panel.
int levelCount();
bool isAllComplete();
void showInterstitial();
void showRewardVideo();
void playWinProgressBar();
void playLevelIncrement();
void playCollectCoin();
void playSoundClick();
// Pays coins of the chest to the player.
void creditCoins(int coins);
void stopParticle();
// The ten-level progress bar's fill (the fill object): at once, or eased.
void progressSetAmount(engine::GameObject* fill, int level);
void progressSetTarget(engine::GameObject* fill, int level);
// Slides a screen object by dy canvas units.
void moveBy(engine::GameObject* object, float dy);
// Scale pops of captions and buttons: in to 1 (and faded in), or out to 0 (and faded out).
void popIn(engine::GameObject* object);
void popOut(engine::GameObject* object);

// Fades of screen objects: in with taps (display), out without (disappear). The smoothing
// component on the object is used when it has one, else a 0.25 s fade of its picture or text.
void display(engine::GameObject* object);
void disappear(engine::GameObject* object);

}  // namespace tessalo::puzzle::slot_links
