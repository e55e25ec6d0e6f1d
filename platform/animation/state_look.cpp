// Poses eased in, swings on the state's own clock, flashes faded linearly back to each mesh's colour.
#include "platform/animation/state_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/animator.hpp"

namespace tessalo::animation {

namespace {

constexpr float kTwoPi = 6.2831853f;

core::Vector3 approach(core::Vector3 now, core::Vector3 want, float dt, float blend) {
  // A blend of zero or less jumps straight to the target and avoids the division. Otherwise each
  // frame closes dt / blend of the gap that is left: with dt 0.03 and blend 0.12 a gap of 1
  // becomes 0.75, then 0.5625. The cap at 1 stops a long frame from overshooting.
  if (blend <= 0.0f) return want;
  return core::Vector3::lerp(now, want, std::min(1.0f, dt / blend));
}

core::Color mix(core::Color a, core::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void StateLook::setPose(const std::string& state, StatePose pose) {
  poses_[state] = pose;
}

void StateLook::collectRenderers() {
  // Rest colours are taken once, before the first flash; reading them again in mid-flash would
  // make the flash colour permanent.
  if (!tinted_.empty() || part == nullptr) return;
  for (render::MeshRenderer* r : part->gameObject()->getComponentsInChildren<render::MeshRenderer>()) {
    // Materials are shared between models: a flash must tint this model's meshes only.
    r->material = std::make_shared<render::Material>(*r->material);
    tinted_.push_back({r, r->material->color});
  }
}

void StateLook::start() {
  if (animator == nullptr) animator = getComponent<ui::Animator>();
  if (part == nullptr && transform()->childCount() > 0) part = transform()->child(0);
  if (part != nullptr) {
    restPosition_ = part->localPosition();
    restEuler_ = part->localEulerAngles();
    rested_ = true;
  }
}

void StateLook::flash(core::Color color, float seconds) {
  collectRenderers();
  flashColor_ = color;
  // The floor of a millisecond keeps lateUpdate from dividing by a zero length.
  flashLeft_ = flashLength_ = std::max(seconds, 1e-3f);
}

core::Color StateLook::shownColor() const {
  return tinted_.empty() ? core::Color::white() : tinted_.front().renderer->material->color;
}

void StateLook::lateUpdate() {
  if (!rested_) return;
  const float dt = engine::Time::deltaTime();
  const std::string state = animator ? animator->currentState() : std::string();
  const auto it = poses_.find(state);
  const StatePose rest{};
  const StatePose& pose = it == poses_.end() ? rest : it->second;
  // Only a change of name counts as entering, so a state that restarts itself keeps its clock and
  // does not flash again.
  if (state != shown_) {
    shown_ = state;
    stateTime_ = 0.0f;
    if (pose.flash) {
      flash(*pose.flash, pose.flashTime);
      flashFresh_ = true;  // shown in full on the state's first frame
    }
  } else {
    stateTime_ += dt;
  }
  // The eased values carry over between states, so a new pose starts from where the part is now.
  offsetNow_ = approach(offsetNow_, pose.offset, dt, pose.blend);
  turnNow_ = approach(turnNow_, pose.turn, dt, pose.blend);
  // With a cycle of 1, a time of 0.25 is a quarter turn and the swing peaks; the bob's absolute
  // sine peaks again at 0.75. A cycle of zero or less stills both.
  const float phase = pose.cycle > 0.0f ? kTwoPi * stateTime_ / pose.cycle : 0.0f;
  const core::Vector3 swing = pose.swing * std::sin(phase);
  const core::Vector3 bob = pose.bob * std::fabs(std::sin(phase));
  part->setLocalPosition(restPosition_ + offsetNow_ + bob);
  part->setLocalEulerAngles(restEuler_ + turnNow_ + swing);

  if (flashLeft_ > 0.0f) {
    // The entry frame skips the countdown: with a length of 0.25 and dt 0.05, t is 0 on that frame
    // and 0.2 on the next.
    if (!flashFresh_) flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    flashFresh_ = false;
    const float t = 1.0f - flashLeft_ / flashLength_;  // 0 at the flash, 1 back at rest
    for (Tinted& m : tinted_) m.renderer->material->color = mix(flashColor_, m.rest, t);
  }
}

}  // namespace tessalo::animation
