// The controls that tweens and sequences share: delay, loops, clock, callbacks, kill and restart.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/tween/node.hpp"

namespace tessalo::tween {

class Sequence;

// Base of the Tween and Sequence handles. A handle is a cheap, copyable reference; an empty
// or finished handle ignores every call, so "kill the running one first" needs no checks.
template <class Self, class NodeT>
class Control {
 public:
  Self& setDelay(float seconds) {
    if (node_) node_->delay = std::max(0.0f, seconds);
    return self();
  }
  // count passes (kInfiniteLoops for without end); Yoyo runs every second pass backwards.
  Self& setLoops(int count, LoopType type = LoopType::Restart) {
    if (node_) node_->setLoops(count, type);
    return self();
  }
  Self& setLoopType(LoopType type) {
    if (node_) node_->setLoops(node_->loops(), type);
    return self();
  }
  // Real time ignores the time scale (pauses, slow motion); game time is the default.
  Self& setRealTime(bool real = true) {
    if (node_) node_->setClock(real ? Clock::Real : Clock::Game);
    return self();
  }
  // A kept tween (false) stays after it finishes, so it can be restarted.
  Self& setAutoKill(bool autoKill) {
    if (node_) node_->autoKill = autoKill;
    return self();
  }
  // The key under which kill(target) finds this tween.
  Self& setTarget(const void* key) {
    if (node_) node_->target = key;
    return self();
  }
  // A second key for kill(): the object that the target belongs to.
  Self& setOwner(const void* key) {
    if (node_) node_->owner = key;
    return self();
  }
  // Ties the tween to something that may go away: once `alive` answers false the tween ends
  // without touching its target or calling any callback.
  Self& linkTo(std::function<bool()> alive) {
    if (node_) node_->setLink(std::move(alive));
    return self();
  }
  // The same for an engine object or component, checked without a call: the tween ends once the
  // object is destroyed or asked to be.
  Self& linkTo(const engine::Object* object) {
    if (node_) node_->setLife(object ? object->liveness() : nullptr);
    return self();
  }
  Self& onStart(std::function<void()> callback) {
    if (node_) node_->setOnStart(std::move(callback));
    return self();
  }
  // After every step that moved the tween.
  Self& onUpdate(std::function<void()> callback) {
    if (node_) node_->setOnUpdate(std::move(callback));
    return self();
  }
  // At the end of every loop pass, the last one included.
  Self& onStepComplete(std::function<void()> callback) {
    if (node_) node_->setOnStepComplete(std::move(callback));
    return self();
  }
  Self& onComplete(std::function<void()> callback) {
    if (node_) node_->setOnComplete(std::move(callback));
    return self();
  }

  void kill(bool complete = false) {
    if (node_) node_->kill(complete && node_->alive());
  }
  void pause() {
    if (node_) node_->setPaused(true);
  }
  void play() {
    if (node_) node_->setPaused(false);
  }
  // Back to the start values and playing again; kept tweens (setAutoKill(false)) can be
  // restarted after they finished.
  void restart(bool includeDelay = true) {
    if (node_) node_->restart(includeDelay);
  }

  bool isActive() const { return node_ && !node_->killed(); }
  bool isPlaying() const { return isActive() && !node_->paused() && !node_->completed(); }
  bool isComplete() const { return node_ && node_->completed(); }
  int completedLoops() const { return node_ ? node_->completedLoops() : 0; }
  // Seconds on its clock since it was started, delay included.
  float elapsed() const { return node_ ? node_->elapsed() : 0.0f; }
  // One pass, without delay.
  float duration() const { return node_ ? node_->passDuration() : 0.0f; }

 protected:
  Control() = default;
  explicit Control(std::shared_ptr<NodeT> node) : node_(std::move(node)) {}
  Self& self() { return static_cast<Self&>(*this); }

  std::shared_ptr<NodeT> node_;
  friend class Sequence;
};

}  // namespace tessalo::tween
