// Advancing, pruning and killing the running tweens.
#include "platform/tween/runner.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/prefetch.hpp"
#include "platform/tween/node.hpp"
#include "platform/tween/transform_node.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::tween {

namespace {
constexpr std::size_t kNodeAhead = 8;
constexpr unsigned kNodePrefetchBytes = 256;
}  // namespace

void Runner::add(std::shared_ptr<detail::Node> node) {
  if (node) nodes_.push_back(std::move(node));
}

// Kept at a fixed alignment: the loop below is the whole tween stage, and its speed moved by a tenth
// with the size of unrelated code before it.
[[gnu::aligned(64)]] void Runner::update(float gameDelta, float realDelta) {
  // The pass below relies on the list only growing while it runs; an update from a callback inside
  // one would sweep it, so it is ignored.
  if (updating_) return;
  updating_ = true;
  // Indexed by a node's express lane: none, game time, real time.
  const float laneDeltas[3] = {0.0f, gameDelta, realDelta};
  // The list is swept only when this pass met a tween that ended or sits in a sequence.
  bool sweep = false;
  // Tweens added during the pass start with the next one. Nothing leaves the list during a pass
  // (kill and clear only mark, the sweep comes after), so the first `count` stay in place, and a
  // callback that adds to the list moves the pointers, not the nodes: a plain pointer holds for the
  // whole step.
  const std::size_t count = nodes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Nodes lie apart in memory: ask for one some places ahead (with the track a tween holds
    // beside it) while this one runs.
    if (i + kNodeAhead < count) core::prefetchSpan(nodes_[i + kNodeAhead].get(), kNodePrefetchBytes);
    detail::Node* node = nodes_[i].get();
    // Most frames of most tweens: a transform moving on inside its pass, with nothing to call. These
    // steps run no code of the game's (see TransformNode::stepExpress), so they need no guard.
    if (const std::uint8_t lane = node->expressLane(); lane != 0) {
      auto* express = static_cast<detail::TransformNode*>(node);
      const float dt = laneDeltas[lane];
      if (express->stepExpress(dt) || express->turnExpress(dt)) continue;
    }
    try {
      if (node->isTween()) {
        if (!static_cast<detail::TweenNode*>(node)->runFrame(gameDelta, realDelta)) sweep = true;
      } else if (!runSequence(*node, gameDelta, realDelta)) {
        sweep = true;
      }
    } catch (const std::exception& e) {
      // A throwing callback (or a transform's change hook) must not take the frame down; the tween
      // that ran it ends.
      core::Log::error(std::string("[Tween]a tween callback threw (") + e.what() + "); the tween is killed");
      node->drop();
      sweep = true;
    } catch (...) {
      core::Log::error("[Tween]a tween callback threw; the tween is killed");
      node->drop();
      sweep = true;
    }
  }
  // A callback may have added to the list (or cleared it), and killed other tweens or put them in a
  // sequence: the list only grows during the pass, so one look at its length after it tells.
  if (count != nodes_.size()) sweep = true;
  updating_ = false;
  if (sweep || sweepAfterUpdate_) prune();
  sweepAfterUpdate_ = false;
}

bool Runner::runSequence(detail::Node& node, float gameDelta, float realDelta) {
  if (node.killed() || node.inSequence()) return false;
  if (!node.alive()) {
    node.drop();
    return false;
  }
  node.advance(node.clock() == Clock::Real ? realDelta : gameDelta);
  if (node.completed() && node.autoKill) node.drop();
  return !node.killed() && !node.inSequence();
}

void Runner::prune() {
  std::erase_if(nodes_, [](const std::shared_ptr<detail::Node>& n) { return n->killed() || n->inSequence(); });
}

int Runner::kill(const void* target, bool complete) {
  int ended = 0;
  const std::size_t count = nodes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::Node> node = nodes_[i];
    if (node->killed() || node->inSequence() || !node->animates(target)) continue;
    node->kill(complete && node->alive());
    ++ended;
  }
  if (!updating_) {
    prune();
  } else {
    sweepAfterUpdate_ = true;
  }
  return ended;
}

int Runner::killAll(bool complete) {
  int ended = 0;
  const std::size_t count = nodes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::Node> node = nodes_[i];
    if (node->killed() || node->inSequence()) continue;
    node->kill(complete && node->alive());
    ++ended;
  }
  if (!updating_) {
    prune();
  } else {
    sweepAfterUpdate_ = true;
  }
  return ended;
}

bool Runner::isTweening(const void* target) const {
  return std::any_of(nodes_.begin(), nodes_.end(), [target](const std::shared_ptr<detail::Node>& n) {
    return !n->killed() && !n->inSequence() && n->animates(target);
  });
}

std::size_t Runner::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(nodes_.begin(), nodes_.end(),
                    [](const std::shared_ptr<detail::Node>& n) { return !n->killed() && !n->inSequence(); }));
}

void Runner::clear() {
  for (const auto& node : nodes_) node->drop();
  if (updating_) {
    sweepAfterUpdate_ = true;  // the pass in progress still holds them
  } else {
    nodes_.clear();
  }
}

Runner& defaultRunner() {
  static Runner runner;
  return runner;
}

int kill(const void* target, bool complete) {
  return defaultRunner().kill(target, complete);
}
int killAll(bool complete) {
  return defaultRunner().killAll(complete);
}
bool isTweening(const void* target) {
  return defaultRunner().isTweening(target);
}

}  // namespace tessalo::tween
