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

  void SetText(const std::string& s);
  void Show();
  void Hide();
  void PlayAnimationVibration();
  void PlayAnimationShake();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  tween::EffectSlot fade_;
  unsigned long long clearToken_ = 0;
};

}  // namespace tessalo::puzzle
