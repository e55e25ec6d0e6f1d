// Plays a parsed input script into a run, frame by frame: taps, keys, tilt, checks, screenshots, pause, quit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/headless/script.hpp"

namespace tessalo::headless {

// A text a script looked for: found, with where to tap it (reference pixels), or why not.
struct TextLookup final {
  bool found = false;
  core::Vector2 centre;
  std::string why;
};

// What a script acts on. The program's implementation feeds the same input state the desktop feeds and
// asks the UI; tests may give their own.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  // Points are pixels of the program's reference screen (origin top-left, y down).
  virtual void pressAt(core::Vector2 referencePx) = 0;
  virtual void releaseAt(core::Vector2 referencePx) = 0;
  // A back-key press; the input state releases it on the next frame.
  virtual void pressBack() = 0;
  // The pointer moves while held (or hovers) to a point.
  virtual void moveTo(core::Vector2 referencePx) = 0;
  virtual void keyDown(input::KeyCode key) = 0;
  virtual void keyUp(input::KeyCode key) = 0;
  // Characters for the focused input field, UTF-8.
  virtual void typeText(std::string_view text) = 0;
  virtual void setTilt(core::Vector2 tilt) = 0;
  // Texts count only where a player sees them. The centre of the topmost interactable element
  // showing exactly `text`, in reference pixels; or one line that says why there is none.
  virtual TextLookup findInteractableText(std::string_view text) = 0;
  // Whether a player sees an element showing exactly `text`; the line says why not.
  virtual TextLookup findShownText(std::string_view text) = 0;
  // Saves the current frame as PNG; an error text on failure.
  virtual std::optional<std::string> saveScreenshot(const std::string& path) = 0;
  virtual void setPaused(bool paused) = 0;
  virtual void quit() = 0;
};

// Call `beforeFrame` at the start of every tick of the loop, before the frame's input stage, also while
// the application is paused (waits keep counting then). Timing: a tap presses on one frame and releases
// on the next, and the command after it runs on the frame after the release, so it sees what the tap did;
// `key back` takes two frames the same way; `wait S` lets S seconds of the run's clock pass; `press`,
// `release`, `pointer-down`, `pointer-move`, `pointer-up` and `type` take one frame each, so two of them
// never land on the same frame; `hold K S` keeps K down for S seconds of the run's clock and releases it;
// `drag` presses at its start, moves on every frame in a straight line, reaching its end after S seconds,
// and releases there on the next frame; the other commands take no time.
class ScriptDriver final {
 public:
  explicit ScriptDriver(std::vector<ScriptCommand> commands);

  // `runSeconds` is the run's clock at the start of this tick (0 on the first), paused time included.
  void beforeFrame(ScriptTarget& target, double runSeconds);

  // The script ran to its end, or reached `quit`.
  bool finished() const { return finished_; }
  bool quitReached() const { return quitReached_; }
  // The failed step, when one failed; the run should stop with exit status 1.
  const std::optional<ScriptError>& failure() const { return failure_; }
  // The line of the command in progress or next to run; 0 once finished.
  int currentLine() const;

 private:
  enum class Pending { None, Release, Settle, Hold, Drag, DragRelease };

  // Runs one command; returns false when the rest of this tick must wait.
  bool run(ScriptTarget& target, const ScriptCommand& command, double runSeconds);
  void fail(const ScriptCommand& command, std::string message);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  double waitUntil_ = 0.0;
  bool waiting_ = false;
  Pending pending_ = Pending::None;
  core::Vector2 pressedAt_;
  input::KeyCode heldKey_ = input::KeyCode::None;
  double motionStart_ = 0.0;  // run clock at the start of a hold or drag
  const ScriptCommand* motion_ = nullptr;  // the hold or drag in progress
  bool finished_ = false;
  bool quitReached_ = false;
  std::optional<ScriptError> failure_;
};

}  // namespace tessalo::headless
