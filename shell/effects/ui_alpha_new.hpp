// UIAlphaNew: fades the canvas group on its object and says when a fade in or out has ended.
#pragma once

#include "platform/core/event.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class CanvasGroup;
}

namespace tessalo::shell {

// Eases only while started; within 0.01 of the target it snaps and stops, then raises
// onShowComplete when the target is exactly 1 and onHideComplete when it is exactly 0.
class UIAlphaNew final : public engine::Component {
 public:
  engine::Handle<ui::CanvasGroup> group;
  float targetAlpha = 1.0f;  // the group's alpha at creation
  float velocity = 0.0f;
  float fadeTime = 0.1f;
  bool isStart = false;
  core::Event<> onShowComplete;
  core::Event<> onHideComplete;

  // Target 1, hit tests and interactable on, start.
  void Show();
  // Target 0, hit tests and interactable off, start.
  void Hide();
  void SetTargetAlpha(float a, bool raycast, bool interact);
  // Alpha and target a at once; no easing starts and no event follows.
  void SetAlpha(float a, bool raycast, bool interact);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
