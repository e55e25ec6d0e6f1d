// The scene "Game" (which builds the dialogs) on a hand clock, with recording analytics, real fonts
// for drawing, and a phone stand-in that records what the dialogs ask of the platform.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/font_metrics.hpp"
#include "puzzle/board/board_templates.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/save/level_save.hpp"
#include "services/ads/control_ads.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scenes.hpp"
#include "shell/screens/canvas_rate.hpp"
#include "shell/screens/screen_platform.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::shell::testing {

// A phone: Android or not, a store app or not, and whether anything takes an activity.
class RecordingPhone final : public IScreenPlatform {
 public:
  bool android = true;
  bool storeInstalled = true;
  bool handles = true;
  std::vector<ScreenIntent> intents;
  std::vector<std::string> urls;

  bool IsAndroid() const override { return android; }
  std::string OperatingSystem() const override { return "Android OS 14 / API-34"; }
  std::string DeviceModel() const override { return "Maker Phone 7"; }
  std::string AppVersion() const override { return "1.7.0"; }
  std::string PackageName() const override { return "com.vkd.tessalo.bubble.parts"; }
  bool IsPackageInstalled(const std::string& package) const override {
    return storeInstalled && package == "com.android.vending";
  }
  bool StartActivity(const ScreenIntent& intent) override {
    intents.push_back(intent);
    return handles;
  }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
};

inline constexpr double kFrame = 1.0 / 60.0;

class DialogWorld {
 public:
  DialogWorld() {
    fonts = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    ui::FontMetrics::setCurrent(fonts.get());
    analytics = std::make_shared<sdk::RecordingAnalytics>();
    sdk::SdkServices::setAnalytics(analytics);
    phone = std::make_shared<RecordingPhone>();
    screen_platform::SetCurrent(phone);
    puzzle::BoardTemplates::Register();
    scenes::registerTemplates();
    engine::SceneManager::registerScene(scenes::kGameScene, scenes::buildGameScene);
    world.engine.manualClock()->setLocalTime(engine::normalizedDateTime(2026, 3, 10, 9));
    for (const auto& [words, tip] : {std::pair{std::vector<std::string>{"NORTH", "HOME"}, "Start"},
                                     std::pair{std::vector<std::string>{"CAT", "DOG", "SUN"}, "Pets"},
                                     std::pair{std::vector<std::string>{"RED", "BLUE"}, "Colours"},
                                     std::pair{std::vector<std::string>{"ONE", "TWO"}, "Numbers"}}) {
      std::vector<puzzle::WordData> level;
      for (const auto& w : words)
        level.emplace_back(w, static_cast<std::int32_t>(level.size()), std::vector{w});
      ControlMain::listStrings.push_back(level, tip);
    }
    ControlMain::bonusDictionary = BonusDictionary::FromText("note\n");
    services::ControlAds::applicationPauseByAd = false;
    CanvasRate::Disable_Escape = false;
    // The first tutorial has been seen.
    storage::PreferenceStore::current().setInt("guide", 1);
    // Shared by tests and benchmarks, so no test macro: a world whose saved values cannot be written
    // is not the world the caller asked for.
    if (!storage::PreferenceStore::current().flush().ok())
      throw std::runtime_error("the dialog world cannot write its preferences");
  }

  ~DialogWorld() {
    puzzle::ControlGame::isShowMessageBox = false;
    CanvasRate::Disable_Escape = false;
    services::ControlAds::applicationPauseByAd = false;
    screen_platform::SetCurrent(nullptr);
    sdk::SdkServices::reset();
    ui::FontMetrics::setCurrent(nullptr);
  }

  DialogWorld(const DialogWorld&) = delete;
  DialogWorld& operator=(const DialogWorld&) = delete;

  // A new run of the scene "Game", as the store is on disk.
  ControlMain* start() {
    if (!physics) physics.emplace(world.engine);  // the board's bubbles need a world
    world.restartStore();
    engine::SceneManager::loadScene(scenes::kGameScene);
    run(2 * kFrame);
    main = ControlMain::Instance;
    return main;
  }

  // A run that has reached play on its saved level (the dialogs that the level's start opens are up).
  ControlMain* startInPlay() {
    start();
    const double begin = engine::Time::time();
    while (!(main->isCanvasGame && puzzle::ControlGame::Instance && puzzle::ControlGame::Instance->game()) &&
           engine::Time::time() - begin < 10.0) {
      world.engine.step(kFrame);
    }
    run(2.0);
    return main;
  }

  void run(double seconds) { world.engine.runFor(seconds, kFrame); }

  // The screen as drawn, also written under test-output.
  render::Bitmap picture(const std::string& name) {
    sdl::OffscreenTarget target(1080, 1920, fonts.get());
    target.draw(render::buildFrame());
    render::Bitmap pixels = target.pixels();
    const auto out = std::filesystem::path(TESSALO_BIN_DIR) / "test-output";
    std::filesystem::create_directories(out);
    sdl::savePng(pixels, out / name);
    return pixels;
  }

  ShellWorld world;
  // Let go before the engine, as the program runner does.
  std::optional<physics2d::World> physics;
  std::unique_ptr<sdl::TtfFonts> fonts;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  std::shared_ptr<RecordingPhone> phone;
  ControlMain* main = nullptr;
};

}  // namespace tessalo::shell::testing
