// The per-frame input state: events queued by the backends become touches, buttons and keys.
#include "platform/input/input.hpp"

#include <array>
#include <utility>

namespace tessalo::input {

namespace {

// The enumerators count up from 0 without gaps, so a key's value is its slot in the key arrays.
// Count is one past the last slot, which is why the getters test for it first.
std::size_t keyIndex(KeyCode key) { return static_cast<std::size_t>(key); }

// How far the arrow keys tilt the desktop "phone", in units of gravity.
constexpr float kArrowTilt = 0.5f;

// Names must be lower case here, because the comparison folds only the name being looked up. The
// array size is written out, so a new entry needs the count raised too.
constexpr std::array<std::pair<std::string_view, KeyCode>, 33> kKeyNames = {{
    {"space", KeyCode::Space},     {"return", KeyCode::Return},   {"escape", KeyCode::Escape},
    {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},     {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
    {"shift", KeyCode::LeftShift}, {"ctrl", KeyCode::LeftControl}, {"alt", KeyCode::LeftAlt},
    {"a", KeyCode::A}, {"d", KeyCode::D}, {"s", KeyCode::S}, {"w", KeyCode::W}, {"q", KeyCode::Q},
    {"e", KeyCode::E}, {"r", KeyCode::R}, {"f", KeyCode::F}, {"z", KeyCode::Z}, {"x", KeyCode::X},
    {"y", KeyCode::Y},
    {"0", KeyCode::Alpha0}, {"1", KeyCode::Alpha1}, {"2", KeyCode::Alpha2}, {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4}, {"5", KeyCode::Alpha5}, {"6", KeyCode::Alpha6}, {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8}, {"9", KeyCode::Alpha9},
}};

// Folds ASCII capitals in `a` only; `b` must already be lower case. "Left" matches "left", but
// swapping the arguments would not match. The size check keeps b[i] in range.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

KeyCode keyFromName(std::string_view name) {
  for (const auto& [known, key] : kKeyNames) {
    if (sameIgnoringCase(name, known)) return key;
  }
  return KeyCode::None;
}

Input& Input::instance() {
  static Input input;
  return input;
}

// Replaces the whole object and puts back just the screen and reference sizes. Tilt and
// multiTouchEnabled return to their defaults as well, and a new field that must survive a reset
// has to be saved here.
void Input::reset() {
  const int w = screenWidth_;
  const int h = screenHeight_;
  const core::Vector2 reference = reference_;
  *this = Input();
  screenWidth_ = w;
  screenHeight_ = h;
  reference_ = reference;
}

// Nothing changes for readers until update takes the event off the queue.
void Input::post(const InputEvent& event) { queue_.push_back(event); }

void Input::pointerDown(core::Vector2 screenPos) {
  post({InputEvent::Kind::PointerDown, screenPos, KeyCode::None, {}, 0});
}

void Input::pointerMove(core::Vector2 screenPos) {
  post({InputEvent::Kind::PointerMove, screenPos, KeyCode::None, {}, 0});
}

void Input::pointerUp(core::Vector2 screenPos) {
  post({InputEvent::Kind::PointerUp, screenPos, KeyCode::None, {}, 0});
}

void Input::keyDown(KeyCode key) { post({InputEvent::Kind::KeyDown, {}, key, {}, 0}); }

void Input::keyUp(KeyCode key) { post({InputEvent::Kind::KeyUp, {}, key, {}, 0}); }

// Both events are queued at once; update applies the press, stops at the release because the key
// went down in that frame, and applies it on the next.
void Input::pressBack() {
  keyDown(KeyCode::Escape);
  keyUp(KeyCode::Escape);
}

void Input::setTilt(core::Vector2 tilt) { post({InputEvent::Kind::Tilt, {}, KeyCode::None, tilt, 0}); }

void Input::typeText(std::u32string_view text) {
  for (char32_t c : text) post({InputEvent::Kind::Text, {}, KeyCode::None, {}, c});
}

void Input::setScreenSize(int width, int height) {
  // At least 1, because screenToReference divides by both sizes.
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
}

void Input::setReferenceSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  reference_ = {static_cast<float>(width), static_cast<float>(height)};
}

// Scales each axis and flips y. With a 540 x 960 screen and a 1080 x 1920 reference, (270, 480)
// becomes x = 135 and y = 960 - 240 = 720.
core::Vector2 Input::referenceToScreen(core::Vector2 referencePx) const {
  const float w = static_cast<float>(screenWidth_);
  const float h = static_cast<float>(screenHeight_);
  return {referencePx.x / reference_.x * w, h - referencePx.y / reference_.y * h};
}

// The inverse of referenceToScreen: with the same sizes, (135, 720) goes back to (270, 480).
core::Vector2 Input::screenToReference(core::Vector2 screenPos) const {
  const float w = static_cast<float>(screenWidth_);
  const float h = static_cast<float>(screenHeight_);
  return {screenPos.x / w * reference_.x, (h - screenPos.y) / h * reference_.y};
}

void Input::pressReference(core::Vector2 referencePx) {
  const core::Vector2 p = referenceToScreen(referencePx);
  // A move has no wait rule of its own in update, so the pointer can reach the point even on a
  // frame where the press behind it is held back.
  pointerMove(p);
  pointerDown(p);
}

void Input::releaseReference(core::Vector2 referencePx) { pointerUp(referenceToScreen(referencePx)); }

// The edge flags must be cleared before the queue is read, since the wait tests below look at them
// to learn what this same call has already applied.
void Input::update() {
  // Last frame's edges are over; touches that ended are gone, the rest stand still until moved.
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keyDownFrame_.fill(false);
  keyUpFrame_.fill(false);
  typed_.clear();
  // A touch that ended in the last update was kept for one frame so that readers could see its
  // Ended phase.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  // Apply queued events in order, but stop where an event would undo an edge made this frame:
  // a release after a press (or a press after a release) waits for the next frame, so every
  // tap is seen down on one frame and up on a later one.
  while (!queue_.empty()) {
    const InputEvent& e = queue_.front();
    // For a queue of down, up, down, the first frame takes the first down, the second the up and
    // the third the last down.
    bool wait = false;
    switch (e.kind) {
      case InputEvent::Kind::PointerDown: wait = mouseUp_[0] || mouseDown_[0]; break;
      case InputEvent::Kind::PointerUp: wait = mouseDown_[0]; break;
      // Checked per key, so two different keys can go down in one frame, while a second press of
      // the same key waits.
      case InputEvent::Kind::KeyDown: wait = keyUpFrame_[keyIndex(e.key)] || keyDownFrame_[keyIndex(e.key)]; break;
      case InputEvent::Kind::KeyUp: wait = keyDownFrame_[keyIndex(e.key)]; break;
      default: break;
    }
    // Leaves this event and everything behind it queued, even events for other keys, so the order
    // of input is kept.
    if (wait) break;
    apply(e);
    // Popped only after apply, because `e` refers to the front element.
    queue_.pop_front();
  }
}

void Input::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      mousePosition_ = e.position;
      lastPointer_ = e.position;
      // The edge is raised only when the button was up, so a repeated press without a release does
      // not count as a new one.
      if (!mouseHeld_[0]) mouseDown_[0] = true;
      mouseHeld_[0] = true;
      pointerHeld_ = true;
      // The pointer drives a single touch with finger id 0; a new press replaces what is left of
      // the old one.
      touches_.clear();
      touches_.push_back({0, e.position, {}, TouchPhase::Began});
      break;
    case InputEvent::Kind::PointerMove:
      mousePosition_ = e.position;
      if (pointerHeld_ && !touches_.empty()) {
        Touch& t = touches_.front();
        // Adds up all moves of one frame, and must come before the position is overwritten. Moves
        // from x = 10 to 14 and then to 20 give a delta of 10.
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // A touch that began this frame stays Began even if it moves, so the start of a touch is
        // not hidden from readers.
        if (t.phase != TouchPhase::Began && t.deltaPosition.sqrLength() > 0.0f) t.phase = TouchPhase::Moved;
      }
      lastPointer_ = e.position;
      break;
    case InputEvent::Kind::PointerUp:
      mousePosition_ = e.position;
      // A release without a press before it raises no edge.
      if (mouseHeld_[0]) mouseUp_[0] = true;
      mouseHeld_[0] = false;
      pointerHeld_ = false;
      if (!touches_.empty()) {
        Touch& t = touches_.front();
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // The touch stays in the list with its final position until the next update erases it.
        t.phase = TouchPhase::Ended;
      }
      break;
    case InputEvent::Kind::KeyDown:
      // Neither value is a real key; an unknown name from keyFromName arrives as None and is
      // dropped here.
      if (e.key == KeyCode::None || e.key == KeyCode::Count) break;
      if (!keyHeld_[keyIndex(e.key)]) keyDownFrame_[keyIndex(e.key)] = true;
      keyHeld_[keyIndex(e.key)] = true;
      break;
    case InputEvent::Kind::KeyUp:
      if (e.key == KeyCode::None || e.key == KeyCode::Count) break;
      if (keyHeld_[keyIndex(e.key)]) keyUpFrame_[keyIndex(e.key)] = true;
      keyHeld_[keyIndex(e.key)] = false;
      break;
    case InputEvent::Kind::Tilt:
      // Stays in force until another tilt event or a reset.
      tilt_ = e.tilt;
      break;
    case InputEvent::Kind::Text:
      typed_.push_back(e.character);
      break;
  }
}

Touch Input::getTouch(int index) const {
  // The default touch has phase Began, so a caller must check touchCount rather than judge by the
  // result.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

bool Input::getMouseButton(int button) const {
  // Buttons 1 and 2 are valid to ask for, but apply sets only button 0.
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}

bool Input::getMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}

bool Input::getMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

// None reads false, since apply never marks its slot.
bool Input::getKey(KeyCode key) const { return key != KeyCode::Count && keyHeld_[keyIndex(key)]; }

bool Input::getKeyDown(KeyCode key) const { return key != KeyCode::Count && keyDownFrame_[keyIndex(key)]; }

bool Input::getKeyUp(KeyCode key) const { return key != KeyCode::Count && keyUpFrame_[keyIndex(key)]; }

bool Input::anyKey() const {
  for (bool b : keyHeld_) if (b) return true;
  return mouseHeld_[0] || mouseHeld_[1] || mouseHeld_[2];
}

bool Input::anyKeyDown() const {
  for (bool b : keyDownFrame_) if (b) return true;
  return mouseDown_[0] || mouseDown_[1] || mouseDown_[2];
}

bool Input::getButton(std::string_view buttonName) const {
  return buttonName == "Fire1" && getMouseButton(0);
}

bool Input::getButtonDown(std::string_view buttonName) const {
  return buttonName == "Fire1" && getMouseButtonDown(0);
}

bool Input::getButtonUp(std::string_view buttonName) const {
  return buttonName == "Fire1" && getMouseButtonUp(0);
}

float Input::getAxis(std::string_view axisName) const {
  auto held = [this](KeyCode k) { return getKey(k) ? 1.0f : 0.0f; };
  if (axisName == "Horizontal") {
    // Opposite keys cancel out, and the clamp keeps Right and D together at 1 instead of 2.
    return std::clamp(held(KeyCode::RightArrow) + held(KeyCode::D) - held(KeyCode::LeftArrow) - held(KeyCode::A),
                      -1.0f, 1.0f);
  }
  if (axisName == "Vertical") {
    return std::clamp(held(KeyCode::UpArrow) + held(KeyCode::W) - held(KeyCode::DownArrow) - held(KeyCode::S),
                      -1.0f, 1.0f);
  }
  return 0.0f;
}

core::Vector3 Input::acceleration() const {
  const float ax = (getKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (getKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
  const float ay = (getKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (getKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
  // Held arrows replace the stored tilt on both axes: Right alone gives (0.5, 0, -1), whatever
  // tilt_.y holds. Left and Right together cancel, so with no vertical arrow the stored tilt is
  // used.
  if (ax != 0.0f || ay != 0.0f) return {ax * kArrowTilt, ay * kArrowTilt, -1.0f};
  return {tilt_.x, tilt_.y, -1.0f};
}

}  // namespace tessalo::input
