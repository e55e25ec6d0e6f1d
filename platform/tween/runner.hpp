// The list of running tweens and sequences, advanced once a frame by the engine's tween stage.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tessalo::tween {

namespace detail {
class Node;
}

class Runner final {
 public:
  // Takes a new tween or sequence; it starts moving at the next update.
  void add(std::shared_ptr<detail::Node> node);

  // One frame: game-clock tweens move by gameDelta (scaled), real-clock ones by realDelta.
  // A tween whose target is gone is dropped before it is shown, without any callback.
  // Tweens added during the update start with the next one. An update called from inside one (by a
  // callback) does nothing.
  void update(float gameDelta, float realDelta);

  // Ends every tween and sequence that animates `target`; with `complete` they first jump to
  // their end and fire their completion. Returns how many were ended.
  int kill(const void* target, bool complete = false);
  int killAll(bool complete = false);
  bool isTweening(const void* target) const;
  // Tweens and sequences still in the list (kept finished ones included).
  std::size_t activeCount() const;
  // Forgets everything at once, without callbacks (tests, scene teardown).
  void clear();

 private:
  void prune();
  // One frame of a sequence; false when the list needs a sweep.
  bool runSequence(detail::Node& node, float gameDelta, float realDelta);

  std::vector<std::shared_ptr<detail::Node>> nodes_;
  bool updating_ = false;
  bool sweepAfterUpdate_ = false;  // a kill during the update left ended tweens in the list
};

// The runner that the tween factories add to and the engine's tween stage updates.
Runner& defaultRunner();

// kill, killAll and isTweening on the default runner.
int kill(const void* target, bool complete = false);
int killAll(bool complete = false);
bool isTweening(const void* target);

}  // namespace tessalo::tween
