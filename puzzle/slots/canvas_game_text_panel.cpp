// The game-text canvas after a win: the level-complete panel with its timed steps, the chest's
// collect and video rewards, and the Next button.
#include "puzzle/slots/canvas_game_text_panel.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/button_complete.hpp"
#include "puzzle/slots/button_next.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "puzzle/slots/image_complete.hpp"
#include "puzzle/slots/slot_links.hpp"
#include "services/config/game_config.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/effects/ui_position.hpp"
#include "shell/gift/game_object_gift.hpp"
#include "shell/localization/localization_manager.hpp"
#include "shell/localization/text_localization.hpp"

namespace tessalo::puzzle {

namespace {

using engine::GameObject;

// Runs the panel after a win as a chain of calls timed by name: ShowNext resets the state and
// starts the caption, which leads on to the progress bar and then to the Next button or, when a
// tenth level fills the bar, to the chest. Leaving goes through PressButtonNext, which cancels
// pending steps, hides the panel and enters the next level a moment later. The flags chestShown_,
// chestPaid_ and leaving_ keep a tap and a late video reward from paying or leaving twice, while
// isDown pairs TextMoveDown with TextMoveUp. The small helpers at the top accept empty handles.
void caption(const engine::Handle<GameObject>& object, const std::string& value) {
  if (!object) return;
  if (auto* localized = object->getComponent<shell::TextLocalization>()) {
    localized->SetInsertStrings({value});
  } else if (auto* text = object->getComponent<ui::Text>()) {
    text->setText(value);
  }
}

// Writes the text as it stands, past any TextLocalization on the object, so it suits finished
// strings such as "3/10"; caption instead inserts the value into the localized text where there is
// one.
void setText(const engine::Handle<GameObject>& object, const std::string& value) {
  if (!object) return;
  if (auto* text = object->getComponent<ui::Text>()) text->setText(value);
}

ui::Button* buttonOf(const engine::Handle<GameObject>& object) {
  return object ? object->getComponent<ui::Button>() : nullptr;
}

void setInteractable(const engine::Handle<GameObject>& object, bool interactable) {
  if (ui::Button* b = buttonOf(object)) b->setInteractable(interactable);
}

// Keeps each element's own alpha, so recolouring something faded out does not make it visible
// again.
void tint(const engine::Handle<GameObject>& object, core::Color color) {
  if (!object) return;
  if (auto* image = object->getComponent<ui::Image>()) image->setColor(color.withAlpha(image->alpha()));
  if (auto* text = object->getComponent<ui::Text>()) text->setColor(color.withAlpha(text->alpha()));
}

shell::GameObjectGift* giftOf(const engine::Handle<GameObject>& object) {
  return object ? object->getComponent<shell::GameObjectGift>() : nullptr;
}

// The lowest edge of a rectangle in its parent's units, scale included.
ui::RectTransform* rectOf(const engine::Handle<GameObject>& object) {
  return object ? ui::RectTransform::of(object.get()) : nullptr;
}

// The pivot decides how much of the height lies below the anchored point: at y -200 with height
// 90, pivot 0.5 and scale 1 the edge is -245.
float bottomOf(const ui::RectTransform& rect) {
  return rect.anchoredPosition().y - rect.sizeDelta().y * rect.pivot().y * rect.localScale().y;
}

// Names must match the strings given to invoke, and a new step that shows part of the panel
// belongs here too, or it could fire after the panel was left. EnterNext and TextMoveUp are absent
// because they have to run after leaving.
constexpr const char* kPanelSteps[] = {
    "ShowTextLevelComplete", "ShowProgress",      "ShowButtonNext",    "Progress",
    "PlayAnimationImage",    "UpLevelButtonNext", "PlayGiftAnimation", "ShowButtonCollect"};

}  // namespace

float LevelCompletePlace::LowestEdge(const std::vector<ButtonComplete*>& buttons, float drop,
                                     float fallback) {
  bool any = false;
  float lowest = fallback;
  for (ButtonComplete* button : buttons) {
    ui::RectTransform* rect = button ? ui::RectTransform::of(button->gameObject()) : nullptr;
    if (rect == nullptr) continue;
    float bottom = bottomOf(*rect) - drop;
    // A sliding button is measured at the end of its slide: adding target minus current y replaces
    // the passing position with the final one.
    if (auto* slide = button->getComponent<shell::UIPosition>(); slide && slide->flag)
      bottom += slide->targetPosition.y - rect->anchoredPosition().y;
    // Lower means smaller y, hence the minimum. The first button replaces the fallback outright,
    // even when the fallback lies lower; edges of -545 and -635 give -635.
    lowest = any ? std::min(lowest, bottom) : bottom;
    any = true;
  }
  return lowest;
}

void LevelCompletePlace::Place(CanvasGameText& canvas) {
  ui::RectTransform* group = nullptr;
  if (engine::Transform* found = canvas.transform()->find(kGroup))
    group = ui::RectTransform::of(found->gameObject());
  ui::RectTransform* caption = rectOf(canvas.textLevelComplete);
  // The caption must be a direct child of the group, since its position is used below as an offset
  // in the group's own units.
  if (group == nullptr || caption == nullptr || caption->parent() != group) return;
  // The buttons and the tips move down only when they are not down already.
  const float drop = canvas.isDown ? 0.0f : canvas.moveOffset;
  // Half the height above the anchored point, which holds for a centred pivot; the caption's scale
  // is not read.
  const float captionTop = caption->anchoredPosition().y + caption->sizeDelta().y * 0.5f;
  // This start value makes the last line give back the group's present y, so without tips, buttons
  // or praise the panel stays where it is.
  float above = group->anchoredPosition().y + captionTop + kGap;
  if (ui::RectTransform* tips = rectOf(canvas.textGameTipsText)) above = bottomOf(*tips) - drop;
  above = LowestEdge(canvas.buttons, drop, above);
  if (ui::RectTransform* praise = rectOf(canvas.imageUnbelievable))
    above = std::min(above, bottomOf(*praise));
  // With the lowest edge at -545 and a caption at y 0 that is 80 high, captionTop is 40 and the
  // group goes to -625; the caption's top is then at -585, kGap under the words.
  group->setAnchoredPosition({group->anchoredPosition().x, above - kGap - captionTop});
}

void CanvasGameText::onEnable() {
  // A second enable would subscribe the handlers again, and one tap would then run them twice.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  // The handlers hold a handle and test it, so a click that comes after this component is gone
  // does nothing.
  engine::Handle<CanvasGameText> self(this);
  if (ui::Button* next = buttonOf(buttonNext)) {
    next->onClick.subscribe([self] {
      if (!self) return;
      // The sound belongs to the tap and not to PressButtonNext, which PressButtonCollect also
      // calls.
      slot_links::playSoundClick();
      self->PressButtonNext();
    });
  }
  if (ui::Button* collect = buttonOf(buttonCollect)) {
    collect->onClick.subscribe([self] {
      if (self) self->OnClickButtonCollect();
    });
  }
  if (ui::Button* reward = buttonOf(buttonReward)) {
    reward->onClick.subscribe([self] {
      if (self) self->OnClickButtonReward();
    });
  }
  HideNext();
}

void CanvasGameText::ShowNext(int level) {
  leaving_ = false;
  chestShown_ = false;
  chestPaid_ = false;
  isFinishReward = false;
  collectGold = 25;
  levelNow = level;
  // Bounded by both lists, as they are separate vectors. Letter j of a word goes to slot j, and
  // this has to come before TextMoveDown, which empties the rows.
  for (std::size_t i = 0; i < images.size() && i < completes.size(); ++i) {
    for (std::size_t j = 0; j < images[i].size(); ++j)
      images[i][j]->SetTextComplete(core::utf8::substring(completes[i], j, 1));
  }
  caption(textNext, std::to_string(level));
  caption(textLevelComplete, std::to_string(level));
  // From the last level on there is no next one, so UpLevelButtonNext will write "Return" in place
  // of a number.
  isReturn = level >= slot_links::levelCount();
  if (isLevelUp) {
    slot_links::progressSetAmount(imageProgress2.get(), level);
    // Progress counts in tens, and a full ten must not read as zero: level 23 shows "3/10", level
    // 20 shows "10/10".
    setText(textProgress, level % 10 == 0 ? std::string("10/10") : std::to_string(level % 10) + "/10");
  }
  invoke("ShowTextLevelComplete", 0.5f, &CanvasGameText::ShowTextLevelComplete);
  // Must run before TextMoveDown: Place reads isDown to know whether the words still have
  // moveOffset to go, and it measures the tips from where they stand now.
  LevelCompletePlace::Place(*this);
  TextMoveDown();
  if (shell::GameObjectGift* gift = giftOf(gameObjectGift)) gift->PlayInit();
}

void CanvasGameText::ShowTextLevelComplete() {
  slot_links::popIn(textLevelComplete.get());
  // Without a level-up, or with everything complete, the bar is skipped, and with it the chest
  // that Progress would start.
  if (!isLevelUp || slot_links::isAllComplete()) {
    invoke("ShowButtonNext", 0.5f, &CanvasGameText::ShowButtonNext);
  } else {
    invoke("ShowProgress", 0.5f, &CanvasGameText::ShowProgress);
  }
}

void CanvasGameText::ShowProgress() {
  tint(imageProgress1, slot_links::blockSelectColor());
  slot_links::display(imageProgress1.get());
  slot_links::popIn(imageProgress2.get());
  slot_links::popIn(textProgress.get());
  // Both calls have the same delay, and Progress is queued first because on a tenth level it
  // cancels ShowButtonNext, which works only while that call is still pending.
  invoke("Progress", 0.5f, &CanvasGameText::Progress);
  invoke("ShowButtonNext", 0.5f, &CanvasGameText::ShowButtonNext);
}

void CanvasGameText::Progress() {
  slot_links::playWinProgressBar();
  slot_links::progressSetTarget(imageProgress2.get(), levelNow);
  // Level 20 brings the chest after 0.5 seconds and the collect button after 2.5, while level 23
  // keeps the pending Next button.
  if (levelNow % 10 == 0) {
    invoke("PlayGiftAnimation", 0.5f, &CanvasGameText::PlayGiftAnimation);
    cancelInvoke("ShowButtonNext");
    invoke("ShowButtonCollect", 2.5f, &CanvasGameText::ShowButtonCollect);
  }
}

void CanvasGameText::ShowButtonNext() {
  slot_links::display(buttonNext.get());
  if (ButtonNext* next = buttonNext ? buttonNext->getComponent<ButtonNext>() : nullptr) next->Display();
  slot_links::display(textNext.get());
  setInteractable(buttonNext, false);
}

void CanvasGameText::PlayGiftAnimation() {
  slot_links::disappear(imageProgress1.get());
  slot_links::popOut(imageProgress2.get());
  slot_links::popOut(textProgress.get());
  slot_links::display(gameObjectGift.get());
  if (shell::GameObjectGift* gift = giftOf(gameObjectGift)) gift->Play();
  // From here FinishReward accepts a video reward, about two seconds before the collect button
  // appears.
  chestShown_ = true;
}

void CanvasGameText::ShowButtonCollect() {
  // The values 1 and 2 put the interstitial before the collect button; EnterNext handles 4.
  if (services::GameConfig::interad_delay == 1 || services::GameConfig::interad_delay == 2) {
    slot_links::showInterstitial();
    core::Log::error("<Admob InterDelay> delay ad before next : 1 2");
  }
  setInteractable(buttonCollect, true);
  slot_links::popIn(buttonCollect.get());
  slot_links::display(textCollect.get());
  if (ui::RectTransform* rect = buttonCollect ? ui::RectTransform::of(buttonCollect.get()) : nullptr)
    rect->setAnchoredPosition3D({0.0f, -124.0f, 0.0f});
}

void CanvasGameText::OnClickButtonCollect() {
  // One payout per panel: the collect tap and a video reward each pay only while nothing is paid.
  if (chestPaid_ || leaving_) return;
  chestPaid_ = true;
  setInteractable(buttonCollect, false);
  setInteractable(buttonReward, false);
  collectGold = 25;
  PlayAnimationBonusWords();
  invoke("PressButtonCollect", 1.0f, &CanvasGameText::PressButtonCollect);
}

// Pays nothing itself: the payout waits for FinishReward, and the button is disabled at once so
// that the video is not requested again meanwhile.
void CanvasGameText::OnClickButtonReward() {
  slot_links::showRewardVideo();
  DisableButtonReward();
}

void CanvasGameText::DisableButtonReward() {
  setInteractable(buttonReward, false);
  const core::Color grey(0.75f, 0.75f, 0.75f, 1.0f);
  for (const auto& object : {buttonReward, textReward, imageVedio}) tint(object, grey);
}

void CanvasGameText::EnableButtonReward() {
  for (const auto& object : {buttonReward, textReward, imageVedio}) tint(object, core::Color::white());
}

void CanvasGameText::FinishReward() {
  // A reward that arrives when no chest waits for it (paid, or the panel already left) would pay
  // twice or leave a level in play: it is dropped.
  if (!chestShown_ || chestPaid_ || leaving_) {
    core::Log::warning("[CanvasGameText]video reward with no unpaid chest; ignored");
    return;
  }
  // Only marks the reward; the next update pays it.
  isFinishReward = true;
}

void CanvasGameText::update() {
  if (!isFinishReward) return;
  // Cleared before the check, so one reward is handled once even if it is then refused.
  isFinishReward = false;
  // Checked again because a collect tap or a leave can come between FinishReward and this update.
  if (chestPaid_ || leaving_) return;
  chestPaid_ = true;
  setInteractable(buttonCollect, false);
  // The video pays double the 25 of a plain collect. The amount must be set before
  // PlayAnimationBonusWords, which reads it.
  collectGold = 50;
  PlayAnimationBonusWords();
  invoke("PressButtonCollect", 1.0f, &CanvasGameText::PressButtonCollect);
}

void CanvasGameText::PlayAnimationBonusWords() {
  // The burst credits its coins as they land; without its template the coins are credited at once,
  // so that none is lost.
  // The chest pays through its own guard, so a collect tap and a late video reward cannot both pay.
  if (shell::GameObjectGift* gift = giftOf(gameObjectGift)) {
    gift->Pay(collectGold);
  } else if (shell::CoinSpawner* burst = shell::CoinSpawner::Create(transform()->position())) {
    burst->SetGold(collectGold).Play();
  } else {
    slot_links::creditCoins(collectGold);
  }
  if (shell::GameObjectGift* gift = giftOf(gameObjectGift)) gift->PlayBonus();
  slot_links::playCollectCoin();
}

void CanvasGameText::PressButtonCollect() {
  slot_links::popOut(buttonCollect.get());
  slot_links::disappear(textCollect.get());
  slot_links::popOut(buttonReward.get());
  slot_links::disappear(textReward.get());
  // If the panel was already left during the one-second wait, this call returns at once on
  // leaving_.
  PressButtonNext();
}

void CanvasGameText::PressButtonNext() {
  // Leaving twice would stop and enter the next level twice.
  if (leaving_) return;
  leaving_ = true;
  // Otherwise a pending step could bring a button or the chest back onto a panel that is being
  // hidden.
  for (const char* step : kPanelSteps) cancelInvoke(step);
  setInteractable(buttonNext, false);
  slot_links::gameStop();
  HideNext();
  slot_links::stopParticle();
  invoke("EnterNext", 0.1f, &CanvasGameText::EnterNext);
}

bool CanvasGameText::GetButtonNextInteractable() const {
  // ButtonNext's own answer takes precedence; the plain button is asked only without that
  // component, and no button at all counts as not interactable.
  if (ButtonNext* next = buttonNext ? buttonNext->getComponent<ButtonNext>() : nullptr)
    return next->GetInteractable();
  const ui::Button* b = buttonOf(buttonNext);
  return b && b->interactable();
}

void CanvasGameText::HideNext() {
  slot_links::disappear(imageProgress1.get());
  slot_links::popOut(imageProgress2.get());
  if (buttonNext) {
    // Read before the button disappears and written back after, so that hiding does not change
    // whether it can be pressed.
    const bool interactable = GetButtonNextInteractable();
    slot_links::disappear(buttonNext.get());
    setInteractable(buttonNext, interactable);
    if (auto* next = buttonNext->getComponent<ButtonNext>()) next->Disappear();
  }
  slot_links::disappear(textNext.get());
  slot_links::popOut(textLevelComplete.get());
  slot_links::popOut(textProgress.get());
  if (shell::ImageLanguageAnimationNew* banner = shell::ImageLanguageAnimationNew::Instance) banner->Hide();
  slot_links::disappear(gameObjectGift.get());
  if (shell::GameObjectGift* gift = giftOf(gameObjectGift)) gift->StopParticleSystems();
  // Also queued by the first onEnable, where it does nothing because isDown is still false.
  invoke("TextMoveUp", 1.0f, &CanvasGameText::TextMoveUp);
}

void CanvasGameText::TextMoveDown() {
  // A second move would put the words at twice moveOffset, 600 instead of 300, and one TextMoveUp
  // would not bring them back.
  if (isDown) return;
  for (auto& slots : images) {
    for (ImageComplete* slot : slots) slot->DestroyCompelete();
    // The pointers go together with the destroyed slots, but the rows stay, so display indices
    // remain valid.
    slots.clear();
  }
  slot_links::moveBy(textGameTipsText.get(), -moveOffset);
  for (ButtonComplete* button : buttons) slot_links::moveBy(button->gameObject(), -moveOffset);
  isDown = true;
  if (shell::ImageLanguageAnimationNew* banner = shell::ImageLanguageAnimationNew::Instance) banner->Show();
}

void CanvasGameText::TextMoveUp() {
  if (!isDown) return;
  slot_links::moveBy(textGameTipsText.get(), moveOffset);
  for (ButtonComplete* button : buttons) slot_links::moveBy(button->gameObject(), moveOffset);
  isDown = false;
}

void CanvasGameText::EnterNext() {
  slot_links::gameNext();
  if (services::GameConfig::interad_delay == 4) {
    slot_links::showInterstitial();
    core::Log::error("<Admob InterDelay> delay ad after next : 4");
  }
}

void CanvasGameText::UpLevelButtonNext() {
  slot_links::playLevelIncrement();
  if (ButtonNext* next = buttonNext ? buttonNext->getComponent<ButtonNext>() : nullptr) next->PlayAnimation();
  // After level 7 the caption changes to 8; after the last level it becomes the localized
  // "Return".
  if (isReturn) {
    setText(textNext, shell::LocalizationManager::Instance().GetText("Return"));
  } else {
    caption(textNext, std::to_string(levelNow + 1));
  }
}

}  // namespace tessalo::puzzle
