// Routines: C++20 coroutines that a component hosts and that wait across frames.
//
//   engine::Routine ControlGame::WaitPreInit() {
//     co_await engine::waitSeconds(2.0f);          // game time: a time scale of 0 holds it
//     co_await engine::nextFrame();
//     co_await engine::waitUntil([this] { return ready_; });
//     co_await Flash();                            // another routine; resumes here when it ends
//   }
//   startRoutine(WaitPreInit());
//
// A routine runs synchronously up to its first wait when it is started. Waits issued in a frame are
// met at the earliest in the next frame's routine stage (end of frame: this frame's end-of-frame
// stage). A routine ends with its host: destroyed, or deactivated in the hierarchy; disabling only
// the component keeps it running. Make routines member functions (or free functions taking what they
// need by value): a lambda coroutine's captures die with the lambda object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace tessalo::engine {

class Component;
class Engine;
class Routine;
class RoutineHandle;

namespace detail {

struct ChildAwaiter;

enum class WaitKind { None, Seconds, Realtime, Frame, EndOfFrame, Until, While };

// One started routine: the top coroutine, the innermost one now waiting, and what it waits for.
struct RoutineState final {
  Component* host = nullptr;
  std::string name;  // empty unless started under a name
  std::coroutine_handle<> top;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0.0;  // game or real seconds, by wait kind
  std::function<bool()> condition;
  long long issuedFrame = 0;
  std::uint64_t seq = 0;  // start order: routines due in the same pass resume in it
  bool running = false;  // inside a resume right now
  bool stopped = false;
  bool done = false;
  ~RoutineState();
  // Ends the routine: destroys its frames now, or right after the resume in progress returns.
  void stop();
  void resume();
  void destroyFrames();
};

}  // namespace detail

struct WaitSeconds final {
  float seconds;
};
struct WaitRealtime final {
  float seconds;
};
struct NextFrame final {};
struct EndOfFrame final {};
struct WaitUntil final {
  std::function<bool()> condition;
};
struct WaitWhile final {
  std::function<bool()> condition;
};

// Game seconds (scaled time).
inline WaitSeconds waitSeconds(float seconds) {
  return {seconds};
}
// Real seconds since start-up, unaffected by the time scale.
inline WaitRealtime waitRealtime(float seconds) {
  return {seconds};
}
inline NextFrame nextFrame() {
  return {};
}
inline EndOfFrame endOfFrame() {
  return {};
}
inline WaitUntil waitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}
inline WaitWhile waitWhile(std::function<bool()> condition) {
  return {std::move(condition)};
}

class Routine final {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    detail::WaitKind kind;
    double until;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return kind == detail::WaitKind::None; }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    detail::ChildAwaiter await_transform(Routine child);
    // Waits until a routine started on its own ends (at once when it is not running).
    WaitAwaiter await_transform(RoutineHandle started);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }

 private:
  friend class Component;
  friend struct detail::ChildAwaiter;
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

namespace detail {

// Starts a nested routine in place of the caller; the caller resumes when it ends.
struct ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace detail

inline detail::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return detail::ChildAwaiter{std::move(child)};
}

// A started routine, as returned by Component::startRoutine. Empty handles are never running.
class RoutineHandle final {
 public:
  RoutineHandle() = default;
  bool running() const { return state_ && !state_->stopped && !state_->done; }
  explicit operator bool() const { return running(); }
  void stop() const {
    if (state_) state_->stop();
  }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

 private:
  friend class Component;
  friend struct Routine::promise_type;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::RoutineState> state_;
};

}  // namespace tessalo::engine
