// A sequence: tweens, pauses and callbacks placed on one timeline and played as one tween.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/control.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::tween {

namespace detail {

class SequenceNode final : public Node {
 public:
  struct Entry {
    float at;                        // start time on the timeline, seconds
    std::shared_ptr<Node> node;      // a tween or sequence, or
    std::function<void()> callback;  // a callback fired when the timeline passes `at`
  };

  void insert(float at, std::shared_ptr<Node> node);
  void insertCallback(float at, std::function<void()> callback);
  void appendInterval(float seconds);
  void prependInterval(float seconds);
  float lastInsertTime() const { return lastAt_; }
  bool alive() const override;
  bool animates(const void* key) const override;

 protected:
  void show(int pass, float time, bool events) override;
  void rewindPass(int pass) override;

 private:
  bool acceptsChanges() const;
  void place(Entry entry);
  void forward(float from, float to, bool events);
  void backward(float from, float to, bool events);

  std::vector<Entry> entries_;  // ordered by `at`; equal times keep their insertion order
  float lastAt_ = 0.0f;
  float shown_ = -1.0f;  // timeline time last shown; -1 before the pass started
};

}  // namespace detail

// Built once, then played: `Sequence seq; seq.append(a).insert(0.2f, b).appendCallback(f);`
// Tweens put in a sequence leave the runner: the sequence seeks them, so their own delay
// shifts them on the timeline, while their clock, pause and auto-kill no longer apply.
// Callbacks fire when the timeline passes their time, in either direction.
class Sequence final : public Control<Sequence, detail::SequenceNode> {
 public:
  // A new, empty sequence on the default runner.
  Sequence();

  Sequence& append(const Tween& tween);
  Sequence& append(const Sequence& sequence);
  // At the same start time as the last tween appended or inserted.
  Sequence& join(const Tween& tween);
  Sequence& join(const Sequence& sequence);
  Sequence& insert(float at, const Tween& tween);
  Sequence& insert(float at, const Sequence& sequence);
  Sequence& appendInterval(float seconds);
  // Moves everything already placed later by `seconds`.
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(float at, std::function<void()> callback);

 private:
  Sequence& add(float at, const std::shared_ptr<detail::Node>& node);
};

}  // namespace tessalo::tween
