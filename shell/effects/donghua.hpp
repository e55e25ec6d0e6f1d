// donghua: a looping tween (spin, blink, breathe or pulse) chosen on the screen.
#pragma once

#include <optional>

#include "platform/engine/component.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::shell {

// The tween of its Type is made once, at its first start, and kept: enabling again restarts it (its delay
// included) instead of making another, and disabling or Pause pauses it.
//   0: rotate about z to zerotype x 360 degrees over 10 s, linear, full turns, restarting forever
//   1: fade its image to alpha 0 over 1 s, linear, back and forth forever
//   2: scale (1, 0.99, 0), then y to 1.01 over 1.6 s, linear, back and forth forever
//   3: uniform scales to 1.05, 0.95 and 1, 0.3 s each, linear, restarting forever
class donghua final : public engine::Component {  // NOLINT: the screens bind it by this name
 public:
  int Type = 0;
  int zerotype = 1;

  void Pause();
  void Restart();
  // Once: y scales 1.05, 0.95, 1, 0.1 s each, linear.
  void suDongh();
  // Whether the kept tween exists (tests).
  bool HasTween() const;

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void create();
  // One of the two is set once made; a new Sequence would start running at once, so neither is
  // made before it is needed.
  std::optional<tween::Tween> tween_;
  std::optional<tween::Sequence> sequence_;
};

}  // namespace tessalo::shell
