// A world for the coin effects' tests: the shell's test world (hand clock, tweens, a fresh store)
// with a main controller that receives the credits, the coin templates and an empty pool.
#pragma once

#include "common/pool/game_object_pool_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "shell/coins/coin_templates.hpp"
#include "shell/input/control_input.hpp"
#include "shell/main/control_main.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::shell::testing {

class CoinWorld {
 public:
  CoinWorld() {
    common::GameObjectPoolManager::Reset();
    CoinTemplates::Register();
    ControlMain::Instance = nullptr;
    main = engine::GameObject::create("ControlMain")->addComponent<ControlMain>();
    world.engine.step(1.0 / 60.0);
    start = main->GetGold();
  }
  ~CoinWorld() {
    common::GameObjectPoolManager::Reset();
    ControlMain::Instance = nullptr;
  }
  CoinWorld(const CoinWorld&) = delete;
  CoinWorld& operator=(const CoinWorld&) = delete;

  // Coins credited since the world was made.
  int credited() const { return main->GetGold() - start; }
  void run(double seconds) { world.run(seconds); }
  // Frames of 1/60 s: deadlines are checked on the frames just before and after them.
  void frames(int n) { world.engine.runFrames(n); }
  // World units for a distance in reference canvas units.
  static float canvasUnits(float units) { return units * ControlInput::CanvasScale; }

  ShellWorld world;
  ControlMain* main = nullptr;
  int start = 0;
};

}  // namespace tessalo::shell::testing
