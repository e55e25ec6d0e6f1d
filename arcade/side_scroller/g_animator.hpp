// A slide along x: from xStartPosition to xEndPosition at `speed` blends a second, then it stays.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::arcade::side_scroller {

class GAnimator final : public engine::Component {
 public:
  float xStartPosition = -1.0f;
  float xEndPosition = 0.5f;
  float speed = 1.0f;
  float startTime = 0.0f;

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool enabledOnce_ = false;
};

}  // namespace tessalo::arcade::side_scroller
