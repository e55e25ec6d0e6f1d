// The input hub's frame step, lock and canvas geometry.
#include "shell/input/control_input.hpp"

#include "common/extension_methods.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_system.hpp"
#include "services/device/platform_utility.hpp"

namespace tessalo::shell {

namespace {

// Subscribers that come before any hub land here; nothing raises them.
struct SpareEvents {
  // Polls touch, back key and tilt each frame and passes them on as events of the current hub,
  // which the static functions reach through Instance. One switch gates touch, click and back key,
  // and turning it also turns the UI's event system on or off. DisableInput builds a timed lock on
  // that switch, with a token that tells an outdated timer from the latest. Waking makes a hub the
  // current one, finds the event system and computes the canvas size.
  core::Event<> touch, escape, click;
  ControlInput::AccelerationEvent acceleration;
};
SpareEvents& spare() {
  // Built on first use and kept until the program ends, so the references handed out stay valid.
  // Subscribers here are not moved to a hub that wakes later, so subscribe once the hub exists.
  static SpareEvents events;
  return events;
}

}  // namespace

ControlInput::ControlInput() = default;
ControlInput::~ControlInput() {
  if (Instance == this) Instance = nullptr;
}

core::Event<>& ControlInput::OnTouch() {
  return Instance ? Instance->onTouch : spare().touch;
}
core::Event<>& ControlInput::OnEscape() {
  return Instance ? Instance->onEscape : spare().escape;
}
core::Event<>& ControlInput::OnClick() {
  return Instance ? Instance->onClick : spare().click;
}
ControlInput::AccelerationEvent& ControlInput::OnAcceleration() {
  return Instance ? Instance->onAcceleration : spare().acceleration;
}

bool ControlInput::IsTouching() {
  return Instance && Instance->inputEnable && services::PlatformUtility::IsTouching();
}
bool ControlInput::IsClick() {
  return Instance && Instance->inputEnable && services::PlatformUtility::IsClick();
}
bool ControlInput::IsPressEscape() {
  return Instance && Instance->inputEnable && Instance->escapeEnable &&
         input::Input::instance().backPressed();
}

bool ControlInput::InputEnable() {
  return Instance ? Instance->inputEnable : true;
}

void ControlInput::InputEnable(bool value) {
  if (Instance) Instance->inputEnable = value;
  // The event system follows the switch even when there is no hub to store it.
  if (ui::EventSystem* es = CurrentEventSystem()) es->setEnabled(value);
}

bool ControlInput::EscapeEnable() {
  return Instance ? Instance->escapeEnable : true;
}
void ControlInput::EscapeEnable(bool value) {
  if (Instance) Instance->escapeEnable = value;
}

bool ControlInput::AccelerationEnable() {
  return Instance ? Instance->accelerationEnable : true;
}
void ControlInput::AccelerationEnable(bool value) {
  if (Instance && Instance->accelerationEnable != value) Instance->accelerationEnable = value;
}

// Without a hub there is nothing to run the timer on, and a lock that never ends would leave every
// button dead: the call is refused instead.
void ControlInput::DisableInput(float duration) {
  ControlInput* hub = Instance;
  if (!hub) {
    core::Log::error("[ControlInput]DisableInput without an input hub: input left as it is");
    return;
  }
  InputEnable(false);
  // Each lock takes a new number. If lock 1 runs for 2 s and lock 2 starts at 1 s for 5 s, the
  // first timer finds 2 instead of 1 at 2 s and does nothing; input returns at 6 s.
  const unsigned token = ++hub->lockToken_;
  // A negative duration locks until someone calls InputEnable(true). The number has already been
  // raised, so an earlier timer cannot end this lock.
  if (duration < 0.0f) return;
  common::ExtensionMethods::StartWaitAndDo(*hub, duration, [hub, token] {
    // Comparing Instance first means the hub is read only while it is still the current one.
    if (Instance == hub && hub->lockToken_ == token) InputEnable(true);
  });
}

bool ControlInput::MultiTouchEnabled() {
  return input::Input::instance().multiTouchEnabled;
}
void ControlInput::MultiTouchEnabled(bool value) {
  input::Input::instance().multiTouchEnabled = value;
}

core::Vector2 ControlInput::TouchPosition() {
  const core::Vector3 p = services::PlatformUtility::GetTouchPosition();
  return {p.x, p.y};
}

ui::EventSystem* ControlInput::CurrentEventSystem() {
  if (!Instance) return ui::EventSystem::current();
  if (!Instance->currentEventSystem.usable()) Instance->currentEventSystem = ui::EventSystem::current();
  return Instance->currentEventSystem.get();
}

core::Vector2 ControlInput::ComputeCanvasSize(float screenWidth, float screenHeight) {
  return services::PlatformUtility::CanvasSizeFor(screenWidth, screenHeight);
}

core::Vector2 ControlInput::GetCanvasSize() {
  if (CanvasSize == core::Vector2{}) {
    // A 1440 x 3200 screen has a = 2.22, above 16/9, and gives (1080, 2400); a 1536 x 2048 screen
    // has a = 1.33 and gives (1440, 1920).
    CanvasSize = ComputeCanvasSize(static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height()));
  }
  return CanvasSize;
}

void ControlInput::Init() {
  accelerationEnable = true;
}

void ControlInput::RefreshInstance() {
  Instance = this;
}

void ControlInput::awake() {
  Init();
  RefreshInstance();
  currentEventSystem = ui::EventSystem::current();
  // Called for its side effect: other classes read CanvasSize directly, without computing it.
  GetCanvasSize();
  engine::GameObject::dontDestroyOnLoad(gameObject());
}

void ControlInput::update() {
  // A touch takes precedence: while one is down, a back key pressed in the same frame raises
  // nothing.
  if (inputEnable && services::PlatformUtility::IsTouching()) {
    onTouch.raise();
  } else if (inputEnable && escapeEnable && input::Input::instance().backPressed()) {
    onEscape.raise();
  }
  if (inputEnable && services::PlatformUtility::IsClick()) onClick.raise();
  // Tilt has its own switch, so an input lock does not stop it.
  if (accelerationEnable) {
    const core::Vector3 a = input::Input::instance().acceleration();
    onAcceleration.raise({a.x, a.y});
  } else {
    // Subscribers still get an event each frame, with a fixed straight-down direction.
    onAcceleration.raise({0.0f, -1.0f});
  }
}

void ControlInput::onDestroy() {
  // The test keeps an older hub's end from clearing a newer one.
  if (Instance == this) Instance = nullptr;
}

}  // namespace tessalo::shell
