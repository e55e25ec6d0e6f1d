// BlackBackground: the dimming layer under the pop-ups, which fades in and destroys itself on fading out.
#pragma once

#include <functional>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

class BlackBackground final : public engine::Component {
 public:
  engine::Handle<ui::RectTransform> rect;
  engine::Handle<ui::Canvas> canvas;
  engine::Handle<ui::CanvasGroup> group;
  engine::Handle<ui::Image> imageBlack;
  float duration = 0.25f;
  std::function<void()> onClick;

  // Duration 0.25 s, alpha 0; finds the parts on its object that the template did not set.
  void Init();
  BlackBackground* SetSize(float x, float y);
  BlackBackground* SetDuration(float t);
  // The image colour's alpha.
  BlackBackground* SetAlpha(float a);
  BlackBackground* SetSortingOrder(int n);
  BlackBackground* SetOnClick(std::function<void()> action);
  // Not interactable, blocks input, fades to 1; interactable at the end.
  void Show();
  // Fades to 0, then destroys the layer's object. A Show before the end keeps the layer.
  void Hide();
  void OnClickBackground();
  bool IsHiding() const { return hiding_; }

 private:
  void stopTweens();
  bool hiding_ = false;
};

}  // namespace tessalo::shell
