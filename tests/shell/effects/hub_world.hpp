// A small world for the hubs' and smoothing components' tests: an engine on a hand clock with the
// tween and input stages, a 1080 x 1920 screen and fresh single instances.
#pragma once

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/tween/runner.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/input/control_input.hpp"
#include "shell/sound/control_particle.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::shell::testing {

inline constexpr double kFrame = 1.0 / 60.0;

class HubWorld {
 public:
  HubWorld() {
    resetStatics();
    engine::Screen::setSize(1080, 1920);
    input::Input::instance().reset();
    ui::EventSystem::reset();
    ui::installInputStage(engine);
    tween::attach(engine);
  }
  ~HubWorld() {
    tween::killAll();
    input::Input::instance().reset();
    ui::EventSystem::reset();
  }
  HubWorld(const HubWorld&) = delete;
  HubWorld& operator=(const HubWorld&) = delete;

  static void resetStatics() {
    ControlInput::Instance = nullptr;
    ControlInput::CanvasSize = {};
    ControlCanvas::Instance = nullptr;
    ControlSound::Instance = nullptr;
    ControlParticle::Instance = nullptr;
  }

  // One frame of 1/60 s, or frames until `seconds` more have passed.
  void frame() { engine.step(kFrame); }
  void run(double seconds) { engine.runFor(seconds); }

  static engine::GameObject* uiObject(const char* name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::create<ui::RectTransform>(name, parent);
  }

  engine::Engine engine;
};

}  // namespace tessalo::shell::testing
