// The input hub: touch, back-key and tilt events once per frame, the UI input lock and the canvas
// geometry every screen sizes itself by.
#pragma once

#include "common/single_instance.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class EventSystem;
}

namespace tessalo::shell {

// Lives for the whole run (kept across scene changes). Instance is the last hub created and is
// cleared when that hub is destroyed.
class ControlInput final : public engine::Component, public common::SingleInstance<ControlInput> {
 public:
  using AccelerationEvent = core::Event<core::Vector2>;

  // World units per canvas unit.
  static inline float CanvasScale = 1.0f / 192.0f;
  // The reference canvas size in canvas units; (0, 0) until GetCanvasSize first computes it.
  static inline core::Vector2 CanvasSize{0.0f, 0.0f};

  core::Event<> onTouch;
  core::Event<> onEscape;
  core::Event<> onClick;
  AccelerationEvent onAcceleration;
  bool inputEnable = true;
  bool escapeEnable = true;
  bool accelerationEnable = true;
  engine::Handle<ui::EventSystem> currentEventSystem;

  ControlInput();
  ~ControlInput() override;

  // The events of the hub. Without a hub they are a spare set that nothing raises, so a subscriber
  // that comes early is harmless.
  static core::Event<>& OnTouch();
  static core::Event<>& OnEscape();
  static core::Event<>& OnClick();
  static AccelerationEvent& OnAcceleration();

  // Input enabled and the first touch is down (began, moved or stationary).
  static bool IsTouching();
  // Input enabled and the first touch ended in this frame.
  static bool IsClick();
  // Input and escape enabled and the back key went down in this frame.
  static bool IsPressEscape();

  static bool InputEnable();
  // Stores the switch and turns the UI's event system on or off with it: no button reacts while off.
  static void InputEnable(bool value);
  static bool EscapeEnable();
  static void EscapeEnable(bool value);
  static bool AccelerationEnable();
  static void AccelerationEnable(bool value);
  // Input off at once; when duration >= 0 (game seconds) it comes back on after that long. Only the
  // latest lock's timer turns input back on, so a short lock cannot end a longer one taken after it.
  // Without a hub nothing changes (logged).
  static void DisableInput(float duration);

  static bool MultiTouchEnabled();
  static void MultiTouchEnabled(bool value);
  // The first touch's position in screen pixels (origin lower-left); zero without a touch.
  static core::Vector2 TouchPosition();
  // The scene's event system, fetched again when the one held is gone.
  static ui::EventSystem* CurrentEventSystem();

  // Computed once, while it is still (0, 0): a = height / width; (1080, 1080 a) when a > 16/9, else
  // (1920 / a, 1920). A screen without a width leaves it (0, 0).
  static core::Vector2 GetCanvasSize();
  static core::Vector2 ComputeCanvasSize(float screenWidth, float screenHeight);

  void Init();
  void RefreshInstance();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  unsigned lockToken_ = 0;
};

}  // namespace tessalo::shell
