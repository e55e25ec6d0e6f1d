// A scroll view: content dragged inside a viewport, kept within its bounds, with simple inertia.
#pragma once

#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::ui {

class RectTransform;

// The content may not be dragged past the viewport's edges (clamped): a content shorter than the
// viewport stays at its start. After a release the content keeps its speed and slows by
// decelerationRate per second until it stops or meets an edge.
class ScrollRect final : public engine::Component, public PointerHandler {
 public:
  ScrollRect();
  ~ScrollRect() override;

  engine::Handle<RectTransform> content;
  // The visible area; the object's own rectangle when unset.
  engine::Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;

  core::Vector2 velocity() const { return velocity_; }
  void setVelocity(core::Vector2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // 0 at the bottom (or left), 1 at the top (or right).
  float verticalNormalizedPosition();
  void setVerticalNormalizedPosition(float t);
  core::Event<core::Vector2> onValueChanged;

  unsigned pointerEvents() const override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;

  // Moves the content by a distance in canvas units, within the bounds.
  void scrollBy(core::Vector2 delta);

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  RectTransform* view() const;
  // How far the content may still move along each axis, as [min, max] of its anchored position.
  void limits(core::Vector2& lo, core::Vector2& hi);
  float canvasUnitsPerPixel() const;

  core::Vector2 velocity_;
  bool dragging_ = false;
  core::Vector2 dragDelta_;
};

}  // namespace tessalo::ui
