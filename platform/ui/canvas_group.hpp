// A canvas group: alpha, interactivity and tap blocking for an object and everything under it.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::ui {

// Groups multiply down the hierarchy until a group that ignores its parents. A group with
// blocksRaycasts false lets taps pass through everything under it; interactable false makes the
// selectables under it refuse taps (they still catch them).
class CanvasGroup final : public engine::Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of every enabled group on the object and above it.
  static Effect effectOn(const engine::GameObject* object);
};

}  // namespace tessalo::ui
