// One running effect of a kind: starting a new one stops the one still running.
#pragma once

#include <optional>

#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::tween {

// For an element with several kinds of effect (its fade, its pop, its shake), one slot per kind:
//   imageEffect.start(tween::fade(image, 1.0f, 0.25f).setEase(Ease::InOutSine));
// The stopped effect keeps the value it had reached; no callback of it runs afterwards.
class EffectSlot final {
 public:
  Tween& start(Tween tween) {
    stop();
    tween_ = std::move(tween);
    return tween_;
  }
  Sequence& start(Sequence sequence) {
    stop();
    sequence_ = std::move(sequence);
    return *sequence_;
  }
  void stop(bool complete = false) {
    tween_.kill(complete);
    if (sequence_) sequence_->kill(complete);
    tween_ = Tween();
    sequence_.reset();
  }
  bool running() const { return tween_.isPlaying() || (sequence_ && sequence_->isPlaying()); }

 private:
  Tween tween_;
  std::optional<Sequence> sequence_;
};

}  // namespace tessalo::tween
