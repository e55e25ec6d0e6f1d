// The jumper's scene "In_Game" under a hand-stepped engine with the real 2D world, on its own screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/jumper_menus.hpp"
#include "arcade/jumper/jumper_play.hpp"
#include "arcade/jumper/jumper_scenes.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"

namespace tessalo::arcade::jumper::testing {

// Gives a test a fresh engine, a 2D world on it, a fixed screen and an empty save folder. SetUp
// clears the process-wide state (input, events, save data) and registers the scenes; a test then
// calls openGame with a seed and moves time on through frames. TearDown undoes this so that the
// next test starts clean.
class JumperScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart; within one process the path
    // repeats, so it is emptied first.
    root_ = std::filesystem::temp_directory_path() / ("jumper_scene_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    storage::PrivateFolder::setCurrent(root_);
    Data_Manager::reset();
    engine_ = std::make_unique<engine::Engine>();
    world_ = std::make_unique<physics2d::World>(*engine_);
    engine::Screen::setSize(kReferenceWidth, kReferenceHeight);
    engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
    input::Input::instance().reset();
    input::Input::instance().setTilt({0.0f, 0.0f});
    input::Input::instance().setScreenSize(kReferenceWidth, kReferenceHeight);
    input::Input::instance().setReferenceSize(kReferenceWidth, kReferenceHeight);
    ui::EventSystem::reset();
    ui::installInputStage(*engine_);
    fonts_ = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    // The metrics get a plain pointer to fonts_, so TearDown sets it back to null before the
    // fixture's member is destroyed.
    ui::FontMetrics::setCurrent(fonts_.get());
    audio::AudioSystem::instance().setSoundFolder(std::filesystem::path(TESSALO_RESOURCE_DIR) / "sounds");
    registerJumperScenes(engine_->registry());
  }
  void TearDown() override {
    // The world was built on a reference to the engine, so it has to go first.
    world_.reset();
    engine_.reset();
    ui::FontMetrics::setCurrent(nullptr);
    input::Input::instance().reset();
    // Url is static: an address set by one test would otherwise reach the next.
    Submit_Score::Url = Submit_Score::kPlaceholderUrl;
    Data_Manager::reset();
    std::filesystem::remove_all(root_);
  }
  // Builds "In_Game" with the generator's draws from `seed`; nothing has run a frame yet.
  void openGame(std::uint32_t seed) {
    buildInGame();
    host_ = engine::GameObject::find("Game_Controller");
    controller_ = host_->getComponent<Game_Controller>();
    generator_ = host_->getComponent<Platform_Generator>();
    generator_->random.seed(seed);
    player_ = engine::GameObject::find("Doodler");
  }
  void frames(int n) {
    // 60 frames are one second of game time, so frames(30) is half a second.
    for (int i = 0; i < n; ++i) engine_->step(1.0 / 60.0);
  }
  engine::GameObject* background(std::size_t child) {
    return engine::GameObject::find("Background_Canvas")->transform()->child(child)->gameObject();
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<physics2d::World> world_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  // Borrowed from the scene: null until openGame fills them, and not to be used once TearDown has
  // run.
  engine::GameObject* host_ = nullptr;
  Game_Controller* controller_ = nullptr;
  Platform_Generator* generator_ = nullptr;
  engine::GameObject* player_ = nullptr;
};

}  // namespace tessalo::arcade::jumper::testing
