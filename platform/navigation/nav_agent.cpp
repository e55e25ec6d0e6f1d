// The agent's walk: a new way only when the destination has moved, then so far along it per frame.
#include "platform/navigation/nav_agent.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/navigation/nav_surface.hpp"

namespace tessalo::navigation {

namespace {

// A destination that moved less than this keeps the way planned (a chased target moves each frame).
constexpr float kReplanDistance = 0.05f;

float flatDistance(core::Vector3 a, core::Vector3 b) {
  // Height is left out, so walking distances match on slopes and a vertical gap alone counts as no
  // distance.
  return std::hypot(a.x - b.x, a.z - b.z);
}

std::vector<NavAgent*>& enabledAgents() {
  // Built at first use and shared by all agents. It holds plain pointers, so an agent must take
  // itself out before it dies.
  static std::vector<NavAgent*> agents;
  return agents;
}

}  // namespace

NavAgent::NavAgent() = default;

NavAgent::~NavAgent() {
  std::erase(enabledAgents(), this);
}

void NavAgent::onEnable() {
  // Erasing first keeps a repeated enable from listing the agent twice, which would double its
  // push in standApart().
  std::erase(enabledAgents(), this);
  enabledAgents().push_back(this);
}

core::Vector3 NavAgent::feet() const {
  core::Vector3 p = transform()->position();
  p.y -= baseOffset;
  return p;
}

bool NavAgent::setDestination(core::Vector3 target) {
  if (!isActiveAndEnabled()) {
    core::Log::error("navigation", "setDestination on an agent that is not enabled: " + name());
    return false;
  }
  destination_ = target;
  // Measured from the target last planned for, not the last one asked for, so small moves add up:
  // two steps of 0.03 make 0.06 and plan anew. An empty way is planned again however near the
  // target is.
  if (!corners_.empty() && (target - planned_).length() < kReplanDistance) return true;
  NavSurface* surface = NavSurface::current();
  corners_ = surface ? surface->findPath(feet(), target) : std::vector<core::Vector3>{};
  planned_ = target;
  return !corners_.empty();
}

float NavAgent::remainingDistance() const {
  if (corners_.empty()) return 0.0f;
  float d = flatDistance(feet(), corners_.front());
  for (std::size_t i = 1; i < corners_.size(); ++i) d += flatDistance(corners_[i - 1], corners_[i]);
  return d;
}

bool NavAgent::warp(core::Vector3 position) {
  NavSurface* surface = NavSurface::current();
  const auto onMesh = surface ? surface->nearestPoint(position) : std::nullopt;
  if (!onMesh) return false;
  transform()->setPosition({onMesh->x, onMesh->y + baseOffset, onMesh->z});
  // With no corners left, the next setDestination() plans from the new place even for the same
  // target.
  corners_.clear();
  velocity_ = {};
  return true;
}

void NavAgent::onDisable() {
  std::erase(enabledAgents(), this);
  corners_.clear();
  velocity_ = {};
}

void NavAgent::standApart() {
  core::Vector3 at = feet();
  core::Vector3 push{};
  for (const NavAgent* other : enabledAgents()) {
    if (other == this || !other->avoidOthers) continue;
    const core::Vector3 there = other->feet();
    const float want = radius + other->radius;
    const float dx = at.x - there.x, dz = at.z - there.z;
    // A cheap box test that spares the square root for agents far away.
    if (std::fabs(dx) >= want || std::fabs(dz) >= want) continue;
    const float d = std::hypot(dx, dz);
    if (d >= want) continue;
    // Dividing by so small a distance would give no usable direction.
    if (d < 1e-4f) {
      // On the same spot: the later made steps aside along x, the other way from the earlier.
      push.x += (instanceId() > other->instanceId() ? 0.5f : -0.5f) * want;
      continue;
    }
    push += core::Vector3{dx / d, 0.0f, dz / d} * ((want - d) * 0.5f);
  }
  // Opposite pushes can cancel out; a step this small is not worth a mesh query.
  if (push.sqrLength() < 1e-8f) return;
  NavSurface* surface = NavSurface::current();
  // Snapping to the mesh keeps a push from shoving the agent through a wall's cut-out or off the
  // floor's edge.
  const auto onMesh = surface ? surface->nearestPoint(at + push, radius) : std::nullopt;
  if (!onMesh) return;
  transform()->setPosition({onMesh->x, onMesh->y + baseOffset, onMesh->z});
}

void NavAgent::update() {
  // Cleared first, so a frame without time, a way or a budget reports no velocity.
  velocity_ = {};
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  walk(dt);
  // After the walk, so that the frame ends with the crowd apart.
  if (avoidOthers) standApart();
}

void NavAgent::walk(float dt) {
  if (corners_.empty() || isStopped) return;
  // Never walks past the stopping distance: at speed 3.5 and 0.02 s the step is 0.07, but with
  // 1.05 left and a stopping distance of 1 it is 0.05.
  float budget = std::min(speed * dt, remainingDistance() - stoppingDistance);
  if (budget <= 0.0f) return;
  core::Vector3 at = feet();
  const core::Vector3 from = at;
  while (budget > 0.0f && !corners_.empty()) {
    const core::Vector3 next = corners_.front();
    const float leg = flatDistance(at, next);
    // One frame may pass several short corners. A leg of zero length ends here too, so the
    // division below never sees zero.
    if (leg <= budget) {
      at = next;
      budget -= leg;
      // The last corner stays: it is where the agent stands until a new way is planned.
      if (corners_.size() == 1) break;
      corners_.erase(corners_.begin());
    } else {
      const float t = budget / leg;
      at = {at.x + (next.x - at.x) * t, at.y + (next.y - at.y) * t, at.z + (next.z - at.z) * t};
      budget = 0.0f;
    }
  }
  velocity_ = (at - from) * (1.0f / dt);
  transform()->setPosition({at.x, at.y + baseOffset, at.z});
  const core::Vector3 flat{velocity_.x, 0.0f, velocity_.z};
  // A purely vertical move has no heading to turn to.
  if (flat.length() > 1e-4f) {
    const core::Quaternion want = core::Quaternion::lookRotation(flat.normalized());
    const core::Quaternion now = transform()->rotation();
    const float angle = core::Quaternion::angle(now, want);
    // The share of the turn this frame allows: 540 degrees per second over 0.02 s is 10.8 degrees,
    // so a turn of 90 gets t = 0.12. A tiny angle snaps, which also avoids dividing by zero.
    const float t = angle <= 1e-3f ? 1.0f : std::min(1.0f, angularSpeed * dt / angle);
    transform()->setRotation(core::Quaternion::slerp(now, want, t));
  }
}

}  // namespace tessalo::navigation
