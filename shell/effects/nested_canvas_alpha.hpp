// NestedCanvasAlpha: tweens every canvas group that sits on a canvas in its object and active children.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Tweened, not eased: each Show or Hide searches the groups again and fades them over `duration`
// seconds with an in-out sine ease.
class NestedCanvasAlpha final : public engine::Component {
 public:
  float duration = 0.25f;

  // Interactable off, hit tests on, fade to 1; interactable again at the end.
  void Show();
  // Interactable off, hit tests on, fade to 0; hit tests off at the end.
  void Hide();
};

}  // namespace tessalo::shell
