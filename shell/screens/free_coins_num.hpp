// FreeCoinsNum: gives the free-coins offer text its one insert, the coins of a video.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Sits beside a TextLocalization; the insert is set once, when it first starts.
class FreeCoinsNum final : public engine::Component {
 protected:
  void start() override;
};

}  // namespace tessalo::shell
