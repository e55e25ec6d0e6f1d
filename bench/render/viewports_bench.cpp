// The 3D pass with a minimap: a field of lit blocks on a ground at 960 x 540 seen by a perspective
// main view, with and without an orthographic top-down camera in a corner a quarter of the screen
// wide and high, and that corner camera alone; the main view alone is the reference.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/rasterizer.hpp"
#include "platform/render/world3d_pass.hpp"

namespace {

using namespace tessalo;
using core::Color;
using core::Vector3;
using engine::GameObject;

struct Field {
  Field() {
    engine::Screen::setSize(960, 540);
    GameObject* m = GameObject::create("Main Camera");
    m->setTag("MainCamera");
    m->transform()->setPosition({0, 6, -18});
    m->transform()->lookAt({0, 0, 0});
    main = m->addComponent<render::Camera>();
    main->orthographic = false;
    GameObject* n = GameObject::create("Minimap Camera");
    n->transform()->setPosition({0, 30, 0});
    n->transform()->setEulerAngles({90, 0, 0});
    minimap = n->addComponent<render::Camera>();
    minimap->orthographicSize = 20.0f;
    minimap->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    minimap->depth = 1.0f;
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->addComponent<render::DirectionalLight>();
    GameObject* ground = GameObject::create("Ground");
    ground->transform()->setLocalScale({5, 1, 5});
    ground->addComponent<render::MeshRenderer>()->mesh = render::Mesh::plane(8);
    for (int x = -4; x <= 4; ++x) {
      for (int z = -4; z <= 4; ++z) {
        GameObject* b = GameObject::create("Block");
        b->transform()->setPosition({static_cast<float>(x) * 4.0f, 1, static_cast<float>(z) * 4.0f});
        b->transform()->setLocalScale({1.5f, 2, 1.5f});
        auto* r = b->addComponent<render::MeshRenderer>();
        r->mesh = render::Mesh::box();
        r->material->color = Color(0.8f, 0.5f + 0.05f * static_cast<float>(x), 0.3f, 1);
      }
    }
  }
  engine::Engine engine;
  render::Camera* main = nullptr;
  render::Camera* minimap = nullptr;
};

void run(benchmark::State& state, bool withMain, bool withMinimap) {
  Field field;
  field.main->setEnabled(withMain);
  field.minimap->setEnabled(withMinimap);
  render::Rasterizer rasterizer;
  std::vector<const render::Camera*> cameras;
  for (render::Camera* c : render::Camera::allCameras()) cameras.push_back(c);
  for (auto _ : state) {
    render::rasterizeWorld(cameras, rasterizer);
    benchmark::DoNotOptimize(rasterizer.picture().pixels.data());
  }
  state.counters["pixels"] = static_cast<double>(rasterizer.pixelsDrawn());
}

// What any frame pays before a camera draws: the screen-sized picture and depth, cleared once.
void BM_PictureClearOnly(benchmark::State& state) {
  render::Rasterizer rasterizer;
  for (auto _ : state) {
    rasterizer.begin(960, 540, Color(0, 0, 0, 1));
    benchmark::DoNotOptimize(rasterizer.picture().pixels.data());
  }
}
BENCHMARK(BM_PictureClearOnly)->Unit(benchmark::kMillisecond);

void BM_MainViewAlone(benchmark::State& state) { run(state, true, false); }
void BM_MainViewWithMinimap(benchmark::State& state) { run(state, true, true); }
void BM_MinimapAlone(benchmark::State& state) { run(state, false, true); }
BENCHMARK(BM_MainViewAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainViewWithMinimap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimapAlone)->Unit(benchmark::kMillisecond);

}  // namespace
