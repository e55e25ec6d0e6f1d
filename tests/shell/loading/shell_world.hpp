// A small world for the shell's tests: an engine on a hand clock with tweens, a 1080 x 1920 screen,
// a fresh data folder with its preference store, and a resource folder holding a packed level list,
// a dictionary and the built-in configuration.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/tween/runner.hpp"
#include "platform/ui/event_system.hpp"
#include "services/config/game_config.hpp"
#include "shell/loading/control_loading.hpp"
#include "shell/loading/loading_background.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/main/control_main.hpp"
#include "shell/resources/safety_utils.hpp"
#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::shell::testing {

// Three short levels: the words of each are its pieces joined.
inline constexpr const char* kLevels =
    "NO_RTH;HO_ME---Start\n"
    "CA_T;DO_G;SU_N---Pets\n"
    "RE_D;BL_UE---Colours\n";
// One word per line. None of them is an answer in kLevels; the loading test looks up "thorn".
inline constexpr const char* kDictionary = "note\nmoth\nhorn\nthorn\n";

// Points the process-wide folders, stores and static fields at a private temporary place, and the
// destructor puts the folders back. Because that state is shared, worlds should follow one another
// and not overlap. A test that wants other settings changes them after construction, since the
// constructor overwrites them.
class ShellWorld {
 public:
  explicit ShellWorld(bool withLevels = true, bool withDictionary = true) {
    // Both roots must be read before setCurrent replaces them, or the destructor would have
    // nothing to return to.
    savedData_ = storage::PrivateFolder::current().root();
    savedResources_ = resources::ResourceFolder::current().root();
    // The folders have to exist before the files below are copied and written into them.
    std::filesystem::create_directories(dataDir());
    std::filesystem::create_directories(resourceDir());
    storage::PrivateFolder::setCurrent(dataDir());
    storage::PreferenceStore::current().reopen(dataDir() / storage::PreferenceStore::kFileName);
    resources::ResourceFolder::setCurrent(resourceDir());
    std::filesystem::copy_file(std::filesystem::path(TESSALO_SOURCE_DIR) / "resources" / "Config.json",
                               resourceDir() / "Config.json");
    std::filesystem::copy_file(std::filesystem::path(TESSALO_SOURCE_DIR) / "resources" / "tus.json",
                               resourceDir() / "tus.json");
    // A resource name is a kind letter plus the language code: "l" for levels, "d" for the
    // dictionary, here with "us". Leaving a file out is how a test gets a failed loading step.
    if (withLevels) write("lus", SafetyUtils::Pack(kLevels));
    if (withDictionary) write("dus", SafetyUtils::Pack(kDictionary));
    app::Settings::global().remove(services::GameConfig::kServerSetting);
    services::GameConfig::ResetSettings();
    // Static fields keep their values between tests, so they are set to a known start here.
    // Otherwise the step and tick counts of one test would carry on into the next.
    ControlLoading::ResetCounters();
    LoadingBackground::bgidx = -1;
    ControlMain::listStrings.clear();
    ControlMain::bonusDictionary.reset();
    ControlMain::levelsLanguage = "us";
    ControlMain::bonusDictionaryLanguage = "us";
    ControlMain::test_bg = -1;
    ControlMain::isMoveBottom = false;
    LanguageCode::setOverride("us");
    engine::Screen::setSize(1080, 1920);
    input::Input::instance().reset();
    ui::EventSystem::reset();
    // Input and tweens are attached to this world's own engine, so they move when a test steps it.
    ui::installInputStage(engine);
    tween::attach(engine);
  }
  // Tweens are killed first, while the engine and its objects still exist, because members are
  // destroyed after this body. The store is likewise reopened on the old folder before the
  // temporary one goes. The ControlMain fields and the screen size are left as they are; the next
  // world's constructor sets them.
  ~ShellWorld() {
    tween::killAll();
    input::Input::instance().reset();
    ui::EventSystem::reset();
    storage::PrivateFolder::setCurrent(savedData_);
    storage::PreferenceStore::current().reopen(savedData_ / storage::PreferenceStore::kFileName);
    resources::ResourceFolder::setCurrent(savedResources_);
    services::GameConfig::ResetSettings();
    LanguageCode::setOverride(std::nullopt);
  }
  // A copy would restore the saved folders a second time when it is destroyed.
  ShellWorld(const ShellWorld&) = delete;
  ShellWorld& operator=(const ShellWorld&) = delete;

  std::filesystem::path dataDir() const { return temp.path() / "data"; }
  std::filesystem::path resourceDir() const { return temp.path() / "resources"; }

  // Binary mode keeps packed bytes unchanged on every platform. A file of the same name is
  // replaced.
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(resourceDir() / name, std::ios::binary);
    out << bytes;
  }

  // The preferences as a restarted app reads them: back from the file.
  void restartStore() const {
    storage::PreferenceStore::current().reopen(dataDir() / storage::PreferenceStore::kFileName);
  }

  // Frames of 1/60 s until `seconds` more have passed.
  void run(double seconds) { engine.runFor(seconds); }

  // Declared before the engine, so the engine is destroyed while the folder still exists.
  storage::testing::TempFolder temp;
  engine::Engine engine;

 private:
  std::filesystem::path savedData_;
  std::filesystem::path savedResources_;
};

}  // namespace tessalo::shell::testing
