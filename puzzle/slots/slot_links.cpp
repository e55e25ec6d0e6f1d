// The game-text canvas's calls into the game's controllers, each with its fallback.
#include "puzzle/slots/slot_links.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "services/ads/reward_request_source.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/image_progress.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/effects/ui_position.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle::slot_links {

namespace {

// Passes the canvas's requests on to the game, main, sound and banner controllers, and animates
// screen objects for it. Controller instances are looked up afresh on each call, so none is held
// here; without one, actions do nothing and queries give 0 or false. The block colours and the
// level count come from static members and need no instance. The animation helpers ignore a null
// object, prefer the shell's smoothing component when the object carries one, and otherwise start
// a tween or set the value themselves.
shell::ControlMain* mainController() {
  return shell::ControlMain::Instance;
}

// Shared by the fallback fade and the scale tween of popOut, so shrinking and fading out take
// equally long.
constexpr float kFade = 0.25f;

// The object's smoothing component does the fade when it has one; else a tween.
void fadeTo(engine::GameObject* object, float alpha) {
  if (!object) return;
  // Activation comes before the fade in, so an inactive object can be shown. Fading out never
  // deactivates the object; it stays active at alpha 0.
  if (alpha > 0.0f) object->setActive(true);
  const bool in = alpha > 0.0f;
  // The first component found handles the fade alone, so the order of these checks sets the
  // priority. The smoothing components are told only the direction, not the alpha value.
  if (auto* fade = object->getComponent<shell::UIAlpha>()) {
    in ? fade->Display() : fade->Disappear();
    return;
  }
  if (auto* fade = object->getComponent<shell::TextAlpha>()) {
    in ? fade->Display() : fade->Disappear();
    return;
  }
  if (auto* fade = object->getComponent<shell::CanvasAlpha>()) {
    in ? fade->Display() : fade->Disappear();
    return;
  }
  if (auto* group = object->getComponent<ui::CanvasGroup>()) {
    // Input switches at once rather than at the end of the fade, so a group fading out stops
    // taking taps while it is still visible.
    group->blocksRaycasts = alpha > 0.0f;
    group->interactable = alpha > 0.0f;
    tween::fade(group, alpha, kFade).setEase(tween::Ease::InOutSine);
    return;
  }
  if (auto* graphic = object->getComponent<ui::Graphic>()) {
    tween::fade(graphic, alpha, kFade).setEase(tween::Ease::InOutSine);
  }
}

float progressAmount(int level) {
  // The second remainder keeps negative levels in range: 23 gives 0.3, 20 gives 0 and -3 gives
  // 0.7.
  return static_cast<float>(((level % 10) + 10) % 10) / 10.0f;
}

}  // namespace

int level() {
  shell::ControlMain* main = mainController();
  return main ? main->level : 0;
}

core::Color blockSelectColor() {
  return shell::ControlMain::blockSelectColorByLevel();
}
core::Color blockNormalColor() {
  return shell::ControlMain::blockNormalColorByLevel();
}

void playItemAnimation(core::Vector3 position, float length) {
  if (ControlGame* game = ControlGame::Instance)
    game->PlayItemAnimation(position.x, position.y, position.z, length);
}

void hintRemove() {
  if (ControlGame* game = ControlGame::Instance) game->HintRemove();
}

void clearSelectBubble() {
  if (ControlGame* game = ControlGame::Instance) game->ClearSelectBubble();
}

void gameStop() {
  if (ControlGame* game = ControlGame::Instance) game->GameStop();
}

void gameNext() {
  if (ControlGame* game = ControlGame::Instance) game->GameNext();
}
void moveBanner(float f) {
  if (shell::ImageLanguageAnimationNew* banner = shell::ImageLanguageAnimationNew::Instance)
    banner->MovePositionY(f);
}

int levelCount() {
  return static_cast<int>(shell::ControlMain::listStrings.size());
}

bool isAllComplete() {
  shell::ControlMain* main = mainController();
  // Without a main controller the answer is false, so callers carry on as if levels remain.
  return main && main->GetIsAllComplete();
}

void showInterstitial() {
  if (shell::ControlMain* main = mainController()) main->ShowInterstitial();
}

void showRewardVideo() {
  if (shell::ControlMain* main = mainController())
    main->ShowRewardVideo(services::RewardRequestSource::CanvasGameTextReward);
}

void playWinProgressBar() {
  if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlayWinProgressBar();
}

void playLevelIncrement() {
  if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlayLevelIncrement();
}

void playCollectCoin() {
  if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlayCollectCoin();
}

void playSoundClick() {
  if (shell::ControlMain* main = mainController()) main->PlaySoundClick();
}

void creditCoins(int coins) {
  if (shell::ControlMain* main = mainController()) main->Bonus(coins);
}

void stopParticle() {
  if (shell::ControlMain* main = mainController()) main->StopParticle();
}

void progressSetAmount(engine::GameObject* fill, int level) {
  if (!fill) return;
  if (auto* progress = fill->getComponent<shell::ImageProgress>()) {
    progress->SetAmount(level);
    return;
  }
  if (auto* image = fill->getComponent<ui::Image>()) {
    // Running tweens on the fill stop first; one still easing the bar would go on to change the
    // amount set here.
    tween::kill(fill);
    image->setFillAmount(progressAmount(level));
  }
}

void progressSetTarget(engine::GameObject* fill, int level) {
  if (!fill) return;
  if (auto* progress = fill->getComponent<shell::ImageProgress>()) {
    progress->SetTarget(level);
    return;
  }
  if (auto* image = fill->getComponent<ui::Image>()) {
    // A multiple of ten eases to a full bar, where progressSetAmount would set an empty one: level
    // 20 gives 1.0 here and 0 there, while level 23 gives 0.3 in both.
    const float target = level % 10 == 0 ? 1.0f : progressAmount(level);
    tween::fillAmount(image, target, 0.5f).setEase(tween::Ease::OutQuad);
  }
}

void moveBy(engine::GameObject* object, float dy) {
  if (!object) return;
  if (auto* position = object->getComponent<shell::UIPosition>()) {
    // Both calls get a distance that is not negative; the sign of dy only picks the direction, so
    // -80 becomes MoveDown(80).
    dy >= 0.0f ? position->MoveUp(dy) : position->MoveDown(-dy);
    return;
  }
  ui::RectTransform* rect = ui::RectTransform::of(object);
  if (!rect) return;
  // The target counts from where the object stands now, so a call during an earlier slide adds dy
  // to that in-between position, not to the earlier target.
  const core::Vector2 at = rect->anchoredPosition();
  tween::moveAnchored(rect, {at.x, at.y + dy}, 0.3f).setEase(tween::Ease::OutQuad);
}

void popIn(engine::GameObject* object) {
  if (!object) return;
  // Needed ahead of the pop because fadeTo, which also activates the object, runs only after the
  // scaling has started.
  object->setActive(true);
  if (auto* pop = object->getComponent<shell::UIScale>()) {
    pop->Display();
    fadeTo(object, 1.0f);
    return;
  }
  // Starts from zero whatever scale an earlier pop left behind; z stays 1, as only the flat size
  // changes.
  object->transform()->setLocalScale({0.0f, 0.0f, 1.0f});
  tween::scale(object->transform(), core::Vector3{1.0f, 1.0f, 1.0f}, 0.3f).setEase(tween::Ease::OutBack);
  fadeTo(object, 1.0f);
}

void popOut(engine::GameObject* object) {
  if (!object) return;
  if (auto* pop = object->getComponent<shell::UIScale>()) {
    pop->Disappear();
    fadeTo(object, 0.0f);
    return;
  }
  // Unlike popIn, this sets no starting scale, so an object caught halfway through popping in
  // shrinks from its present size.
  tween::scale(object->transform(), core::Vector3{0.0f, 0.0f, 1.0f}, kFade).setEase(tween::Ease::InOutSine);
  fadeTo(object, 0.0f);
}

void display(engine::GameObject* object) {
  fadeTo(object, 1.0f);
}
void disappear(engine::GameObject* object) {
  // The object stays active afterwards; a caller that wants it inactive has to do that itself.
  fadeTo(object, 0.0f);
}

}  // namespace tessalo::puzzle::slot_links
