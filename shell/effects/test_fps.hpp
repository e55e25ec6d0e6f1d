// TestFPS: a frame counter left on the debug screen; it clears its text every second.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Text;
}

namespace tessalo::shell {

class TestFPS final : public engine::Component {
 public:
  engine::Handle<ui::Text> text;
  int frames = 0;
  float seconds = 0.0f;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
