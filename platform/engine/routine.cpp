// The coroutine machinery of routines: waits record what they wait for in the routine's state, and
// the engine resumes the innermost waiting coroutine when that is met.
#include "platform/engine/routine.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::engine {
namespace detail {

// Runs routines by recording each wait in a shared RoutineState and later continuing the coroutine
// stored as its leaf. A co_await turns a wait into a WaitAwaiter, whose await_suspend fills the
// state; a nested routine takes over the same state and hands control back to its parent at its
// final suspend. Stopping, finishing or throwing sets a flag, and the frames go once no resume is
// in progress.
RoutineState::~RoutineState() {
  destroyFrames();
}

// Clears both handles before destroying, so a destructor run by the frame finds nothing left to
// destroy. Destroying the top frame is enough, as a nested Routine is owned by the awaiter inside
// its parent's frame.
void RoutineState::destroyFrames() {
  if (top) {
    auto h = top;
    top = {};
    leaf = {};
    h.destroy();
  }
}

void RoutineState::stop() {
  if (done) return;
  stopped = true;
  // A coroutine may be destroyed only while suspended, so a routine that stops itself is left to
  // resume() to clean up.
  if (!running) destroyFrames();
}

void RoutineState::resume() {
  if (stopped || done || !leaf) return;
  running = true;
  leaf.resume();
  running = false;
  if (stopped || done) destroyFrames();
}

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
  detail::RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->wait = kind;
  s->until = until;
  s->condition = std::move(condition);
  s->issuedFrame = Time::frameCount();
}

// Returning the child's handle starts it at once, without nesting another resume call. The leaf
// moves to the child at its first recorded wait.
std::coroutine_handle<> detail::ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
  Routine::promise_type& p = child.handle_.promise();
  p.state = parent.promise().state;
  p.parent = parent;
  return child.handle_;
}

// A stopped routine must not continue into its parent. If A awaits B, B's end continues A; A has
// no parent, so its end sets done and resume() destroys the frames.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.state && p.state->stopped) return std::noop_coroutine();
  if (p.parent) return p.parent;
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    core::Log::error(std::string("[Engine]a routine threw and ends: ") + e.what());
  } catch (...) {
    core::Log::error("[Engine]a routine threw and ends");
  }
  // Final suspend follows and sees this flag, so an exception in a nested routine ends the whole
  // chain and does not reach the parent.
  if (state) state->stopped = true;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  // The deadline is absolute: a 2 second wait issued at time 10 is stored as 12.
  return {detail::WaitKind::Seconds, Time::time() + w.seconds, {}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealtime w) {
  return {detail::WaitKind::Realtime, Time::realtimeSinceStartup() + w.seconds, {}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {detail::WaitKind::Frame, 0.0, {}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  return {detail::WaitKind::EndOfFrame, 0.0, {}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  return {detail::WaitKind::Until, 0.0, std::move(w.condition)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  return {detail::WaitKind::While, 0.0, std::move(w.condition)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle started) {
  // WaitKind::None makes await_ready true, so the caller goes on without suspending.
  if (!started.running()) return {detail::WaitKind::None, 0.0, {}};
  return {detail::WaitKind::Until, 0.0, [started] { return !started.running(); }};
}

}  // namespace tessalo::engine
