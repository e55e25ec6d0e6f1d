// VideoCoinAdd: a reward button's "+<coins>" caption, set once when it first starts.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Sits on a text object.
class VideoCoinAdd final : public engine::Component {
 protected:
  void start() override;
};

}  // namespace tessalo::shell
