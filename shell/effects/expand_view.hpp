// ExpandView: stretches its rectangle over its parent.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::shell {

// When it first starts: anchors (0, 0) and (1, 1).
class ExpandView final : public engine::Component {
 public:
  // Lower-left offset (left, bottom), upper-right offset (-right, -top): negative values overhang.
  static void SetRect(ui::RectTransform* rect, float left, float top, float right, float bottom);

 protected:
  void start() override;
};

}  // namespace tessalo::shell
