// Finding texts on screen and the elements that take taps on them.
#include "platform/ui/ui_query.hpp"

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

bool onScreen(Vector2 topLeftPoint, const std::optional<render::ClipRect>& clip) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (topLeftPoint.x < 0 || topLeftPoint.y < 0 || topLeftPoint.x > w || topLeftPoint.y > h) return false;
  if (!clip) return true;
  return topLeftPoint.x >= static_cast<float>(clip->x) && topLeftPoint.y >= static_cast<float>(clip->y) &&
         topLeftPoint.x <= static_cast<float>(clip->x + clip->width) &&
         topLeftPoint.y <= static_cast<float>(clip->y + clip->height);
}

Vector2 centreOnScreen(engine::GameObject* o, Canvas& canvas) {
  const RectTransform* rt = RectTransform::of(o);
  core::Vector3 c = o->transform()->position();
  if (rt) {
    const auto corners = rt->worldCorners();
    c = (corners[0] + corners[2]) * 0.5f;
  }
  return canvas.worldToScreen(c);
}

bool takesTaps(engine::GameObject* o) {
  if (auto* s = o->getComponent<Selectable>(); s && s->isActiveAndEnabled()) return s->isInteractable();
  return true;
}

}  // namespace

std::optional<TextTarget> findTapTarget(std::string_view wanted) {
  wanted = trim(wanted);
  const auto layers = collectLayers();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
      auto* text = dynamic_cast<Text*>(e->graphic);
      if (!text || e->alpha <= 0.0f || text->drawColor().a <= 0.0f || trim(text->text()) != wanted) continue;
      engine::GameObject* element = nullptr;
      if (!findHandler(text->gameObject(), PointerEvent::Click, &element) || !element) {
        findHandler(text->gameObject(), PointerEvent::Down, &element);
      }
      if (!element || !e->groupInteractable || !takesTaps(element)) continue;
      const Vector2 screen = centreOnScreen(element, *e->canvas);
      if (!onScreen(flipY(screen), std::nullopt)) continue;
      // Only an element that a tap at its centre would reach counts.
      const auto hits = EventSystem::raycastAll(screen);
      if (hits.empty()) continue;
      engine::GameObject* reached = nullptr;
      if (!findHandler(hits.front().graphic->gameObject(), PointerEvent::Click, &reached) || !reached) {
        findHandler(hits.front().graphic->gameObject(), PointerEvent::Down, &reached);
      }
      if (reached != element) continue;
      TextTarget t;
      t.text = text;
      t.element = element;
      t.screenCentre = screen;
      input::Input& in = input::Input::instance();
      in.setScreenSize(engine::Screen::width(), engine::Screen::height());
      t.referenceCentre = in.screenToReference(screen);
      return t;
    }
  }
  return std::nullopt;
}

bool isTextShown(std::string_view wanted) {
  wanted = trim(wanted);
  for (const UiLayer& layer : collectLayers()) {
    for (const UiElement& e : layer.elements) {
      auto* text = dynamic_cast<Text*>(e.graphic);
      if (!text || e.alpha <= 0.0f || text->drawColor().a <= 0.0f || trim(text->text()) != wanted) continue;
      const Vector2 centre = flipY(centreOnScreen(text->gameObject(), *e.canvas));
      if (onScreen(centre, e.clip)) return true;
    }
  }
  return false;
}

}  // namespace tessalo::ui
