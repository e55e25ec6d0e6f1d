// The command line every program shares: run mode, run length, script, screenshot, folders, language,
// settings.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.hpp"

namespace tessalo::app {

// Process exit statuses, the same for every program and for the script driver.
inline constexpr int kExitOk = 0;
inline constexpr int kExitStepFailed = 1;
inline constexpr int kExitUsage = 2;

// An option one program adds to the shared ones (the arcade's choice of game, for example). It always
// takes a value.
struct ExtraOption final {
  std::string name;       // without the leading "--"
  std::string valueName;  // shown in the usage, e.g. "NAME"
  std::string help;
};

struct LaunchOptions final {
  bool headless = false;
  bool realtime = false;            // headless only: frames paced to real time
  std::optional<long long> frames;  // at least 1
  std::optional<double> seconds;    // greater than 0
  std::optional<std::string> scriptPath;
  std::optional<std::string> screenshotPath;
  std::optional<std::string> dataDir;
  std::optional<std::string> lang;  // one of languageCodes()
  std::optional<std::string> settingsPath;
  std::optional<std::string> resourcesDir;
  std::map<std::string, std::string, std::less<>> extras;  // values of the program's extra options
};

struct CommandLineResult final {
  enum class Outcome { Run, Help, Error };
  Outcome outcome = Outcome::Error;
  LaunchOptions options;  // meaningful for Run
  std::string error;      // one line, for Error
};

// The language codes `--lang` accepts: the game's two-letter codes and "us".
std::span<const std::string_view> languageCodes();

// Parses the arguments after the program name. Values come as the next argument or after "=".
CommandLineResult parseCommandLine(std::span<const std::string> args,
                                   std::span<const ExtraOption> extras = {});

// Same, from main()'s arguments.
CommandLineResult parseCommandLine(int argc, const char* const* argv,
                                   std::span<const ExtraOption> extras = {});

// The usage text that `--help` prints and that follows an error message; script points are given in
// the program's reference screen.
std::string usage(std::string_view program, std::span<const ExtraOption> extras = {},
                  engine::ReferenceScreen screen = {});

}  // namespace tessalo::app
