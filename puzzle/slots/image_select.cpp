// The selection display.
#include "puzzle/slots/image_select.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/slot_links.hpp"

namespace tessalo::puzzle {

// Shows the letters being selected in a bubble that grows with its text, fades in and out and can
// vibrate or shake. References the scene leaves empty are taken from this object, and the clear
// button's subscription is kept so that onDestroy can remove it.
void ImageSelect::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
  if (!group) group = getComponent<ui::CanvasGroup>();
  if (!imageAnimation) imageAnimation = getComponent<ui::Animation>();
  if (buttonClear) clearToken_ = buttonClear->onClick.subscribe([] { slot_links::clearSelectBubble(); });
}

void ImageSelect::onDestroy() {
  fade_.stop();
  if (buttonClear && clearToken_) buttonClear->onClick.unsubscribe(clearToken_);
}

void ImageSelect::SetText(const std::string& s) {
  if (!text) return;
  text->setText(s);
  fitToText();
}

void ImageSelect::fitToText() {
  if (!rect) return;
  // Taken once, from the first width; reading it again later would make each long word the new
  // minimum.
  if (minWidth_ <= 0.0f) minWidth_ = rect->sizeDelta().x;
  const float scale = std::abs(rect->localScale().x);
  // The screen width is converted to the bubble's own units: at scale 0.5 it may be twice
  // kScreenWidth. The max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const float widest = scale > 0.0f ? std::max(minWidth_, kScreenWidth / scale) : minWidth_;
  const float wanted = std::clamp(text->preferredWidth() + kTextInset, minWidth_, widest);
  rect->setSizeDelta({wanted, rect->sizeDelta().y});
  if (ui::RectTransform* label = ui::RectTransform::of(text.get())) {
    const float width = wanted - kTextInset;
    label->setSizeDelta({width, label->sizeDelta().y});
    // Puts the label's left edge kTextLeft inside the bubble's left edge, given centred pivots.
    label->setAnchoredPosition({-wanted / 2.0f + kTextLeft + width / 2.0f, label->anchoredPosition().y});
  }
  if (ui::RectTransform* clear = buttonClear ? ui::RectTransform::of(buttonClear.get()) : nullptr) {
    clear->setAnchoredPosition({wanted / 2.0f - kClearInset, clear->anchoredPosition().y});
  }
}

void ImageSelect::Show() {
  if (!group) return;
  // Show and Hide share fade_, the one handle that onDestroy stops.
  fade_.start(tween::fade(group.get(), 1.0f, 0.15f).setEase(tween::Ease::InOutSine));
}

void ImageSelect::Hide() {
  if (!group) return;
  fade_.start(tween::fade(group.get(), 0.0f, 0.15f).setEase(tween::Ease::InOutSine));
}

void ImageSelect::PlayAnimationVibration() {
  if (!imageAnimation) return;
  // Stopped first so that a repeated call starts the clip afresh.
  imageAnimation->stop();
  imageAnimation->play("Vibration");
}

void ImageSelect::PlayAnimationShake() {
  if (!imageAnimation) return;
  imageAnimation->stop();
  imageAnimation->play("Shake");
}

}  // namespace tessalo::puzzle
