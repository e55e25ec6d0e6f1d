// The display of a running program on the SDL backend: the desktop window, or no window at all headless.
#pragma once

#include <memory>
#include <string>

#include "platform/app/display.hpp"

namespace tessalo::engine {
class Engine;
}

namespace tessalo::app {

// The screen of a headless run: the reference screen itself, so script points are screen pixels too.
inline constexpr int kHeadlessScreenWidth = 1080;
inline constexpr int kHeadlessScreenHeight = 1920;

class BackendDisplay : public Display {
 public:
  // Plugs the backend's input stage (and, with a window, its render stage) into the engine.
  virtual void install(engine::Engine& engine) = 0;
};

// Fonts from the resource folder in both cases; the window and the sound device only on the desktop.
// Null when a window was wanted and none could be opened (the reason is logged).
std::unique_ptr<BackendDisplay> makeBackendDisplay(bool headless, const std::string& title);

}  // namespace tessalo::app
