// ControlTest: a debug switch and a list of screen objects, kept for the scenes that carry it.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {

class ControlTest final : public engine::Component {
 public:
  bool testEnable = false;
  std::vector<engine::Handle<engine::GameObject>> objects;

  // Does nothing.
  void Apply();
};

}  // namespace tessalo::shell
