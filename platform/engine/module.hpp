// The parts of the engine a program chooses to use (2D physics, tweens, sound, the SDK stand-ins), as
// the program runner starts and ends them.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tessalo::engine {

class Engine;

// What a module is started with.
struct ModuleContext final {
  Engine& engine;
  // No window and no devices: a module that would open a device stays silent.
  bool headless = false;
};

// The runner starts a program's modules in the order it lists them, once the engine exists and before
// the program registers its scenes, and ends them in the reverse order after the last frame and the
// quit hooks, before the engine and its objects go. Each module's own library makes its descriptor,
// so a program links only the modules it lists.
struct Module final {
  std::string name;  // "physics2d", "tween", "audio", "sdk", ...
  // Returns the module's running state, kept by the runner; letting it go ends the module. Null when
  // there is nothing to end.
  std::function<std::shared_ptr<void>(const ModuleContext&)> start;
};

}  // namespace tessalo::engine
