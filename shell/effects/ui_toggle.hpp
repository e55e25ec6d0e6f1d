// UIToggle: a two-state switch drawn as a knob that jumps to one edge and an "On"/"Off" label.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Image;
}

namespace tessalo::shell {

class TextLocalization;

// At creation it builds the knob from the template `preImage` and the label from `preText` when the
// screen gave none. The knob keeps its anchored position, so it jumps to the other edge on a change.
class UIToggle final : public engine::Component {
 public:
  std::string sprite;    // the knob's picture
  std::string preImage;  // template paths
  std::string preText;
  engine::Handle<ui::Image> image;
  engine::Handle<TextLocalization> text;
  float width = 228.0f;
  core::Vector2 size{96.0f, 96.0f};

  // Label "On" on the left (at 10, 0), knob on the right.
  void Open();
  // Label "Off" on the right (at -10, 0), knob on the left.
  void Close();
  void RefreshText();

 protected:
  void awake() override;
};

}  // namespace tessalo::shell
