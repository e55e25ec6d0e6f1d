// The display of a running program on the SDL backend: the desktop window, or no window at all headless.
#pragma once

#include <memory>
#include <string>

#include "platform/app/display.hpp"
#include "platform/engine/application.hpp"

namespace tessalo::engine {
class Engine;
}

namespace tessalo::app {

class BackendDisplay : public Display {
 public:
  // Plugs the backend's input stage (and, with a window, its render stage) into the engine.
  virtual void install(engine::Engine& engine) = 0;
};

// Fonts from the resource folder in both cases; the window only on the desktop, its picture of the
// reference's aspect. A headless screen is the reference screen itself, so script points are screen
// pixels too. Null when a window was wanted and none could be opened (the reason is logged).
std::unique_ptr<BackendDisplay> makeBackendDisplay(bool headless, const std::string& title,
                                                   engine::ReferenceScreen reference);

}  // namespace tessalo::app
