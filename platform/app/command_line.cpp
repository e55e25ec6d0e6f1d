// The shared command line: a table of options, strict values, one-line errors.
#include "platform/app/command_line.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <sstream>

#include "platform/headless/number_text.hpp"

namespace tessalo::app {

namespace {

// The size is written out, so it must change with the list: a code too many does not compile, and
// one too few leaves an empty entry at the end.
constexpr std::array<std::string_view, 28> kLanguageCodes = {
    "bg", "cs", "da", "nl", "fi", "fr", "de", "el", "hu", "id", "it", "lt", "no", "pl",
    "pt", "ro", "ru", "sk", "sl", "es", "sv", "tr", "ms", "az", "ga", "hr", "sr", "us"};

// Reads one option's value into the options; returns an error text, empty when the value is good.
using ValueReader = std::function<std::string(LaunchOptions&, const std::string&)>;

// The texts are views, not copies. The shared options point at literals and the extras at the
// caller's ExtraOption strings, which must outlive the table built from them.
struct OptionSpec final {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  // Gets an empty string for a flag; for an option with a value name, parseCommandLine has already
  // refused an empty value.
  ValueReader read;
};

// Makes a reader that stores the text in the given field as it stands. It has no error case:
// whether the path exists is not looked at here.
ValueReader pathInto(std::optional<std::string> LaunchOptions::*field) {
  return [field](LaunchOptions& o, const std::string& value) {
    o.*field = value;
    return std::string{};
  };
}

const std::vector<OptionSpec>& sharedOptions() {
  // Built once, and listed by usage() in this order. The help entry is there for that listing,
  // since parseCommandLine answers --help before any reader runs.
  static const std::vector<OptionSpec> specs = {
      {"headless", "", "run without a window on a fixed 60 Hz clock, as fast as it goes",
       [](LaunchOptions& o, const std::string&) {
         o.headless = true;
         return std::string{};
       }},
      {"realtime", "",
       "with --headless: pace the 60 Hz frames to real time, for real servers and ad latencies",
       [](LaunchOptions& o, const std::string&) {
         o.realtime = true;
         return std::string{};
       }},
      {"frames", "N", "stop after N frames (N at least 1)",
       [](LaunchOptions& o, const std::string& value) {
         const auto n = headless::parseWholeNumber(value);
         // Text that is no whole number and a number below 1 share this message; the test for a
         // missing result must come first, as the next one reads it.
         if (!n || *n < 1) return "--frames wants a whole number of at least 1, not '" + value + "'";
         o.frames = *n;
         return std::string{};
       }},
      {"seconds", "S", "stop after S seconds of the run's clock (S greater than 0)",
       [](LaunchOptions& o, const std::string& value) {
         const auto s = headless::parseFiniteNumber(value);
         if (!s || *s <= 0.0) return "--seconds wants a number greater than 0, not '" + value + "'";
         o.seconds = *s;
         return std::string{};
       }},
      {"script", "FILE", "play the input script FILE (see below)", pathInto(&LaunchOptions::scriptPath)},
      {"screenshot", "OUT.png", "save the last frame as a PNG file",
       pathInto(&LaunchOptions::screenshotPath)},
      {"data-dir", "DIR", "keep saved data in DIR instead of the user's data folder",
       pathInto(&LaunchOptions::dataDir)},
      {"lang", "CODE", "use language CODE instead of the device language",
       [](LaunchOptions& o, const std::string& value) {
         const auto& codes = kLanguageCodes;
         // The match is exact, so "fr" passes and "FR" is refused with the full list of codes.
         if (std::find(codes.begin(), codes.end(), value) == codes.end()) {
           std::string list;
           for (const auto code : codes) list += (list.empty() ? "" : " ") + std::string(code);
           return "--lang wants one of " + list + ", not '" + value + "'";
         }
         o.lang = value;
         return std::string{};
       }},
      {"settings", "FILE",
       "read settings (hosts, ad unit ids, keys, fill rates) from the JSON object in FILE",
       pathInto(&LaunchOptions::settingsPath)},
      {"resources", "DIR", "read resources from DIR instead of the folder next to the program",
       pathInto(&LaunchOptions::resourcesDir)},
      {"help", "", "print this text and exit",
       [](LaunchOptions&, const std::string&) { return std::string{}; }},
  };
  return specs;
}

// The result carries default options, so nothing read before the mistake reaches the caller.
CommandLineResult failure(std::string message) {
  CommandLineResult result;
  result.outcome = CommandLineResult::Outcome::Error;
  result.error = std::move(message);
  return result;
}

// The whole argument must match: "--help=1" is not a call for help and later fails as a flag given
// a value.
bool isHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

}  // namespace

std::span<const std::string_view> languageCodes() {
  return kLanguageCodes;
}

CommandLineResult parseCommandLine(std::span<const std::string> args, std::span<const ExtraOption> extras) {
  // Help wins over everything else on the line, so "--help" always answers even after a typo.
  if (std::any_of(args.begin(), args.end(), isHelp)) {
    // The scan covers values too, so "--script -h" also ends here.
    CommandLineResult result;
    result.outcome = CommandLineResult::Outcome::Help;
    return result;
  }

  // A copy, because the shared table is static and one program's extras must not stay in it.
  std::vector<OptionSpec> specs = sharedOptions();
  for (const ExtraOption& extra : extras) {
    // Extras come after the shared options and the search below takes the first match, so an extra
    // with a shared option's name would never be reached.
    specs.push_back({extra.name, extra.valueName, extra.help,
                     [name = extra.name](LaunchOptions& o, const std::string& value) {
                       o.extras[name] = value;
                       return std::string{};
                     }});
  }

  CommandLineResult result;
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // At least one character must follow the dashes, so "--" alone, "-x" and a bare word that no
    // option took as its value all stop here.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return failure("unexpected argument '" + arg + "'");

    const auto eq = arg.find('=');
    // In "--frames=60" the sign is at 8, so the name is 8 - 2 = 6 characters long. The sign cannot
    // come before position 2, as the first two characters are known to be dashes; "--=5" gives an
    // empty name, which is then unknown.
    const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const auto spec =
        std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
    if (spec == specs.end()) return failure("unknown option '--" + name + "'");
    // insert() reports false for a name already present, so "--lang=fr --lang de" is an error
    // instead of the last one winning.
    if (!seen.insert(name).second) return failure("--" + name + " is given twice");

    std::string value;
    if (spec->valueName.empty()) {
      // Even "--headless=" with nothing after the sign is refused.
      if (eq != std::string::npos) return failure("--" + name + " takes no value");
    } else if (eq != std::string::npos) {
      // Only the first sign splits, so a value may hold more of them. This form is also the way to
      // give a value that starts with two dashes.
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0) {
      // Stepping i past the value keeps the loop from reading it as an option. A single dash is
      // let through, so "--seconds -5" reaches its reader and gets the message about the range.
      value = args[++i];
    } else {
      return failure("--" + name + " needs a value (" + std::string(spec->valueName) + ")");
    }
    // Catches both "--script=" and an empty next argument.
    if (!spec->valueName.empty() && value.empty()) {
      return failure("--" + name + " needs a value (" + std::string(spec->valueName) + ")");
    }

    // Readers write into the result as they go; a failure returns a separate result, so half-read
    // options are dropped.
    if (std::string error = spec->read(result.options, value); !error.empty())
      return failure(std::move(error));
  }

  // Rules between options wait until the whole line is read, so the order they are given in does
  // not matter.
  if (result.options.frames && result.options.seconds) return failure("give --frames or --seconds, not both");
  // A window runs on real time already; asking for it there is a mistake worth saying.
  if (result.options.realtime && !result.options.headless) return failure("--realtime goes with --headless");
  // The outcome starts as Error and becomes Run only here, once each check has passed.
  result.outcome = CommandLineResult::Outcome::Run;
  return result;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv, std::span<const ExtraOption> extras) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name; with no arguments the list is empty and the defaults
  // stand.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseCommandLine(args, extras);
}

std::string usage(std::string_view program, std::span<const ExtraOption> extras,
                  engine::ReferenceScreen screen) {
  std::ostringstream out;
  out << "usage: " << program;
  std::vector<OptionSpec> specs = sharedOptions();
  // The reader is left empty because this table is only printed; calling an empty std::function
  // would throw.
  for (const ExtraOption& extra : extras) specs.push_back({extra.name, extra.valueName, extra.help, {}});
  for (const OptionSpec& spec : specs) {
    out << " [--" << spec.name;
    if (!spec.valueName.empty()) out << ' ' << spec.valueName;
    out << ']';
  }
  out << "\n\noptions:\n";
  for (const OptionSpec& spec : specs) {
    std::string head = "  --" + std::string(spec.name);
    if (!spec.valueName.empty()) head += " " + std::string(spec.valueName);
    // Pads the help texts to column 24: "  --frames N" is 12 characters and gets 12 spaces. A head
    // of 24 or more gets a single space, and the test keeps the unsigned subtraction from wrapping
    // round.
    out << head << std::string(head.size() < 24 ? 24 - head.size() : 1, ' ') << spec.help << '\n';
  }
  // Apart from the screen size, this text is fixed and must be changed by hand with the behaviour
  // it describes; statuses 0, 1 and 2 are kExitOk, kExitStepFailed and kExitUsage.
  out << "\nA headless run with neither --frames nor --seconds and no script runs 10 seconds.\n"
         "\nscript commands, one a line, starting once the first frame is on screen (blank lines and\n"
         "lines starting with # are skipped);\n"
      << "points are reference pixels of a " << screen.width << " x " << screen.height
      << " screen, origin at the top left, y down:\n"
         "  wait SECONDS        let the clock run\n"
         "  tap X Y             press at a point on one frame, release on the next\n"
         "  tap-text TEXT       tap the centre of the topmost interactable element showing TEXT\n"
         "  key back            press and release the back key\n"
         "  tilt X Y            set the accelerometer's x and y\n"
         "  press KEY           press a key and keep it down (one frame)\n"
         "  release KEY         release a key (one frame)\n"
         "  hold KEY SECONDS    keep a key down for SECONDS, then release it\n"
         "  pointer-down X Y    press the pointer at a point (one frame)\n"
         "  pointer-move X Y    move the pointer to a point (one frame)\n"
         "  pointer-up X Y      release the pointer at a point (one frame)\n"
         "  drag X1 Y1 X2 Y2 SECONDS\n"
         "                      press at X1 Y1, move to X2 Y2 over SECONDS, release there\n"
         "  type TEXT           type TEXT into the focused input field (one frame)\n"
         "  screenshot FILE     save the current frame as a PNG file\n"
         "  expect-text TEXT    fail unless an element shows TEXT\n"
         "  pause | resume      send the application pause or resume\n"
         "  quit                quit the application and end the run\n"
         "KEY is space, return, escape, backspace, tab, left, right, up, down, shift, ctrl, alt,\n"
         "a, d, s, w, q, e, r, f, z, x, y or a digit; arrows and WASD are the Horizontal and Vertical\n"
         "axes, the arrows also tilt the accelerometer, the left button is Fire1\n"
         "\nexit status: 0 run complete, 1 a script step failed or the screenshot was not saved,\n"
         "2 bad command line, settings or script, "
         "128 + N a headless run stopped by signal N\n";
  return out.str();
}

}  // namespace tessalo::app
