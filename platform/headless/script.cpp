// The script parser: one command a line, every argument checked before anything runs.
#include "platform/headless/script.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/headless/number_text.hpp"

namespace tessalo::headless {

namespace {

// Turns script text into commands and errors. loadScript reads the file and passes its content to
// parseScript, which cuts it into lines and gives each one that is neither blank nor a comment to
// parseLine. That looks the first word up in this table and checks the arguments by kind. The
// helpers report failure as a message, with an empty string meaning success, and a bad line does
// not stop the parse, so one pass reports the errors of all lines. A new command needs a row here,
// a larger array size and a case in parseLine.
constexpr std::array<std::pair<std::string_view, ScriptCommandKind>, 18> kCommands = {{
    {"wait", ScriptCommandKind::Wait},
    {"tap", ScriptCommandKind::Tap},
    {"tap-text", ScriptCommandKind::TapText},
    {"key", ScriptCommandKind::KeyBack},
    {"tilt", ScriptCommandKind::Tilt},
    {"screenshot", ScriptCommandKind::Screenshot},
    {"expect-text", ScriptCommandKind::ExpectText},
    {"pause", ScriptCommandKind::Pause},
    {"resume", ScriptCommandKind::Resume},
    {"quit", ScriptCommandKind::Quit},
    {"press", ScriptCommandKind::Press},
    {"release", ScriptCommandKind::Release},
    {"hold", ScriptCommandKind::Hold},
    {"pointer-down", ScriptCommandKind::PointerDown},
    {"pointer-move", ScriptCommandKind::PointerMove},
    {"pointer-up", ScriptCommandKind::PointerUp},
    {"drag", ScriptCommandKind::Drag},
    {"type", ScriptCommandKind::Type},
}};

// Counting '\r' as space lets files with CRLF line ends parse alike. '\n' is absent because
// parseScript has already split on it.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A run of spaces separates only once, so "10   20" gives two words. The words are views into s.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    // After trailing spaces nothing is left to read, and this test keeps an empty word out.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// A point of the reference screen from two words; an error message, empty when good.
std::string parsePoint(std::string_view xs, std::string_view ys, engine::ReferenceScreen screen, float& x,
                       float& y) {
  const auto px = parseFiniteNumber(xs);
  const auto py = parseFiniteNumber(ys);
  const std::string given = std::string(xs) + " " + std::string(ys);
  if (!px || !py) return "wants two numbers for a point, not '" + given + "'";
  // The edges belong to the screen: at width 1080, x 1080 passes and 1080.5 does not. The test
  // runs on the doubles, before rounding to float, and x and y are written only once both pass.
  if (*px < 0.0 || *px > screen.width || *py < 0.0 || *py > screen.height) {
    return "point " + given + " is off the " + std::to_string(screen.width) + " x " +
           std::to_string(screen.height) + " reference screen";
  }
  x = static_cast<float>(*px);
  y = static_cast<float>(*py);
  return {};
}

std::string parseKey(std::string_view name, input::KeyCode& key) {
  // On failure key is left as None; the caller then returns an error and the command is dropped.
  key = input::keyFromName(name);
  if (key == input::KeyCode::None) return "knows no key '" + std::string(name) + "'";
  return {};
}

// Parses one non-blank, non-comment line; returns an error message, empty when the line is good.
std::string parseLine(std::string_view line, engine::ReferenceScreen screen, ScriptCommand& command) {
  std::size_t nameEnd = 0;
  while (nameEnd < line.size() && !isSpace(line[nameEnd])) ++nameEnd;
  const std::string_view name = line.substr(0, nameEnd);
  // For "tap-text New  Game" rest is "New  Game" with both spaces, while args holds the two words.
  // Commands that take free text use rest for that reason.
  const std::string_view rest = trim(line.substr(nameEnd));
  const std::vector<std::string_view> args = words(rest);

  // The match is exact, so "Tap" is an unknown command.
  const auto it =
      std::find_if(kCommands.begin(), kCommands.end(), [&](const auto& c) { return c.first == name; });
  if (it == kCommands.end()) return "unknown command '" + std::string(name) + "'";
  command.kind = it->second;
  const std::string usage = std::string(name);

  switch (command.kind) {
    case ScriptCommandKind::Wait: {
      if (args.size() != 1) return "wait wants one number of seconds";
      const auto seconds = parseFiniteNumber(args[0]);
      if (!seconds || *seconds < 0.0)
        return "wait wants seconds of 0 or more, not '" + std::string(args[0]) + "'";
      command.seconds = *seconds;
      return {};
    }
    case ScriptCommandKind::Tap: {
      if (args.size() != 2) return "tap wants X Y in reference pixels";
      const auto x = parseFiniteNumber(args[0]);
      const auto y = parseFiniteNumber(args[1]);
      // Both values must exist before the range test below dereferences them.
      if (!x || !y) return "tap wants two numbers, not '" + std::string(rest) + "'";
      if (*x < 0.0 || *x > screen.width || *y < 0.0 || *y > screen.height) {
        return "tap point " + std::string(rest) + " is off the " + std::to_string(screen.width) + " x " +
               std::to_string(screen.height) + " reference screen";
      }
      command.x = static_cast<float>(*x);
      command.y = static_cast<float>(*y);
      return {};
    }
    case ScriptCommandKind::Tilt: {
      if (args.size() != 2) return "tilt wants X Y";
      const auto x = parseFiniteNumber(args[0]);
      const auto y = parseFiniteNumber(args[1]);
      // Unlike a point, a tilt has no range to check; any finite values pass, negative ones too.
      if (!x || !y) return "tilt wants two numbers, not '" + std::string(rest) + "'";
      command.x = static_cast<float>(*x);
      command.y = static_cast<float>(*y);
      return {};
    }
    case ScriptCommandKind::KeyBack:
      // The kind says everything, so the word itself is not stored.
      if (args.size() != 1 || args[0] != "back") return "key knows only 'back'";
      return {};
    case ScriptCommandKind::TapText:
    case ScriptCommandKind::ExpectText:
    case ScriptCommandKind::Screenshot:
      if (rest.empty())
        return usage + (command.kind == ScriptCommandKind::Screenshot ? " wants a file" : " wants a text");
      command.text = std::string(rest);
      return {};
    case ScriptCommandKind::Pause:
    case ScriptCommandKind::Resume:
    case ScriptCommandKind::Quit:
      if (!rest.empty()) return usage + " takes no argument";
      return {};
    case ScriptCommandKind::Press:
    case ScriptCommandKind::Release: {
      if (args.size() != 1) return usage + " wants one KEY";
      // The helper's message starts with a verb so that the command name fits before it: "press
      // knows no key 'foo'".
      if (std::string e = parseKey(args[0], command.key); !e.empty()) return usage + " " + e;
      return {};
    }
    case ScriptCommandKind::Hold: {
      if (args.size() != 2) return "hold wants KEY SECONDS";
      if (std::string e = parseKey(args[0], command.key); !e.empty()) return usage + " " + e;
      const auto seconds = parseFiniteNumber(args[1]);
      if (!seconds || *seconds < 0.0) return "hold wants seconds of 0 or more, not '" + std::string(args[1]) + "'";
      command.seconds = *seconds;
      return {};
    }
    case ScriptCommandKind::PointerDown:
    case ScriptCommandKind::PointerMove:
    case ScriptCommandKind::PointerUp: {
      if (args.size() != 2) return usage + " wants X Y in reference pixels";
      if (std::string e = parsePoint(args[0], args[1], screen, command.x, command.y); !e.empty())
        return usage + " " + e;
      return {};
    }
    case ScriptCommandKind::Drag: {
      if (args.size() != 5) return "drag wants X1 Y1 X2 Y2 SECONDS";
      // The start goes into x and y, the end into x2 and y2. Both must lie on the reference
      // screen.
      if (std::string e = parsePoint(args[0], args[1], screen, command.x, command.y); !e.empty())
        return "drag " + e;
      if (std::string e = parsePoint(args[2], args[3], screen, command.x2, command.y2); !e.empty())
        return "drag " + e;
      const auto seconds = parseFiniteNumber(args[4]);
      // 0 seconds is accepted.
      if (!seconds || *seconds < 0.0) return "drag wants seconds of 0 or more, not '" + std::string(args[4]) + "'";
      command.seconds = *seconds;
      return {};
    }
    case ScriptCommandKind::Type:
      if (rest.empty()) return "type wants a text";
      // rest was trimmed, so typed text cannot begin or end with a space.
      command.text = std::string(rest);
      return {};
  }
  // Each case above returns, so this is reached only by a kind that has a row in the table but no
  // case.
  return "unknown command '" + std::string(name) + "'";
}

}  // namespace

std::string_view commandName(ScriptCommandKind kind) {
  for (const auto& [name, k] : kCommands) {
    if (k == kind) return name;
  }
  // For a kind without a row in the table.
  return "?";
}

ParsedScript parseScript(std::string_view text, engine::ReferenceScreen screen) {
  ParsedScript script;
  int lineNumber = 0;
  std::size_t start = 0;
  // With <= a text that ends in a newline gets one last empty line, which is skipped. The loop
  // ends because start moves past the size: in "wait 1\nquit", 11 characters long, it goes 0, 7,
  // 12.
  while (start <= text.size()) {
    // On the last line find returns npos, which min cuts to the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trim(text.substr(start, end - start));
    // Counted before blank lines and comments are skipped, so reported numbers match the file.
    ++lineNumber;
    start = end + 1;
    // '#' starts a comment only at the beginning of a line: "wait 1 # rest" fails for having too
    // many arguments.
    if (line.empty() || line.front() == '#') continue;

    ScriptCommand command;
    command.line = lineNumber;
    if (std::string error = parseLine(line, screen, command); !error.empty()) {
      script.errors.push_back({lineNumber, std::move(error)});
    } else {
      script.commands.push_back(std::move(command));
    }
  }
  return script;
}

ParsedScript loadScript(const std::filesystem::path& path, engine::ReferenceScreen screen) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ParsedScript script;
    script.errors.push_back({0, "cannot read the script file"});
    return script;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  // A byte-order mark from an editor is not part of the first command.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  return parseScript(content, screen);
}

std::string describeErrors(const ParsedScript& script, std::string_view origin) {
  std::string out;
  for (const ScriptError& error : script.errors) {
    out += std::string(origin);
    // Gives "demo.txt:3: unknown command 'jump'" for a line, and "demo.txt: cannot read the script
    // file" when the line is 0.
    if (error.line > 0) out += ":" + std::to_string(error.line);
    out += ": " + error.message + "\n";
  }
  return out;
}

}  // namespace tessalo::headless
