// A single tween: one value moved from its start to its end over a duration, and the generic
// factories over getter and setter pairs.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/math.hpp"
#include "platform/tween/control.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/track.hpp"

namespace tessalo::tween {

namespace detail {

class TweenNode : public Node {
 public:
  TweenNode(std::unique_ptr<Track> track, float duration);

  Ease ease = Ease::OutQuad;
  bool relative = false;
  Track& track() { return *track_; }
  // One frame of a lone tween in a runner, all in this one (virtual) call: it ends when its target
  // is gone or when it completes (unless kept). False when the runner's list needs a sweep.
  // Out of line, so that the runner's call is a plain virtual one, not a guess at this body.
  virtual bool runFrame(float gameDelta, float realDelta);

 protected:
  // For a node that holds its track itself, in the same allocation.
  TweenNode(Track* held, float duration);
  void begin() override;
  void show(int pass, float time, bool /*events*/) final { track_->apply(easedAt(pass, time)); }
  // `applyLinked` writes as `apply` does, right after linked() held (no callback in between).
  template <class Apply, class ApplyLinked>
  bool runFrameWith(float gameDelta, float realDelta, Apply&& apply, ApplyLinked&& applyLinked) {
    const float dt = clock() == Clock::Real ? realDelta : gameDelta;
    if (steady()) {
      if (!linked()) {
        drop();
        return false;
      }
      advanceShowing(dt, [&](int /*pass*/, float time) { applyLinked(easedInPass(time)); });
      if (steady()) return true;
    } else {
      if (killed() || inSequence()) return false;
      if (!linked()) {
        drop();
        return false;
      }
      advanceShowing(dt, [&](int pass, float time) { apply(easedAt(pass, time)); });
    }
    if (completed() && autoKill) drop();
    // What it called may have killed it or put it in a sequence.
    return !killed() && !inSequence();
  }
  // Eased progress at `time` seconds into the pass a steady step shows, clear of both its ends, where
  // t lies in (0, 1]: what easedAt gives there, without its checks.
  float easedInPass(float time) const {
    float t = time / duration_;
    if (reversed()) t = 1.0f - t;
    return evaluateInRange(ease, t);
  }
  // Eased progress at `time` seconds into pass `pass`.
  float easedAt(int pass, float time) const {
    float t = duration_ > 0.0f ? time / duration_ : 1.0f;
    if (loopType() == LoopType::Yoyo && pass % 2 == 1) t = 1.0f - t;
    return evaluate(ease, t);
  }

 private:
  Track* track_;
  std::unique_ptr<Track> owned_;
};

// A tween with its track beside it: one allocation, read in one go by a running frame.
template <class TrackT>
class TweenNodeWith : public TweenNode {
 public:
  template <class... Args>
  explicit TweenNodeWith(float duration, Args&&... args)
      : TweenNode(&held_, duration), held_(std::forward<Args>(args)...) {}
  TrackT& heldTrack() { return held_; }
  // The track's type is known here, so its apply is a plain call.
  bool runFrame(float gameDelta, float realDelta) override {
    return runFrameWith(gameDelta, realDelta, [this](float k) { held_.apply(k); },
                        [this](float k) { held_.applyChecked(k, life()); });
  }

 private:
  TrackT held_;
};

}  // namespace detail

// Handle of one tween. Made by the factories below (and the target helpers of the engine and
// UI bindings), it runs on the default runner from the next frame unless put in a sequence.
class Tween final : public Control<Tween, detail::TweenNode> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenNode> node) : Control(std::move(node)) {}

  Tween& setEase(Ease ease);
  // The given end is added to the start instead of replacing it. Call before from().
  Tween& setRelative(bool relative = true);
  // Runs backwards: the given value becomes the start and is applied at once; the target's
  // present value becomes the end.
  Tween& from();
  // Starts at `value` (applied at once) instead of the target's value when the tween starts.
  template <class T>
  Tween& from(T value);
};

// The generic tween: any value with a getter and a setter. The default runner owns it.
template <class T>
Tween to(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);

// An angle in degrees, the shortest way round or along the literal difference (full turns).
Tween toAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
              float duration, RotateMode mode = RotateMode::Shortest);

namespace detail {
Tween makeTween(std::unique_ptr<Track> track, float duration);
// Puts a new node on the default runner.
Tween startTween(std::shared_ptr<TweenNode> node);
}

template <class T>
Tween to(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return detail::makeTween(std::make_unique<detail::ValueTrack<T>>(std::move(getter), std::move(setter), end),
                           duration);
}

template <class T>
Tween& Tween::from(T value) {
  if (node_) {
    if (auto* track = dynamic_cast<detail::TypedTrack<T>*>(&node_->track())) track->startAt(value);
  }
  return *this;
}

}  // namespace tessalo::tween
