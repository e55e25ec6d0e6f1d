// The sequence timeline: children seeked in time order going forwards, in reverse going back.
#include "platform/tween/sequence.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/tween/runner.hpp"

namespace tessalo::tween {
namespace detail {

// Gate for the methods that edit the timeline. Keeping entries_ fixed once playing also matters to
// forward and backward, which hold a reference into it while callbacks run.
bool SequenceNode::acceptsChanges() const {
  if (!started()) return true;
  core::Log::warning("[Tween]a sequence cannot change once it runs; build it before the next frame");
  return false;
}

void SequenceNode::place(Entry entry) {
  // upper_bound puts a new entry after those with the same time: with entries at 0, 1 and 1,
  // another at 1 goes last.
  const auto pos = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                                    [](float at, const Entry& e) { return at < e.at; });
  entries_.insert(pos, std::move(entry));
}

void SequenceNode::insert(float at, std::shared_ptr<Node> node) {
  if (!node || !acceptsChanges()) return;
  if (node->inSequence() || node.get() == this) {
    core::Log::warning("[Tween]a tween can be in one sequence only; it was not added again");
    return;
  }
  // The duration worked out below needs a child of finite length.
  if (node->passCount() == kInfiniteLoops) {
    core::Log::warning("[Tween]endless loops cannot be nested in a sequence; it plays one pass");
    node->setLoops(1, node->loopType());
  }
  at = std::max(0.0f, at);
  node->joinSequence();
  lastAt_ = at;
  // A child at 0.5 with delay 0.2 and looped length 1 needs a timeline of at least 1.7. lastAt_
  // leaves the delay out, so a joined tween shares the placement time, not the delayed start.
  setDuration(std::max(duration_, at + node->delay + node->loopedDuration()));
  place({at, std::move(node), {}});
}

// Leaves lastAt_ alone, so a join after a callback still lines up with the last tween placed.
void SequenceNode::insertCallback(float at, std::function<void()> callback) {
  if (!callback || !acceptsChanges()) return;
  at = std::max(0.0f, at);
  setDuration(std::max(duration_, at));
  place({at, nullptr, std::move(callback)});
}

void SequenceNode::appendInterval(float seconds) {
  if (acceptsChanges()) setDuration(duration_ + std::max(0.0f, seconds));
}

void SequenceNode::prependInterval(float seconds) {
  if (!acceptsChanges()) return;
  seconds = std::max(0.0f, seconds);
  // Shifting every entry by the same amount keeps the order, so nothing needs placing again.
  for (Entry& e : entries_) e.at += seconds;
  setDuration(duration_ + seconds);
  lastAt_ += seconds;
}

// One child whose target is gone ends the whole sequence, as the runner drops a node that is not
// alive.
bool SequenceNode::alive() const {
  if (!linked()) return false;
  return std::all_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return !e.node || e.node->alive(); });
}

// The runner skips nodes inside a sequence, so killing a child's target reaches the child through
// here and ends the whole sequence.
bool SequenceNode::animates(const void* key) const {
  if (Node::animates(key)) return true;
  return std::any_of(entries_.begin(), entries_.end(),
                     [key](const Entry& e) { return e.node && e.node->animates(key); });
}

void SequenceNode::show(int pass, float time, bool events) {
  // Odd yoyo passes run mirrored: with duration 2, time 0.5 shows 1.5.
  const float s = (loopType() == LoopType::Yoyo && pass % 2 == 1) ? duration_ - time : time;
  if (s >= shown_) {
    forward(shown_, s, events);
  } else {
    backward(shown_, s, events);
  }
}

void SequenceNode::rewindPass(int /*pass*/) {
  backward(shown_, 0.0f, false);
  shown_ = -1.0f;  // callbacks at time 0 fire again in the new pass
}

void SequenceNode::forward(float from, float to, bool events) {
  shown_ = to;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.node) {
      // The child's own time, negative before its delayed start: at 2 with delay 0.5, timeline
      // time 2.3 gives -0.2.
      e.node->seek(to - e.at - e.node->delay, events);
    } else if (events && from < e.at && e.at <= to) {
      if (!fire(e.callback)) return;
    }
    // A callback run by this entry may have killed the sequence; later entries are then left
    // untouched.
    if (killed()) return;
  }
}

void SequenceNode::backward(float from, float to, bool events) {
  shown_ = to;
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const Entry& e = entries_[i];
    if (e.node) {
      e.node->seek(to - e.at - e.node->delay, events);
    } else if (events && to <= e.at && e.at < from) {
      if (!fire(e.callback)) return;
    }
    if (killed()) return;
  }
}

}  // namespace detail

// The runner shares ownership of the node, so the sequence plays on after this handle goes away.
Sequence::Sequence() : Control(std::make_shared<detail::SequenceNode>()) {
  defaultRunner().add(node_);
}

Sequence& Sequence::add(float at, const std::shared_ptr<detail::Node>& node) {
  if (node_) node_->insert(at, node);
  return *this;
}

Sequence& Sequence::append(const Tween& tween) {
  return add(duration(), tween.node_);
}
Sequence& Sequence::append(const Sequence& sequence) {
  return add(duration(), sequence.node_);
}
Sequence& Sequence::join(const Tween& tween) {
  return add(node_ ? node_->lastInsertTime() : 0.0f, tween.node_);
}
Sequence& Sequence::join(const Sequence& sequence) {
  return add(node_ ? node_->lastInsertTime() : 0.0f, sequence.node_);
}
Sequence& Sequence::insert(float at, const Tween& tween) {
  return add(at, tween.node_);
}
Sequence& Sequence::insert(float at, const Sequence& sequence) {
  return add(at, sequence.node_);
}

Sequence& Sequence::appendInterval(float seconds) {
  if (node_) node_->appendInterval(seconds);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (node_) node_->prependInterval(seconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  if (node_) node_->insertCallback(duration(), std::move(callback));
  return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> callback) {
  if (node_) node_->insertCallback(at, std::move(callback));
  return *this;
}

}  // namespace tessalo::tween
