// The tween stage hook.
#include "platform/tween/engine_stage.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/tween/runner.hpp"

namespace tessalo::tween {

// Empties the default runner, then drives it from the engine's tween stage with both scaled and
// unscaled frame times; the module wraps this and undoes the hook.
core::EventToken attach(engine::Engine& engine) {
  defaultRunner().clear();
  return engine.addStageHook(engine::Stage::Tween, [](float scaledDelta) {
    defaultRunner().update(scaledDelta, engine::Time::unscaledDeltaTime());
  });
}

engine::Module tweenModule() {
  return {"tween", [](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            engine::Engine* engine = &context.engine;
            const core::EventToken token = attach(*engine);
            // A shared_ptr runs its deleter even for a null pointer, when the last copy goes. The
            // engine must still exist then.
            return std::shared_ptr<void>(
                nullptr, [engine, token](void*) { engine->removeStageHook(engine::Stage::Tween, token); });
          }};
}

}  // namespace tessalo::tween
