// The script driver's state machine: one tick at a time, waits on the run's clock.
#include "platform/headless/script_driver.hpp"

#include <algorithm>
#include <utility>

namespace tessalo::headless {

namespace {
// The run's clock is a multiple of 1/60 s in headless runs; this absorbs the rounding of that sum.
constexpr double kClockSlack = 1e-9;
}  // namespace

// The list is not changed after this point, so motion_ can point at one of its elements over many
// ticks.
ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

// Each call does one of three things: it advances the pending step and returns, keeps waiting, or
// runs commands until one of them needs a later tick. After a failure or the end it does nothing.
void ScriptDriver::beforeFrame(ScriptTarget& target, double runSeconds) {
  if (finished_ || failure_) return;

  switch (pending_) {
    case Pending::Release:
      target.releaseAt(pressedAt_);
      // No Settle is needed after a tap: this tick returns right after the release, so the next
      // command already starts one tick later.
      pending_ = Pending::None;
      return;
    // Only lets a tick pass. With `key back` on tick 10, tick 11 ends here and the next command
    // runs on tick 12.
    case Pending::Settle:
      pending_ = Pending::None;
      return;
    case Pending::Hold:
      // A hold of 0.5 s begun at 2.0 ends on the first tick at 2.5 or later; the slack accepts a
      // clock sum that falls just short of 2.5.
      if (runSeconds + kClockSlack < motionStart_ + motion_->seconds) return;
      target.keyUp(heldKey_);
      pending_ = Pending::Settle;
      return;
    case Pending::Drag: {
      const double span = motion_->seconds;
      // The fraction of the path covered. With a span of 0.5 s begun at 1.0, a clock of 1.25 gives
      // about 0.5. A span of zero jumps to the end instead of dividing by it, and the cap keeps a
      // late tick from overshooting the end point.
      const double t = span <= 0.0 ? 1.0 : std::min(1.0, (runSeconds - motionStart_ + kClockSlack) / span);
      const core::Vector2 from{motion_->x, motion_->y};
      const core::Vector2 to{motion_->x2, motion_->y2};
      pressedAt_ = from + (to - from) * static_cast<float>(t);
      target.moveTo(pressedAt_);
      // The release waits for the next tick, so the end point is first seen with the pointer still
      // down.
      if (t >= 1.0) pending_ = Pending::DragRelease;
      return;
    }
    case Pending::DragRelease:
      target.releaseAt(pressedAt_);
      pending_ = Pending::Settle;
      return;
    case Pending::None:
      break;
  }
  if (waiting_) {
    if (runSeconds + kClockSlack < waitUntil_) return;
    // Falls through to the loop, so the command after a wait runs on the very tick the wait ends.
    waiting_ = false;
  }

  while (next_ < commands_.size()) {
    // next_ moves on before the command runs; currentLine relies on this when it looks one back
    // for the command in progress.
    const ScriptCommand& command = commands_[next_++];
    if (!run(target, command, runSeconds) || failure_ || finished_) return;
  }
  // Reached only when the last command needed no further tick. If the script ends in a tap, the
  // end is noted on the tick after its release.
  finished_ = true;
}

bool ScriptDriver::run(ScriptTarget& target, const ScriptCommand& command, double runSeconds) {
  switch (command.kind) {
    case ScriptCommandKind::Wait:
      // A wait of zero costs no tick; the loop goes straight on.
      if (command.seconds <= 0.0) return true;
      waitUntil_ = runSeconds + command.seconds;
      waiting_ = true;
      return false;
    case ScriptCommandKind::Tap:
      pressedAt_ = {command.x, command.y};
      target.pressAt(pressedAt_);
      pending_ = Pending::Release;
      return false;
    case ScriptCommandKind::TapText: {
      const TextLookup found = target.findInteractableText(command.text);
      if (!found.found) {
        fail(command, found.why);
        return false;
      }
      // The point is kept for the release on the next tick, so the text is not looked up again and
      // may have moved or gone by then.
      pressedAt_ = found.centre;
      target.pressAt(pressedAt_);
      pending_ = Pending::Release;
      return false;
    }
    case ScriptCommandKind::KeyBack:
      target.pressBack();
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::Tilt:
      target.setTilt({command.x, command.y});
      return true;
    case ScriptCommandKind::Screenshot:
      if (auto error = target.saveScreenshot(command.text)) {
        fail(command, "cannot save '" + command.text + "': " + *error);
        return false;
      }
      return true;
    case ScriptCommandKind::ExpectText:
      if (const TextLookup found = target.findShownText(command.text); !found.found) {
        fail(command, found.why);
        return false;
      }
      return true;
    case ScriptCommandKind::Pause:
      target.setPaused(true);
      return true;
    case ScriptCommandKind::Resume:
      target.setPaused(false);
      return true;
    case ScriptCommandKind::Press:
      target.keyDown(command.key);
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::Release:
      target.keyUp(command.key);
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::Hold:
      heldKey_ = command.key;
      target.keyDown(command.key);
      // The command lives in commands_, so the pointer outlasts this call.
      motion_ = &command;
      motionStart_ = runSeconds;
      pending_ = Pending::Hold;
      return false;
    case ScriptCommandKind::PointerDown:
      target.pressAt({command.x, command.y});
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::PointerMove:
      target.moveTo({command.x, command.y});
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::PointerUp:
      target.releaseAt({command.x, command.y});
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::Drag:
      // From here pressedAt_ follows the pointer: each Drag tick overwrites it, and DragRelease
      // lets go at the last value.
      pressedAt_ = {command.x, command.y};
      target.pressAt(pressedAt_);
      motion_ = &command;
      motionStart_ = runSeconds;
      pending_ = Pending::Drag;
      return false;
    case ScriptCommandKind::Type:
      target.typeText(command.text);
      pending_ = Pending::Settle;
      return false;
    case ScriptCommandKind::Quit:
      target.quit();
      // Set apart from finished_, which also becomes true when the commands simply run out.
      quitReached_ = true;
      finished_ = true;
      return false;
  }
  return true;
}

void ScriptDriver::fail(const ScriptCommand& command, std::string message) {
  failure_ = ScriptError{command.line, std::string(commandName(command.kind)) + ": " + std::move(message)};
}

int ScriptDriver::currentLine() const {
  if (finished_) return 0;
  if (failure_) return failure_->line;
  // A wait or pending step belongs to the command before next_, which has already moved past it.
  if ((waiting_ || pending_ != Pending::None) && next_ > 0) return commands_[next_ - 1].line;
  return next_ < commands_.size() ? commands_[next_].line : 0;
}

}  // namespace tessalo::headless
