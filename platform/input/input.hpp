// The input state the game reads each frame: touches, mouse, keys, the back key, axes and tilt.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch final {
  int fingerId = 0;
  core::Vector2 position;       // screen pixels, origin at the lower-left corner
  core::Vector2 deltaPosition;  // movement since the previous frame, screen pixels
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its desktop stand-ins read. Escape doubles as the phone's back key.
enum class KeyCode {
  None, Escape, Return, Space, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  A, D, S, W, Q, E, R, F, Z, X, Y,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  LeftShift, LeftControl, LeftAlt,
  Count
};

// One raw event from a backend (the SDL window or the headless script), applied at the next input
// stage of the frame loop. Positions are in screen pixels, origin lower-left.
struct InputEvent final {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Tilt, Text };
  Kind kind = Kind::PointerMove;
  core::Vector2 position;
  KeyCode key = KeyCode::None;
  core::Vector2 tilt;
  char32_t character = 0;  // Text events only
};

// The process-wide input state. Backends post events from the main thread; `update` runs at the
// start of each frame (the engine's input stage) and turns them into per-frame state, so that a
// press and its release always land on different frames.
// Key names as scripts write them, any case: "space", "return", "escape", "backspace", "tab", "left",
// "right", "up", "down", "shift", "ctrl", "alt", the letters a d s w q e r f z x y and the digits 0-9.
// None for anything else.
KeyCode keyFromName(std::string_view name);

class Input final {
 public:
  static Input& instance();

  // Called once per frame before anything reads input.
  void update();
  // Forgets every pressed key, touch and queued event (tests and scene resets).
  void reset();

  // Feeding (backends and the script driver).
  void post(const InputEvent& event);
  void pointerDown(core::Vector2 screenPos);
  void pointerMove(core::Vector2 screenPos);
  void pointerUp(core::Vector2 screenPos);
  void keyDown(KeyCode key);
  void keyUp(KeyCode key);
  // A back-key press and, on the next frame, its release.
  void pressBack();
  // Held tilt, as the accelerometer's x and y in units of gravity (z stays -1, phone lying flat).
  void setTilt(core::Vector2 tilt);
  // Characters typed this frame, for input fields.
  void typeText(std::u32string_view text);

  // The screen the positions refer to, in pixels. Needed to turn reference pixels into positions.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // The program's reference screen (1080 x 1920 until set; kept by reset). A size without a positive
  // width and height is ignored.
  void setReferenceSize(int width, int height);
  core::Vector2 referenceSize() const { return reference_; }
  // A point given in reference pixels (origin top-left as on a screen shot) as a screen position
  // (origin lower-left).
  core::Vector2 referenceToScreen(core::Vector2 referencePx) const;
  core::Vector2 screenToReference(core::Vector2 screenPos) const;
  // The script driver's taps: press at a reference-pixel point now, release it on a later frame.
  void pressReference(core::Vector2 referencePx);
  void releaseReference(core::Vector2 referencePx);

  // Reading (game code).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch getTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool multiTouchEnabled = false;

  core::Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0.0f}; }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;

  bool getKey(KeyCode key) const;
  bool getKeyDown(KeyCode key) const;
  bool getKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  // The back key (Escape on the desktop, the phone's back button) went down this frame.
  bool backPressed() const { return getKeyDown(KeyCode::Escape); }

  // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows), each -1, 0 or 1;
  // an unknown axis name reads 0.
  float getAxis(std::string_view axisName) const;
  float getAxisRaw(std::string_view axisName) const { return getAxis(axisName); }

  // Buttons by name: "Fire1" is the left mouse button (and a held touch); an unknown name reads false.
  bool getButton(std::string_view buttonName) const;
  bool getButtonDown(std::string_view buttonName) const;
  bool getButtonUp(std::string_view buttonName) const;

  // The accelerometer: the tilt set by the backend or script, or by the arrow keys while held.
  core::Vector3 acceleration() const;

  // Characters typed this frame.
  const std::u32string& inputString() const { return typed_; }

 private:
  Input() = default;
  static constexpr int kMouseButtons = 3;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

  void apply(const InputEvent& event);

  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  core::Vector2 mousePosition_;
  core::Vector2 lastPointer_;
  bool pointerHeld_ = false;
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::array<bool, kMouseButtons> mouseUp_{};
  std::array<bool, kKeys> keyHeld_{};
  std::array<bool, kKeys> keyDownFrame_{};
  std::array<bool, kKeys> keyUpFrame_{};
  core::Vector2 tilt_;
  std::u32string typed_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  core::Vector2 reference_{1080.0f, 1920.0f};
};

}  // namespace tessalo::input
