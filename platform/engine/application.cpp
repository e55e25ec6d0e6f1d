// Application and screen state shared by the app loop and game code; reset with each new engine.
#include "platform/engine/application.hpp"

#include <atomic>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"

namespace tessalo::engine {
namespace {

// State for the whole process, not held by an engine. Only the quit flag is atomic, so it can be
// raised from any thread; the other values are plain and need one thread or outside locking.
std::atomic<bool> gQuit{false};
int gTargetFrameRate = -1;
int gWidth = 1080;
int gHeight = 1920;
ReferenceScreen gReference;

}  // namespace

namespace detail {
// Repeats the initial values above, so a changed default has to be changed in both places.
void resetApplicationStatics() {
  gQuit = false;
  gTargetFrameRate = -1;
  gWidth = 1080;
  gHeight = 1920;
  gReference = ReferenceScreen{};
}
}  // namespace detail

// Only raises the flag. It stays up until resetApplicationStatics clears it.
void Application::quit() {
  gQuit = true;
}
bool Application::quitRequested() {
  return gQuit;
}
int Application::targetFrameRate() {
  return gTargetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
  gTargetFrameRate = fps;
}
bool Application::isPaused() {
  // The existence check comes first, so with no engine the answer is false and current() is not
  // called.
  return Engine::exists() && Engine::current().paused();
}

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
void Screen::setSize(int width, int height) {
  gWidth = width;
  gHeight = height;
}
ReferenceScreen Screen::reference() {
  return gReference;
}
void Screen::setReference(ReferenceScreen reference) {
  // A refused size, such as 1080 x 0, leaves the earlier reference screen in force.
  if (reference.width <= 0 || reference.height <= 0) {
    core::Log::error("Screen", "a reference screen of " + std::to_string(reference.width) + " x " +
                                   std::to_string(reference.height) + " is refused");
    return;
  }
  gReference = reference;
}

}  // namespace tessalo::engine
