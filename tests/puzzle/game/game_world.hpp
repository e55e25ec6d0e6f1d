// A real scene "Game" for the in-game controller's tests: the shell's world on a hand clock with
// Box2D (the scene's own world), real font metrics and a recording sound device, the main controller, the
// game texts, the sound hub, recording analytics and attribution, and the scene's in-game controller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/font_metrics.hpp"
#include "puzzle/board/board_templates.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/save/level_save.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scenes.hpp"
#include "shell/sound/control_sound.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::puzzle::testing {

// Every clip the sound hub starts, by name, in order.
class RecordingAudio final : public audio::AudioBackend {
 public:
  bool available() const override { return true; }
  int play(const std::shared_ptr<const audio::AudioClip>& clip, float, bool) override {
    plays.push_back(clip ? clip->name : "");
    return static_cast<int>(plays.size());
  }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void setMasterVolume(float) override {}
  std::vector<std::string> plays;
};

// A word whose text is its pieces joined, numbered by its position in the level.
inline std::vector<WordData> level(const std::vector<std::vector<std::string>>& cuts) {
  std::vector<WordData> words;
  for (const auto& pieces : cuts) {
    std::string content;
    for (const auto& p : pieces) content += p;
    words.emplace_back(content, static_cast<std::int32_t>(words.size()), pieces);
  }
  return words;
}

class GameWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit GameWorld(const std::vector<std::vector<WordData>>& levels, const std::string& dictionary = "") {
    audio::AudioSystem& system = audio::AudioSystem::instance();
    system.clearClips();
    auto clip = [&system](const std::string& name) {
      auto c = std::make_shared<audio::AudioClip>();
      c->name = name;
      c->frequency = 22050;
      c->channels = 1;
      c->bitsPerSample = 16;
      c->frames = 2205;
      c->length = 0.1f;
      system.addClip(c);
    };
    for (const char* n :
         {"MusicMain",   "MusicWin",    "MusicGame",      "SoundStart",  "SoundWin",       "SoundIn",
          "SoundOut",    "SoundRemove", "SoundVibration", "SoundFound",  "SoundShake",     "ShuffleLetters",
          "HintThunder", "Hint",        "HintJiggle",     "AutoShuffle", "WinProgressBar", "LevelIncrement",
          "Confetti",    "Click",       "BonusProgress",  "BonusFull",   "BonusBurst"}) {
      clip(n);
    }
    for (int i = 1; i <= 8; ++i) {
      for (const char* stem : {"TileDrop", "CollectCoin", "LetterSelect", "LetterDeselect"}) {
        clip(stem + std::to_string(i));
      }
    }
    auto backend = std::make_unique<RecordingAudio>();
    audioDevice = backend.get();
    system.setBackend(std::move(backend));

    analytics = std::make_shared<sdk::RecordingAnalytics>();
    attribution = std::make_shared<sdk::RecordingAttribution>();
    sdk::SdkServices::setAnalytics(analytics);
    sdk::SdkServices::setAttribution(attribution);

    fonts = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    ui::FontMetrics::setCurrent(fonts.get());
    BoardTemplates::Register();
    shell::scenes::registerTemplates();
    engine::SceneManager::registerScene(shell::scenes::kGameScene, shell::scenes::buildGameScene);
    shell.engine.manualClock()->setLocalTime(engine::normalizedDateTime(2026, 3, 10, 9));
    shell::ControlMain::listStrings.clear();
    for (const auto& level : levels) shell::ControlMain::listStrings.push_back(level, "Tip");
    shell::ControlMain::bonusDictionary = shell::BonusDictionary::FromText(dictionary);

    // The first tutorial has been seen: no step is queued over the tests' levels.
    storage::PreferenceStore::current().setInt("guide", 1);
    engine::SceneManager::loadScene(shell::scenes::kGameScene);
    shell.engine.runFrames(2);
    main = shell::ControlMain::Instance;
    text = CanvasGameText::Instance;
    game = ControlGame::Instance;
    // The scene goes from its loading bar through the tips into the saved level on its own; let that
    // happen, then put the level away so each test starts from an empty game screen and no save.
    const double start = engine::Time::time();
    while (!(main->isCanvasGame && game->game() != nullptr) && engine::Time::time() - start < 10.0) {
      shell.engine.step(kFrame);
    }
    game->GameStop();
    shell.engine.runFor(1.0, kFrame);
    EXPECT_TRUE(storage::PrivateFolder::current().writeAll(kGameDataFile, ""));
  }

  ~GameWorld() {
    ControlGame::Instance = nullptr;
    ControlGame::isShowMessageBox = false;
    sdk::SdkServices::reset();
    ui::FontMetrics::setCurrent(nullptr);
    audio::AudioSystem::instance().setBackend(std::make_unique<audio::SilentBackend>());
    audio::AudioSystem::instance().clearClips();
  }

  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Prepares and starts level n as the main controller does, without the 2 s of tips.
  void startLevel(int n) {
    main->level = n;
    words = shell::ControlMain::listStrings[static_cast<std::size_t>(n)];
    game->GamePreInit(words);
    game->GameStart(words, false);
  }

  // Frames until the bubbles first rested and the level is in play.
  void settle() {
    const double start = engine::Time::time();
    while (!game->isStart && engine::Time::time() - start < 10.0) shell.engine.step(kFrame);
  }

  void run(double seconds) { shell.engine.runFor(seconds, kFrame); }

  void tap(int word, int piece) { game->CheckClickEnd({word, piece}); }

  std::size_t analyticsCount(const std::string& name) const { return analytics->count(name); }

  shell::testing::ShellWorld shell;
  std::unique_ptr<sdl::TtfFonts> fonts;
  RecordingAudio* audioDevice = nullptr;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  std::shared_ptr<sdk::RecordingAttribution> attribution;
  shell::ControlMain* main = nullptr;
  CanvasGameText* text = nullptr;
  ControlGame* game = nullptr;
  std::vector<WordData> words;
};

}  // namespace tessalo::puzzle::testing
