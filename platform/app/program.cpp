// The program runner: checks everything it was given before the first frame, then runs the loop with the
// window or headless, plays the script, and turns the outcome into the exit status.
#include "platform/app/program.hpp"

#include <atomic>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/app/backend_display.hpp"
#include "platform/app/main_loop.hpp"
#include "platform/app/settings.hpp"
#include "platform/app/start_failure.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/headless/engine_script_target.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_driver.hpp"
#include "platform/input/input.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::app {

namespace {

LaunchOptions gOptions;

// An interrupt (Ctrl-C) or a termination request ends a headless run the way a quit does, so the
// components' quit hooks still run; with a window, SDL turns both into a close of the window.
std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler only touches lock-free atomics");

extern "C" void onStopSignal(int signal) {
  gStopSignal = signal;
  engine::Application::quit();
}

// Installs the handlers for one run and puts the previous ones back afterwards.
class StopSignals final {
 public:
  StopSignals() {
    gStopSignal = 0;
    previousInt_ = std::signal(SIGINT, onStopSignal);
    previousTerm_ = std::signal(SIGTERM, onStopSignal);
  }
  ~StopSignals() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void (*previousInt_)(int) = SIG_DFL;
  void (*previousTerm_)(int) = SIG_DFL;
};

// The modules of one run, ended in the reverse of their start, before the engine they plug into.
class RunningModules final {
 public:
  RunningModules() = default;
  ~RunningModules() {
    while (!running_.empty()) running_.pop_back();
  }
  RunningModules(const RunningModules&) = delete;
  RunningModules& operator=(const RunningModules&) = delete;

  // An error text when a module could not start; the ones started before it stay until the end.
  std::optional<std::string> start(const std::vector<engine::Module>& modules,
                                   const engine::ModuleContext& context) {
    for (const engine::Module& module : modules) {
      if (!module.start) continue;
      try {
        running_.push_back(module.start(context));
      } catch (const std::exception& e) {
        return "cannot start the module \"" + module.name + "\": " + e.what();
      } catch (...) {
        return "cannot start the module \"" + module.name + "\"";
      }
    }
    return std::nullopt;
  }

 private:
  std::vector<std::shared_ptr<void>> running_;
};

int usageError(const Program& program, const std::string& message) {
  std::cerr << program.name << ": " << message << "\nTry '" << program.name << " --help'.\n";
  return kExitUsage;
}

// The folders come from the command line: a missing resource folder or a data folder that cannot be
// made would only show up later as odd behaviour, so they are refused up front.
std::optional<std::string> setUpFolders(const LaunchOptions& options) {
  std::error_code ec;
  const std::filesystem::path resources = options.resourcesDir ? std::filesystem::path(*options.resourcesDir)
                                                               : resources::ResourceFolder::defaultPath();
  if (options.resourcesDir && !std::filesystem::is_directory(resources, ec)) {
    return "--resources: no folder '" + resources.string() + "'";
  }
  resources::ResourceFolder::setCurrent(resources);

  const std::filesystem::path data =
      options.dataDir ? std::filesystem::path(*options.dataDir) : storage::PrivateFolder::defaultPath();
  std::filesystem::create_directories(data, ec);
  if (!std::filesystem::is_directory(data, ec)) {
    return (options.dataDir ? "--data-dir: " : "data folder: ") + std::string("cannot make folder '") +
           data.string() + "'";
  }
  storage::PrivateFolder::setCurrent(data);
  // A run killed in the middle of a save leaves its temp file behind; each kill would add one more.
  if (const int stale = storage::removeStaleTempFiles(data); stale > 0)
    core::Log::info("removed " + std::to_string(stale) + " temp files left by an earlier run in " + data.string());
  return std::nullopt;
}

}  // namespace

const LaunchOptions& currentLaunchOptions() {
  return gOptions;
}

int runProgram(const Program& program, int argc, const char* const* argv) {
  if (program.screen.width <= 0 || program.screen.height <= 0) {
    std::cerr << program.name << ": the program's reference screen " << program.screen.width << " x "
              << program.screen.height << " has no area\n";
    return kExitStepFailed;
  }
  const CommandLineResult parsed = parseCommandLine(argc, argv, program.extraOptions);
  if (parsed.outcome == CommandLineResult::Outcome::Help) {
    std::cout << usage(program.name, program.extraOptions, program.screen);
    return kExitOk;
  }
  if (parsed.outcome == CommandLineResult::Outcome::Error) return usageError(program, parsed.error);
  gOptions = parsed.options;
  clearStartFailure();
  const LaunchOptions& options = gOptions;

  if (options.settingsPath) {
    if (core::Status loaded = Settings::global().loadFile(*options.settingsPath); !loaded)
      return usageError(program, loaded.error());
  }
  std::optional<headless::ParsedScript> script;
  if (options.scriptPath) {
    script = headless::loadScript(*options.scriptPath, program.screen);
    if (!script->ok()) {
      std::cerr << headless::describeErrors(*script, *options.scriptPath);
      return kExitUsage;
    }
  }
  if (auto error = setUpFolders(options)) return usageError(program, *error);

  const bool headlessRun = options.headless;
  // Made before the engine so that it outlives it: the objects' destroy hooks still find fonts and sound.
  std::unique_ptr<BackendDisplay> display = makeBackendDisplay(headlessRun, program.name, program.screen);
  if (!display) {
    std::cerr << program.name << ": cannot open a window; run with --headless where there is no display\n";
    return kExitStepFailed;
  }
  engine::Engine engine(headlessRun ? nullptr : std::make_unique<engine::SystemClock>());
  // Headless time steps by hand, but the calendar starts at today's date, as a real start would.
  if (engine::ManualClock* clock = engine.manualClock())
    clock->setLocalTime(engine::SystemClock().localNow());
  engine::Screen::setReference(program.screen);
  engine::Screen::setSize(display->width(), display->height());
  input::Input::instance().reset();
  input::Input::instance().setScreenSize(display->width(), display->height());
  input::Input::instance().setReferenceSize(program.screen.width, program.screen.height);
  // What the window or the script posted since the last frame becomes this frame's input state, then
  // reaches the UI; with a window, each frame is drawn and shown.
  display->install(engine);

  // Declared after the engine: the modules end before it does.
  RunningModules modules;
  if (auto error = modules.start(program.modules, engine::ModuleContext{engine, headlessRun})) {
    std::cerr << program.name << ": " << *error << "\n";
    return kExitStepFailed;
  }
  if (program.registerScenes) program.registerScenes(engine.registry(), options);
  if (const auto firstScene = engine.registry().firstScene()) engine::SceneManager::loadScene(*firstScene);

  MainLoop loop(engine, *display, headlessRun);
  loop.setRealtime(options.realtime);
  const bool limited = options.frames || options.seconds;
  if (options.frames) loop.setTickLimit(*options.frames);
  if (options.seconds) loop.setSecondsLimit(*options.seconds);
  if (headlessRun && !limited && !script) loop.setSecondsLimit(MainLoop::kDefaultHeadlessSeconds);

  std::optional<headless::ScriptDriver> driver;
  std::optional<headless::EngineScriptTarget> target;
  if (script) {
    driver.emplace(std::move(script->commands));
    target.emplace([&display](const std::string& path) { return display->saveScreenshot(path); },
                   [&loop](bool paused) { loop.setPaused(paused); });
    loop.beforeTick = [&](double runSeconds) {
      // The first scene is built in the first frame; the script starts once it is on screen.
      if (loop.ticks() == 0) return true;
      driver->beforeFrame(*target, runSeconds);
      if (driver->failure()) return false;
      return !(driver->finished() && !limited);
    };
  }

  {
    std::optional<StopSignals> stopSignals;
    if (headlessRun) stopSignals.emplace();
    loop.run();
  }

  int status = kExitOk;
  if (const int signal = gStopSignal.exchange(0); signal != 0) {
    std::cerr << program.name << ": stopped by signal " << signal << "\n";
    status = 128 + signal;
  } else if (driver && driver->failure()) {
    std::cerr << *options.scriptPath << ":" << driver->failure()->line << ": " << driver->failure()->message
              << "\n";
    status = kExitStepFailed;
  } else if (driver && !driver->finished()) {
    const char* why = loop.end() == MainLoop::End::Closed ? "the window was closed"
                      : loop.end() == MainLoop::End::Quit ? "the game quit"
                                                          : "the run's length was reached";
    std::cerr << *options.scriptPath << ":" << driver->currentLine() << ": " << why
              << " before the script's end\n";
    status = kExitStepFailed;
  }
  if (const auto failure = startFailure()) {
    std::cerr << program.name << ": the game could not start: " << *failure << "\n";
    if (status == kExitOk) status = kExitStepFailed;
  }
  if (options.screenshotPath) {
    if (auto error = display->saveScreenshot(*options.screenshotPath)) {
      std::cerr << program.name << ": cannot save the screenshot '" << *options.screenshotPath
                << "': " << *error << "\n";
      if (status == kExitOk) status = kExitStepFailed;
    }
  }
  return status;
}

}  // namespace tessalo::app
