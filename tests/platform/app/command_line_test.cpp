// The shared command line: every option, and the lines that must be refused with one clear message.
#include "platform/app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessalo::app {
namespace {

using Outcome = CommandLineResult::Outcome;

// Passes only the arguments after the program's name. The default empty extras mean that just the
// shared options are known.
CommandLineResult parse(std::vector<std::string> args, std::span<const ExtraOption> extras = {}) {
  return parseCommandLine(args, extras);
}

TEST(CommandLine, NoArgumentsRunsOnTheDesktopWithNothingSet) {
  const auto r = parse({});
  ASSERT_EQ(r.outcome, Outcome::Run);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.realtime);
  // Each of these is an optional, so the test is for "not given" and not for a zero or an empty
  // value.
  EXPECT_FALSE(r.options.frames || r.options.seconds || r.options.scriptPath || r.options.screenshotPath ||
               r.options.dataDir || r.options.lang || r.options.settingsPath || r.options.resourcesDir);
}

TEST(CommandLine, ReadsEveryOption) {
  // Mixes both spellings of a value, the next argument and "--name=value", and includes a value
  // with a space, which must stay in one piece.
  const auto r =
      parse({"--headless", "--frames", "30", "--script", "s.txt", "--screenshot=out.png", "--data-dir",
             "/tmp/d", "--lang", "tr", "--settings", "set.json", "--resources", "res dir", "--realtime"});
  ASSERT_EQ(r.outcome, Outcome::Run) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.realtime);
  // Comparing an optional with a plain value is false when the optional is empty, so a missing
  // option fails here too.
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_EQ(r.options.scriptPath, "s.txt");
  EXPECT_EQ(r.options.screenshotPath, "out.png");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.lang, "tr");
  EXPECT_EQ(r.options.settingsPath, "set.json");
  EXPECT_EQ(r.options.resourcesDir, "res dir");
}

TEST(CommandLine, SecondsTakeFractions) {
  const auto r = parse({"--headless", "--seconds", "2.5"});
  ASSERT_EQ(r.outcome, Outcome::Run) << r.error;
  // The dereference needs a value to be there; the ASSERT above stops the test first if the line
  // was refused.
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
}

TEST(CommandLine, EveryGameLanguageAndUsAreAccepted) {
  for (const auto code : languageCodes()) {
    const auto r = parse({"--lang", std::string(code)});
    EXPECT_EQ(r.outcome, Outcome::Run) << code << ": " << r.error;
  }
  // The loop alone would pass on an empty list. The fixed count prevents that, and has to change
  // whenever a language is added or dropped.
  EXPECT_EQ(languageCodes().size(), 28u);
}

TEST(CommandLine, HelpWinsEvenOverMistakes) {
  EXPECT_EQ(parse({"--help"}).outcome, Outcome::Help);
  EXPECT_EQ(parse({"-h"}).outcome, Outcome::Help);
  // "--frames x" is an error on its own, and it stands before --help, so the parser cannot simply
  // stop at the first mistake.
  EXPECT_EQ(parse({"--frames", "x", "--help"}).outcome, Outcome::Help);
}

// Each case holds one bad line and a piece of the message it must give. The pieces are short where
// only the reason matters, and longer where the option or the value has to be named as well.
TEST(CommandLine, RefusesBadLinesWithAMessageNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // a part of the message
  };
  // Values that begin with a dash are told apart here: after --frames, "--headless" counts as a
  // missing value, while "-5" is taken as the value and refused for its size. Numbers must use up
  // the whole text, so "30x" and " 30" fail, and ones too large to hold, such as "1e999", are
  // refused rather than clamped.
  const std::vector<Case> cases = {
      {{"--fames", "3"}, "unknown option '--fames'"},
      {{"frames"}, "unexpected argument 'frames'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"--"}, "unexpected argument '--'"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--script"}, "--script needs a value (FILE)"},
      {{"--screenshot="}, "--screenshot needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--settings"}, "--settings needs a value"},
      {{"--resources"}, "--resources needs a value"},
      {{"--lang"}, "--lang needs a value"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--frames", "abc"}, "--frames wants a whole number of at least 1, not 'abc'"},
      {{"--frames", "0"}, "at least 1"},
      {{"--frames", "-5"}, "at least 1"},
      {{"--frames", "2.5"}, "whole number"},
      {{"--frames", "30x"}, "whole number"},
      {{"--frames", " 30"}, "whole number"},
      {{"--frames", "99999999999999999999999"}, "whole number"},
      {{"--seconds", "0"}, "greater than 0"},
      {{"--seconds", "-1"}, "greater than 0"},
      {{"--seconds", "nan"}, "greater than 0"},
      {{"--seconds", "inf"}, "greater than 0"},
      {{"--seconds", "1e999"}, "greater than 0"},
      {{"--seconds", "two"}, "greater than 0"},
      {{"--lang", "en"}, "--lang wants one of"},
      {{"--lang", "TR"}, "not 'TR'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "3", "--seconds", "1"}, "not both"},
      {{"--realtime"}, "--realtime goes with --headless"},
      {{"--realtime=yes", "--headless"}, "--realtime takes no value"},
      {{"--frames", "3", "--frames", "4"}, "--frames is given twice"},
  };
  for (const Case& c : cases) {
    const auto r = parse(c.args);
    // The whole line is put together only for the failure output, so a failing row of the table
    // can be recognised.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.outcome, Outcome::Error) << joined;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << joined << "-> " << r.error;
    // The message has to fit on one line of output, whatever went wrong.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

// An extra option is declared by its name without the dashes, the word for its value and a help
// text. Its value comes back under the same name in extras.
TEST(CommandLine, ProgramsAddOptionsOfTheirOwn) {
  const std::vector<ExtraOption> extras = {{"game", "NAME", "which mini-game to start"}};
  const auto r = parse({"--headless", "--game", "jumper"}, extras);
  ASSERT_EQ(r.outcome, Outcome::Run) << r.error;
  EXPECT_EQ(r.options.extras.at("game"), "jumper");
  EXPECT_EQ(parse({"--game"}, extras).outcome, Outcome::Error);
  // Without the declaration the same option is unknown, so one program's options do not leak into
  // another's.
  EXPECT_EQ(parse({"--game", "x"}).outcome, Outcome::Error);
  EXPECT_NE(usage("tessalo-arcade", extras).find("--game NAME"), std::string::npos);
}

TEST(CommandLine, UsageNamesEveryOptionAndScriptCommand) {
  // With no screen size given, the help describes the portrait 1080 x 1920 screen, which is why
  // those numbers are in the list below.
  const std::string text = usage("tessalo");
  for (const char* word : {"--headless",      "--realtime",      "--frames N",
                           "--seconds S",     "--script FILE",   "--screenshot OUT.png",
                           "--data-dir DIR",  "--lang CODE",     "--settings FILE",
                           "--resources DIR", "--help",          "wait SECONDS",
                           "tap X Y",         "tap-text TEXT",   "key back",
                           "tilt X Y",        "screenshot FILE", "expect-text TEXT",
                           "pause",           "resume",          "quit",
                           "1080 x 1920",     "top left"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
  // The script's coordinates depend on the program's screen, so the help has to quote the size
  // passed in and not the default one.
  EXPECT_NE(usage("tessalo-domino", {}, {1920, 1080}).find("reference pixels of a 1920 x 1080 screen"),
            std::string::npos);
}

}  // namespace
}  // namespace tessalo::app
