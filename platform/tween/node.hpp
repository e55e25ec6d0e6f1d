// The playback shared by single tweens and sequences: delay, loops, callbacks and seeking in time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/object.hpp"

namespace tessalo::tween {

enum class LoopType { Restart, Yoyo };

// Which clock drives a tween: game time follows the time scale, real time does not.
enum class Clock { Game, Real };

inline constexpr int kInfiniteLoops = -1;

namespace detail {

// One playable unit. Times are seconds; a position is measured from the end of the delay.
// A node either runs on its own in a Runner or is a child of a sequence, which then seeks it.
class Node {
 public:
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // What a running frame reads comes first, so that it shares the node's first cache line.
  float delay = 0.0f;
  bool autoKill = true;

  Clock clock() const { return clock_; }
  void setClock(Clock clock) {
    clock_ = clock;
    refreshSteady();
  }
  // Steady, and of a kind the runner steps by its own short path (a subclass says which), tied to an
  // engine object and to no link function: then 1 on the game clock and 2 on the real one, else 0.
  std::uint8_t expressLane() const { return expressLane_; }

  int loops() const { return loops_; }  // kInfiniteLoops: without end
  LoopType loopType() const { return loopType_; }
  void setLoops(int count, LoopType type) {
    loops_ = count;
    loopType_ = type;
    refreshSteady();
  }
  bool paused() const { return paused_; }
  void setPaused(bool paused) {
    paused_ = paused;
    refreshSteady();
  }
  // Put in a sequence, which seeks it from then on.
  bool inSequence() const { return inSequence_; }
  void joinSequence() {
    inSequence_ = true;
    refreshSteady();
  }

 private:
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool paused_ = false;
  bool inSequence_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool started_ = false;
  bool quiet_ = true;  // no callback runs on a step, a pass end or the end
  bool tween_ = false;  // a TweenNode: one value, no children
  bool hasLink_ = false;  // a link function was given, so linked() calls it
  bool expressKind_ = false;
  std::uint8_t expressLane_ = 0;
  Clock clock_ = Clock::Game;
  // What a frame's step inside the pass shown needs, worked out after every seek and every change
  // it depends on (refreshSteady): steady_ says the node runs, alone, with nothing to fire, and such
  // a step may be taken; reversed_ that the pass runs backwards.
  bool steady_ = false;
  bool reversed_ = false;
  float elapsed_ = 0.0f;
  float position_ = -1.0f;
  int shownPass_ = 0;  // the pass position_ is in
  int completedLoops_ = 0;
  int generation_ = 0;  // changes on restart and kill, so a callback's effect is seen
  float passStart_ = 0.0f;  // where the pass shown starts, from the end of the delay
  // A step to a position strictly between these two is a step inside the pass shown (see stepInPass).
  float stepFloor_ = 0.0f;
  float stepCeiling_ = 0.0f;

 protected:
  float duration_ = 0.0f;  // one pass, set by the tween or the sequence (setDuration)

 public:
  // The engine object the tween belongs to, read without a call: gone once destroyed or asked to be.
  const engine::Liveness* life() const { return life_.get(); }
  void setLife(std::shared_ptr<const engine::Liveness> life) {
    life_ = std::move(life);
    refreshSteady();
  }
  const void* target = nullptr;  // key for kill-by-target
  const void* owner = nullptr;   // a second key: the object the target belongs to

  // False once what the tween belongs to is gone.
  void setLink(std::function<bool()> alive) {
    hasLink_ = static_cast<bool>(alive);
    hooks().link = std::move(alive);
    refreshSteady();
  }
  void setOnStart(std::function<void()> callback) { hooks().onStart = std::move(callback); }
  void setOnUpdate(std::function<void()> callback) {
    hooks().onUpdate = std::move(callback);
    noteCallbacks();
  }
  void setOnStepComplete(std::function<void()> callback) {
    hooks().onStepComplete = std::move(callback);
    noteCallbacks();
  }
  void setOnComplete(std::function<void()> callback) {
    hooks().onComplete = std::move(callback);
    noteCallbacks();
  }

  bool killed() const { return killed_; }
  bool completed() const { return completed_; }
  bool started() const { return started_; }
  float elapsed() const { return elapsed_; }
  int completedLoops() const { return completedLoops_; }

  // One pass, without delay or loops.
  float passDuration() const { return duration_; }
  // All passes (infinity for endless loops), without delay.
  float loopedDuration() const {
    const int n = passCount();
    if (n == kInfiniteLoops) return std::numeric_limits<float>::infinity();
    return passDuration() * static_cast<float>(n);
  }
  int passCount() const {
    if (loops_ == kInfiniteLoops) return passDuration() > 0.0f ? kInfiniteLoops : 1;
    return loops_ < 1 ? 1 : loops_;
  }
  bool isTween() const { return tween_; }

  // A running node: moves its clock on by dt and shows the new position.
  void advance(float dt) {
    advanceShowing(dt, [this](int pass, float time) { show(pass, time, true); });
  }
  // Shows the node at position p, firing callbacks when `events`. p < 0 is before the start.
  void seek(float p, bool events) {
    seekTo(p, events);
    refreshSteady();
  }
  // Back to the start values, not yet started on the clock; callbacks do not fire.
  void restart(bool includeDelay);
  // Ends the node; with `complete` it first jumps to its end and fires its completion.
  void kill(bool complete);
  // Ends the node without touching its targets or calling anything: its targets are gone.
  void drop() {
    killed_ = true;
    steady_ = false;
    expressLane_ = 0;
  }

  // True while everything the node animates still exists.
  virtual bool alive() const { return linked(); }
  // The node's own links (its object and its link function) still hold.
  bool linked() const {
    return (!life_ || life_->usable()) && (!hasLink_ || hooks_->link());
  }
  // True when the node (or one of its children) animates `key`.
  virtual bool animates(const void* key) const { return key != nullptr && (key == target || key == owner); }

 protected:
  Node() = default;
  explicit Node(bool tween) : tween_(tween) {}
  bool steady() const { return steady_; }
  bool reversed() const { return reversed_; }
  void refreshSteady();
  // For a kind the runner steps by its own short path (expressLane()).
  void allowExpress() {
    expressKind_ = true;
    refreshSteady();
  }
  void setDuration(float seconds) {
    duration_ = seconds;
    refreshSteady();
  }
  // advance(), showing a step inside the pass already shown through `showPass(pass, time)`, which a
  // subclass gives without a virtual call (and which may read reversed_: it is called for no other).
  // Always inlined: it is the whole of a running frame, and a call would cost as much as the step.
  template <class ShowPass>
  [[gnu::always_inline]] inline void advanceShowing(float dt, ShowPass&& showPass);
  // The steady step alone: when the clock moved on by dt stays inside the pass shown, moves there and
  // calls showPass(time into the pass); otherwise changes nothing and returns false. Steady only.
  template <class ShowPass>
  [[gnu::always_inline]] inline bool stepInPass(float dt, ShowPass&& showPass);
  // Any other step forward that stays before the last pass's end, for a steady node with no callback
  // (over a pass's end, or onto one): it shows what seeking there shows, in the same order (the end
  // of each pass left, the next pass's start where passes restart, the new time), through
  // `showAt(pass, time)`. Otherwise it changes nothing and returns false.
  template <class ShowAt>
  inline bool stepQuietly(float dt, ShowAt&& showAt);
  // Called once, when the node first reaches its start: capture start values here.
  virtual void begin() {}
  // Shows pass `pass` at `time` seconds into it (0 to passDuration()).
  virtual void show(int pass, float time, bool events) = 0;
  // Puts the node back to the start of `pass` without callbacks (restart loops, rewinds).
  virtual void rewindPass(int pass) { show(pass, 0.0f, false); }
  // Runs a callback; false when it killed or restarted this node, so the caller stops.
  bool fire(const std::function<void()>& callback);

 private:
  struct Split {
    int pass;
    float time;
  };
  Split split(float p) const;
  void seekTo(float p, bool events);
  int passesDone(Split at) const;
  void seekForward(float p, bool events);
  void seekBackward(float p, bool events);

  // The link and the callbacks, apart from the state a frame reads; most tweens have none.
  struct Hooks {
    std::function<bool()> link;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
  };
  Hooks& hooks() {
    if (!hooks_) hooks_ = std::make_unique<Hooks>();
    return *hooks_;
  }
  void noteCallbacks() {
    quiet_ = !hooks_ || (!hooks_->onUpdate && !hooks_->onStepComplete && !hooks_->onComplete);
    refreshSteady();
  }
  bool fire(std::function<void()> Hooks::*callback) { return !hooks_ || fire(*hooks_.*callback); }

  std::unique_ptr<Hooks> hooks_;
  std::shared_ptr<const engine::Liveness> life_;
};

// Relative distance from a pass's ends within which a step takes the general split: 2^-18 is 64
// times a float's rounding error, more than the division and the product k * d can add up.
inline constexpr float kSplitMargin = 1.0f / 262144.0f;

template <class ShowPass>
[[gnu::always_inline]] inline void Node::advanceShowing(float dt, ShowPass&& showPass) {
  // Most frames only move on inside the pass already shown with no callback to call: then seeking
  // comes down to showing the new time, worked out by the same split as seek's. Clear of both ends
  // of the pass by many rounding errors, p / d rounds to a value in (k, k + 1), so split's floor
  // gives the pass shown and its remainder is this same difference.
  if (steady_) {
    if (stepInPass(dt, [&](float time) { showPass(shownPass_, time); })) return;
    elapsed_ += dt;
    seek(elapsed_ - delay, true);
    return;
  }
  if (killed_ || paused_ || completed_) return;
  elapsed_ += dt;
  seek(elapsed_ - delay, true);
}

template <class ShowPass>
[[gnu::always_inline]] inline bool Node::stepInPass(float dt, ShowPass&& showPass) {
  const float elapsed = elapsed_ + dt;
  const float p = elapsed - delay;
  if (!(p > stepFloor_ && p < stepCeiling_)) return false;
  elapsed_ = elapsed;
  position_ = p;
  stepFloor_ = p;  // the next step must move on from here
  showPass(p - passStart_);
  return true;
}

template <class ShowAt>
inline bool Node::stepQuietly(float dt, ShowAt&& showAt) {
  const float elapsed = elapsed_ + dt;
  const float p = elapsed - delay;
  // Steady: started, running, alone and quiet. No move, or the last pass's end, is left to seek.
  if (!steady_ || !(p > position_) || !(p < loopedDuration())) return false;
  elapsed_ = elapsed;
  // seekForward's own steps, with no callback to fire between them.
  const float d = duration_;
  const Split to = split(p);
  for (int k = shownPass_; k < to.pass; ++k) {
    if (k >= completedLoops_) {  // a pass that ended between two frames
      showAt(k, d);
      completedLoops_ = k + 1;
    }
    if (loopType_ == LoopType::Restart) showAt(k + 1, 0.0f);
  }
  position_ = p;
  shownPass_ = to.pass;
  showAt(to.pass, to.time);
  completedLoops_ = std::max(completedLoops_, passesDone(to));  // landing on a pass's end completes it
  refreshSteady();
  return true;
}

}  // namespace detail
}  // namespace tessalo::tween
