// GameCanvas: a pop-up of the pop-up stack, fading and popping in and out with its events.
#pragma once

#include "platform/core/event.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class CanvasGroup;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

// Every fade is an in-out sine tween on game time; each first stops the group's running tweens, and
// Show and Hide also those of the content.
class GameCanvas final : public engine::Component {
 public:
  engine::Handle<ui::RectTransform> rect;
  engine::Handle<ui::RectTransform> rectContent;
  engine::Handle<ui::CanvasGroup> group;
  float duration = 0.25f;     // fade time, seconds
  float popDuration = 0.4f;   // whole pop of a popping pop-up, seconds
  float popFactor = 0.75f;    // share of popDuration spent growing to 1.1
  float PopTimeInMax = 0.3f;  // kept for the scenes; nothing reads it
  bool isPop = false;
  bool EnableQuit = false;
  bool EnableBlackBackground = false;
  bool EnableClickBlackEscape = false;
  float BlackBackgroundAlpha = 0.0f;
  int BlackBackgroundOrder = 0;

  core::Event<> OnShow, OnShowComplete, OnHide, OnHideComplete;
  core::Event<> OnShowContent, OnShowContentComplete, OnHideContent, OnHideContentComplete;
  core::Event<> OnEscape;

  // Runs when first enabled; a popping pop-up starts with its content at scale 0.01.
  void Init();
  GameCanvas* SetSize(float x, float y);
  void Show();
  void Hide();
  void ShowContent();
  void HideContent();
  // Raises OnEscape.
  void Escape();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void stopGroupTweens();
  void stopContentTweens();
  bool inited_ = false;
};

}  // namespace tessalo::shell
