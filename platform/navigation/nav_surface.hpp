// The walkable ground of a scene: a navigation mesh baked from a floor and the obstacles standing on
// it, and the paths across it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/physics3d/collider.hpp"

namespace tessalo::navigation {

namespace detail {
struct NavData;
}

struct NavBakeSettings final {
  float cellSize = 0.2f;     // the grid the ground is sampled on, across
  float cellHeight = 0.1f;   // and up
  float agentRadius = 0.5f;  // obstacles are widened by this much, so a centre on the mesh never scrapes one
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
};

// Put one on the scene's floor object and bake it once the obstacles stand. Agents walk on the
// surface enabled last. The mesh holds what was baked: obstacles moved later are not seen.
class NavSurface final : public engine::Component {
 public:
  NavSurface();
  ~NavSurface() override;

  NavBakeSettings settings;

  // The ground is the top face of `floor` (world bounds); each obstacle takes its footprint out of
  // it, widened by the agent radius, from below the ground to its top. False (logged) when nothing
  // walkable is left or the library refuses; the old mesh is then gone.
  bool bake(const physics3d::Bounds& floor, const std::vector<physics3d::Bounds>& obstacles);
  // The same from colliders where they stand now (their world bounds: a turned box takes out the box
  // around it).
  bool bakeFromColliders(const physics3d::Collider& floor, const std::vector<const physics3d::Collider*>& obstacles);
  bool baked() const { return data_ != nullptr; }
  int polygonCount() const;

  // The corners of the shortest way from `from` to `to`, the last one the reachable point nearest
  // `to` (the first corner is not `from` itself). Empty when `from` is off the mesh (beyond `reach`).
  std::vector<core::Vector3> findPath(core::Vector3 from, core::Vector3 to, float reach = 2.0f) const;
  // The point of the mesh nearest `p`, searched within `reach` across and twice that up and down.
  std::optional<core::Vector3> nearestPoint(core::Vector3 p, float reach = 2.0f) const;

  // The surface enabled last; null when none is.
  static NavSurface* current();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::unique_ptr<detail::NavData> data_;
};

}  // namespace tessalo::navigation
