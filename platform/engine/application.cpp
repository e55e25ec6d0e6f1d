// Application and screen state shared by the app loop and game code; reset with each new engine.
#include "platform/engine/application.hpp"

#include <atomic>

#include "platform/engine/engine.hpp"

namespace tessalo::engine {
namespace {

std::atomic<bool> gQuit{false};
int gTargetFrameRate = -1;
int gWidth = 1080;
int gHeight = 1920;

}  // namespace

namespace detail {
void resetApplicationStatics() {
  gQuit = false;
  gTargetFrameRate = -1;
  gWidth = 1080;
  gHeight = 1920;
}
}  // namespace detail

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

}  // namespace tessalo::engine
