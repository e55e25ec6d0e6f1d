// UI tweens through weak handles.
#include "platform/tween/ui_tweens.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::tween {

namespace {

// Starts tweens on UI elements, each described by a getter and setter for one property. The public
// functions all pass through this helper, which logs a null element under the given name and
// returns an empty Tween. Otherwise componentTween builds the node, starts it and binds it to the
// element. T is deduced from `end`, so its type has to suit both lambdas, which receive a live
// reference and need no null check.
template <class Target, class T, class Get, class Set>
Tween make(Target* target, const char* what, T end, float duration, Get get, Set set) {
  if (!target) {
    core::Log::error(std::string("[Tween]") + what + " was given no element; nothing changes");
    return {};
  }
  return detail::componentTween(target, end, duration, get, set);
}

}  // namespace

Tween fade(ui::CanvasGroup* group, float endAlpha, float duration) {
  return make(
      group, "fade", endAlpha, duration, [](ui::CanvasGroup& g) { return g.alpha; },
      [](ui::CanvasGroup& g, float a) { g.alpha = a; });
}

Tween fade(ui::Graphic* graphic, float endAlpha, float duration) {
  // The alpha goes into the colour as it is at that moment, so other changes to red, green and
  // blue survive. A color() tween writes alpha too: if both run, the later write in a frame stays.
  return make(
      graphic, "fade", endAlpha, duration, [](ui::Graphic& g) { return g.color().a; },
      [](ui::Graphic& g, float a) { g.setColor(g.color().withAlpha(a)); });
}

Tween color(ui::Graphic* graphic, core::Color end, float duration) {
  return make(
      graphic, "color", end, duration, [](ui::Graphic& g) { return g.color(); },
      [](ui::Graphic& g, core::Color c) { g.setColor(c); });
}

Tween fillAmount(ui::Image* image, float end, float duration) {
  return make(
      image, "fillAmount", end, duration, [](ui::Image& i) { return i.fillAmount(); },
      [](ui::Image& i, float f) { i.setFillAmount(f); });
}

Tween moveAnchored(ui::RectTransform* rect, core::Vector2 end, float duration) {
  return make(
      rect, "moveAnchored", end, duration, [](ui::RectTransform& r) { return r.anchoredPosition(); },
      [](ui::RectTransform& r, core::Vector2 p) { r.setAnchoredPosition(p); });
}

}  // namespace tessalo::tween
