// The single tween: easing one pass of a value, forwards or (yoyo) backwards.
#include "platform/tween/tween.hpp"

#include <algorithm>

#include "platform/tween/runner.hpp"

namespace tessalo::tween {
namespace detail {

// Connects a tween's track to the node that the runner steps each frame, and starts new nodes on
// the default runner. This constructor owns a separately allocated track; track_ is declared
// before owned_, so the pointer is read before the move empties it. A negative duration becomes 0,
// which easedAt treats as progress 1.
TweenNode::TweenNode(std::unique_ptr<Track> track, float duration)
    : Node(true), track_(track.get()), owned_(std::move(track)) {
  setDuration(std::max(0.0f, duration));
}

// `held` is a member of the derived node and not yet constructed here, so its address may be
// stored but nothing called on it.
TweenNode::TweenNode(Track* held, float duration) : Node(true), track_(held) {
  setDuration(std::max(0.0f, duration));
}

bool TweenNode::runFrame(float gameDelta, float realDelta) {
  const auto apply = [this](float k) { track_->apply(k); };
  return runFrameWith(gameDelta, realDelta, apply, apply);
}

void TweenNode::begin() {
  track_->begin(relative);
}

Tween makeTween(std::unique_ptr<Track> track, float duration) {
  return startTween(std::make_shared<TweenNode>(std::move(track), duration));
}

Tween startTween(std::shared_ptr<TweenNode> node) {
  defaultRunner().add(node);
  return Tween(std::move(node));
}

}  // namespace detail

Tween& Tween::setEase(Ease ease) {
  if (node_) node_->ease = ease;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (node_) node_->relative = relative;
  return *this;
}

Tween& Tween::from() {
  // Has no effect once the tween has started. `relative` is read now, so a later setRelative()
  // does not change this reversal.
  if (node_ && !node_->started()) node_->track().reverseFromCurrent(node_->relative);
  return *this;
}

Tween toAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
              float duration, RotateMode mode) {
  auto track = std::make_unique<detail::ValueTrack<float>>(std::move(getter), std::move(setter), endDegrees);
  track->setRotateMode(mode);
  return detail::makeTween(std::move(track), duration);
}

}  // namespace tessalo::tween
