// Plugging the tween runner into the engine's frame.
#pragma once

#include "platform/core/event.hpp"
#include "platform/engine/module.hpp"

namespace tessalo::engine {
class Engine;
}

namespace tessalo::tween {

// Adds the tween stage hook: each frame, after the late updates and before rendering, the
// default runner moves game-clock tweens by the scaled frame time and real-clock ones by the
// unscaled frame time. Call once per engine; the hook ends with the engine. Tweens left from an
// earlier engine are dropped first, so every engine starts with an empty runner.
core::EventToken attach(engine::Engine& engine);

// The module "tween": attach() when the program starts; its end takes the stage hook away again.
engine::Module tweenModule();

}  // namespace tessalo::tween
