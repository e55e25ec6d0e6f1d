// The start of every program: command line, settings, folders, the engine, a window or a headless run,
// the input script, and the exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/command_line.hpp"

namespace tessalo::app {

struct Program final {
  std::string name;  // as typed on the command line: "tessalo"
  std::vector<ExtraOption> extraOptions;
  // Registers the program's scenes and returns the name of the one to open first. Runs once the engine,
  // the folders and the settings are set up, before the first frame.
  std::function<std::string(const LaunchOptions&)> buildScenes;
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
