// The selection display: a panel with the letters of the current selection and a clear button.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/tween/effect_slot.hpp"

namespace tessalo::ui {
class Animation;
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ImageSelect final : public engine::Component {
 public:
  engine::Handle<ui::Animation> imageAnimation;  // clips "Vibration" and "Shake"
  engine::Handle<ui::RectTransform> rect;
  engine::Handle<ui::Text> text;
  engine::Handle<ui::Button> buttonClear;
  engine::Handle<ui::CanvasGroup> group;

  // The pill is at least as wide as built; a longer selection widens it (the text on its left, the
  // clear button at its right end) up to the width of the screen, and beyond that the text shrinks.
  static constexpr float kTextLeft = 20.0f;    // the pill's left end to the text
  static constexpr float kTextInset = 110.0f;  // pill width less the text's width
  static constexpr float kClearInset = 44.0f;  // from the pill's right end to the clear button's centre
  static constexpr float kScreenWidth = 1040.0f;

  void SetText(const std::string& s);
  void Show();
  void Hide();
  void PlayAnimationVibration();
  void PlayAnimationShake();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void fitToText();

  tween::EffectSlot fade_;
  float minWidth_ = 0.0f;
  unsigned long long clearToken_ = 0;
};

}  // namespace tessalo::puzzle
