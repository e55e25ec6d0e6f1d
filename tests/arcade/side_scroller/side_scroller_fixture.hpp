// The side-scroller under a hand-stepped engine with the real 2D world, on its own screen, its scenes
// registered: small arenas built from the scenes' own parts, or the scenes themselves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/scenes.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"

namespace tessalo::arcade::side_scroller::testing {

class SideScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    world_ = std::make_unique<physics2d::World>(*engine_);
    engine::Screen::setSize(kReferenceWidth, kReferenceHeight);
    engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
    input::Input& in = input::Input::instance();
    in.reset();
    in.setScreenSize(kReferenceWidth, kReferenceHeight);
    in.setReferenceSize(kReferenceWidth, kReferenceHeight);
    ui::EventSystem::reset();
    ui::installInputStage(*engine_);
    fonts_ = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    ui::FontMetrics::setCurrent(fonts_.get());
    registerSideScrollerScenes(engine_->registry());
  }
  void TearDown() override {
    world_.reset();
    engine_.reset();
    ui::FontMetrics::setCurrent(nullptr);
    input::Input::instance().reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step(1.0 / 60.0);
  }
  // Loads a registered scene and runs the frame that builds it.
  void open(const std::string& scene) {
    engine::SceneManager::loadScene(scene);
    frames(1);
  }
  std::string scene() const { return engine::SceneManager::activeScene().name; }
  // A key pressed on one frame and released on the next.
  void tap(input::KeyCode key) {
    input::Input::instance().keyDown(key);
    frames(1);
    input::Input::instance().keyUp(key);
    frames(1);
  }
  void hold(input::KeyCode key) { input::Input::instance().keyDown(key); }
  void release(input::KeyCode key) { input::Input::instance().keyUp(key); }
  // A flat floor tagged "Floor" under a camera, built as one creation batch like a scene.
  void arena() {
    engine::CreationBatch batch;
    kit::camera(kit::kDaySky, false);
    kit::ground(-40.0f, 40.0f, 0.0f);
  }

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<physics2d::World> world_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
};

}  // namespace tessalo::arcade::side_scroller::testing
