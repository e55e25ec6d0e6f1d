// The loading bar: an image whose fill amount eases toward targets and that reports when it is full.
#pragma once

#include "platform/core/event.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Image;
}

namespace tessalo::shell {

class LoadingProgress final : public engine::Component {
 public:
  static constexpr float kTargetSeconds = 0.5f;
  static constexpr float kCompleteSeconds = 0.25f;
  static constexpr float kRandomCap = 0.9f;

  engine::Handle<ui::Image> progress;
  // Raised once per SetComplete, when its ease ends.
  core::Event<> onComplete;

  // From the present fill to f over 0.5 s. Earlier eases keep running beside it.
  void SetTarget(float f);
  // To f over 0.25 s, then onComplete.
  void SetComplete(float f);
  // At 0.9 or more: SetComplete(1). Below: to a random value in [current, 0.9), then to 0.9, then
  // SetComplete(1), each over 0.5 s.
  void SetRandomProgress(float current);

  float fill() const;
};

}  // namespace tessalo::shell
