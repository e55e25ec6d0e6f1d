// Input scripts for headless runs: the commands, and the parser that checks a whole script before a run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/input/input.hpp"

namespace tessalo::headless {

enum class ScriptCommandKind {
  Wait,
  Tap,
  TapText,
  KeyBack,
  Tilt,
  Screenshot,
  ExpectText,
  Pause,
  Resume,
  Quit,
  Press,
  Release,
  Hold,
  PointerDown,
  PointerMove,
  PointerUp,
  Drag,
  Type
};

struct ScriptCommand final {
  ScriptCommandKind kind = ScriptCommandKind::Wait;
  int line = 0;          // 1-based line in the script text
  double seconds = 0.0;  // Wait, Hold, Drag
  float x = 0.0f;        // Tap, Pointer*, Drag's start (reference pixels); Tilt (accelerometer)
  float y = 0.0f;
  float x2 = 0.0f;  // Drag's end
  float y2 = 0.0f;
  input::KeyCode key = input::KeyCode::None;  // Press, Release, Hold
  std::string text;  // TapText, ExpectText: the text shown; Screenshot: the file; Type: the characters
};

struct ScriptError final {
  int line = 0;
  std::string message;
};

struct ParsedScript final {
  std::vector<ScriptCommand> commands;
  std::vector<ScriptError> errors;  // every bad line, in order; a script with any is not run
  bool ok() const { return errors.empty(); }
};

// Parses script text. Lines may end in "\n" or "\r\n"; leading and trailing spaces are ignored; a text
// argument is the rest of the line, inner spaces included. Tap points are pixels of the program's
// reference screen, origin at the top left, x to the right, y down; one off that screen is an error.
ParsedScript parseScript(std::string_view text, engine::ReferenceScreen screen = {});

// Reads and parses a script file; a file that cannot be read is one error on line 0.
ParsedScript loadScript(const std::filesystem::path& path, engine::ReferenceScreen screen = {});

// "FILE:LINE: message" lines for every error, ready for stderr.
std::string describeErrors(const ParsedScript& script, std::string_view origin);

std::string_view commandName(ScriptCommandKind kind);

}  // namespace tessalo::headless
