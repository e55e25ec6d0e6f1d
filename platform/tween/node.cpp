// Seeking through passes: where loops, turning points and callback order are decided.
#include "platform/tween/node.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tessalo::tween::detail {

// A position exactly on a turning point shows the end of the pass just finished, so the end
// value is seen once before the next pass starts over or turns back.
Node::Split Node::split(float p) const {
  const float d = passDuration();
  const int n = passCount();
  if (d <= 0.0f) return {0, 0.0f};
  if (n != kInfiniteLoops && p >= d * static_cast<float>(n)) return {n - 1, d};
  int k = static_cast<int>(std::floor(p / d));
  float r = p - static_cast<float>(k) * d;
  if (r <= 0.0f && k > 0) {
    --k;
    r = d;
  }
  return {k, std::min(r, d)};
}

bool Node::fire(const std::function<void()>& callback) {
  if (!callback) return true;
  const int generation = generation_;
  const std::function<void()> keep = callback;  // the callback may replace itself while it runs
  keep();
  return !killed_ && generation == generation_;
}

void Node::seekTo(float p, bool events) {
  if (killed_) return;
  const float total = loopedDuration();
  if (p > total) p = total;
  if (p < 0.0f) {
    if (started_ && position_ >= 0.0f) rewindPass(0);
    position_ = -1.0f;
    completed_ = false;
    completedLoops_ = 0;
    return;
  }
  if (started_ && p == position_) return;
  if (!started_) {
    started_ = true;
    begin();
    if (events && !fire(&Hooks::onStart)) return;
  }
  if (position_ < 0.0f || p >= position_) {
    seekForward(p, events);
  } else {
    seekBackward(p, events);
  }
}

int Node::passesDone(Split at) const {
  return at.time >= passDuration() ? at.pass + 1 : at.pass;
}

void Node::seekForward(float p, bool events) {
  const float d = passDuration();
  const int first = position_ < 0.0f ? 0 : shownPass_;
  const Split to = split(p);
  for (int k = first; k < to.pass; ++k) {
    if (k >= completedLoops_) {  // a pass that ended between two frames
      show(k, d, events);
      completedLoops_ = k + 1;
      if (events && !fire(&Hooks::onStepComplete)) return;
    }
    if (loopType_ == LoopType::Restart) rewindPass(k + 1);
  }
  position_ = p;
  shownPass_ = to.pass;
  show(to.pass, to.time, events);
  if (events && !fire(&Hooks::onUpdate)) return;
  const int done = passesDone(to);
  if (done > completedLoops_) {  // the shown pass has just reached its end
    completedLoops_ = done;
    completed_ = p >= loopedDuration();
    if (events && !fire(&Hooks::onStepComplete)) return;
    if (completed_ && events) fire(&Hooks::onComplete);
  }
}

void Node::seekBackward(float p, bool events) {
  const float d = passDuration();
  const int first = shownPass_;
  const Split to = split(p);
  for (int k = first; k > to.pass; --k) {
    show(k, 0.0f, events);
    if (loopType_ == LoopType::Restart) show(k - 1, d, false);
  }
  position_ = p;
  shownPass_ = to.pass;
  completed_ = false;
  completedLoops_ = passesDone(to);
  show(to.pass, to.time, events);
  if (events) fire(&Hooks::onUpdate);
}

void Node::restart(bool includeDelay) {
  if (killed_) return;
  ++generation_;
  seek(-1.0f, false);
  elapsed_ = includeDelay ? 0.0f : delay;
  paused_ = false;
  refreshSteady();
}

void Node::kill(bool complete) {
  if (killed_) return;
  if (complete && !completed_) {
    if (passCount() != kInfiniteLoops) {
      seek(loopedDuration(), true);
    } else {
      // Endless loops have no end: finish the pass in progress.
      if (!started_) seek(0.0f, false);
      show(position_ < 0.0f ? 0 : shownPass_, passDuration(), false);
      completed_ = true;
      fire(&Hooks::onComplete);
    }
  }
  killed_ = true;
  ++generation_;
  refreshSteady();
}

namespace {
// The neighbouring floats of a positive finite x, as std::nextafter gives them, without its call.
float nextUp(float x) {
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) + 1u);
}
float nextDown(float x) {
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) - 1u);
}
}  // namespace

void Node::refreshSteady() {
  const int k = shownPass_;
  const float d = duration_;
  steady_ = !inSequence_ && !killed_ && !completed_ && !paused_ && started_ && quiet_ && position_ >= 0.0f &&
            k <= completedLoops_ && k < (1 << 22) && d > 0.0f;
  expressLane_ = !steady_ || !expressKind_ || hasLink_ || !life_ ? 0 : clock_ == Clock::Real ? 2 : 1;
  if (!steady_) return;
  reversed_ = loopType_ == LoopType::Yoyo && k % 2 == 1;
  // A step inside the pass shown must stay clear of both its ends by the margin, where the split's
  // floor could round to the neighbouring pass, and before the last pass's end.
  passStart_ = static_cast<float>(k) * d;
  const float margin = static_cast<float>(k + 1) * d * kSplitMargin;
  const float limit = d - margin;
  // The time into the pass, p - passStart_, only grows with p: bounds on p whose own times lie
  // inside (margin, limit) keep every p between them inside too, so a step compares p alone.
  // Both bounds are positive and finite: the margin is, and the pass is longer than two margins.
  float floor = passStart_ + margin;
  while (!(floor - passStart_ > margin)) floor = nextUp(floor);
  float ceiling = std::min(passStart_ + limit, loopedDuration());
  while (ceiling > floor && !(ceiling - passStart_ < limit)) ceiling = nextDown(ceiling);
  // And a step must move on: a frame that adds no time shows nothing new.
  stepFloor_ = std::max(floor, position_);
  stepCeiling_ = ceiling;
}

}  // namespace tessalo::tween::detail
