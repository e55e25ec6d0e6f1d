// A line in the world (a rope, a trail): a strip through two or more points, drawn through the main
// camera in the 2D order with the world sprites.
#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/render/draw_context.hpp"
#include "platform/render/frame.hpp"

namespace tessalo::render {

// The strip is `startWidth` wide at the first point and `endWidth` at the last (world units, blended by
// the length along it), coloured from `startColor` to `endColor`. Points are world points, or with
// `useWorldSpace` off points of the object's own space. Fewer than two points, or a disabled renderer,
// draw nothing.
class LineRenderer final : public engine::Component {
 public:
  LineRenderer();
  ~LineRenderer() override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops the last ones.
  void setPositionCount(int count);
  core::Vector3 position(int index) const;
  void setPosition(int index, core::Vector3 point);
  void setPositions(std::vector<core::Vector3> points) { positions_ = std::move(points); }
  const std::vector<core::Vector3>& positions() const { return positions_; }

  void setWidth(float width) { startWidth = endWidth = width; }
  void setColor(core::Color color) { startColor = endColor = color; }

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  core::Color startColor = core::Color::white();
  core::Color endColor = core::Color::white();
  int sortingLayer = 0;
  int sortingOrder = 0;

  // The strip's triangles in the frame, through `toScreen` (world points to screen pixels, top-left).
  void populate(DrawContext& context) const;

  // The drawable ones (enabled, active, not being destroyed), in creation order.
  static std::vector<LineRenderer*> all();

 protected:
  void onDestroy() override;

 private:
  std::vector<core::Vector3> positions_;
};

}  // namespace tessalo::render

namespace tessalo::render::detail {
// The pass that draws every line renderer; the frame places it in World2D after the sprites' pass.
FramePass& linePass();
}  // namespace tessalo::render::detail
