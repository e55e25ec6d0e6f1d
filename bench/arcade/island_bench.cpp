// The island at its busiest: the player walking in from the landing, every building, palm and cell in
// view, the hint line up and coconuts in the air; one whole frame at 960 x 540 (physics, the
// controller's sweeps, every hook, the 3D pass rasterized), against the bare frame of the same
// engine and window with a camera over an empty sky.
#include <benchmark/benchmark.h>

#include "arcade/island/island_models.hpp"
#include "arcade/island/island_scenes.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"

namespace {

using namespace tessalo;

struct Island {
  Island() {
    engine::Screen::setSize(960, 540);
    engine.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
    arcade::island::registerIslandScenes(engine.registry());
    engine::SceneManager::loadScene("Island");
    engine.step(1.0 / 60.0);
    engine::GameObject* hints = engine::GameObject::find("TextHints");
    if (hints) hints->sendMessage("ShowHint", std::string("This door seems locked..maybe that generator needs power..."));
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* nut = arcade::island::makeCoconut();
      nut->transform()->setPosition({-3.0f + static_cast<float>(i), 3.0f, -24.0f});
      nut->getComponent<physics3d::Rigidbody>()->setVelocity({0, 4, 20});
    }
    input::Input::instance().keyDown(input::KeyCode::W);
    engine.step(1.0 / 60.0);
  }
  ~Island() { input::Input::instance().reset(); }
  engine::Engine engine;
  physics3d::World world{engine};
};

void BM_IslandBusiestFrame(benchmark::State& state) {
  Island island;
  int frames = 0;
  for (auto _ : state) {
    // Walk the same few steps again and again, so that every frame sees the same island.
    if (++frames % 30 == 0) {
      engine::GameObject* player = engine::GameObject::find("Player");
      player->transform()->setPosition({0, 1.05f, -30});
    }
    island.engine.step(1.0 / 60.0);
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_IslandBusiestFrame)->Unit(benchmark::kMillisecond);

// The reference: the same engine and window drawing a perspective camera's empty sky.
void BM_EmptySkyFrame(benchmark::State& state) {
  engine::Screen::setSize(960, 540);
  engine::Engine engine;
  physics3d::World world{engine};
  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<render::Camera>()->orthographic = false;
  for (auto _ : state) {
    engine.step(1.0 / 60.0);
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_EmptySkyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
