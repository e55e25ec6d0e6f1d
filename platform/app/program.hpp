// The start of every program: command line, settings, folders, the engine and the modules the program
// uses, a window or a headless run, the input script, and the exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/command_line.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/registry.hpp"

namespace tessalo::app {

struct Program final {
  std::string name;  // as typed on the command line: "tessalo"
  std::vector<ExtraOption> extraOptions;
  // The screen it is drawn for: its canvases' reference scaler, the headless screen and its screenshots,
  // the script's points and the window's aspect. Portrait 1080 x 1920 unless the program says otherwise.
  engine::ReferenceScreen screen;
  // What the runner starts for it, in this order, and ends in the reverse order: the 2D physics world,
  // the tween stage, the sound device, the SDK stand-ins (physics2d::physics2dModule(),
  // tween::tweenModule(), sdl::audioModule(), sdk::desktopServicesModule()). No game component owns them.
  std::vector<engine::Module> modules;
  // Registers the program's scenes and templates in the engine's registry; the scene registered first
  // opens first. Runs once the engine, its modules, the folders and the settings are set up, before the
  // first frame.
  std::function<void(engine::Registry&, const LaunchOptions&)> registerScenes;
};

// Runs the program to its end and returns the process exit status: 0 when the run ended normally (the
// script, if any, ran to its end), 1 when a script step failed or the final screenshot could not be
// saved, 2 for a bad command line, settings file or script (reported before anything runs), and 128 + the
// signal's number when an interrupt or termination request stopped a headless run (quit hooks ran).
int runProgram(const Program& program, int argc, const char* const* argv);

// The options of the running program (empty ones before runProgram parsed them). Game code reads the
// language override here.
const LaunchOptions& currentLaunchOptions();

}  // namespace tessalo::app
