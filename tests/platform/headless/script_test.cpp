// The script parser: every command, and bad lines reported with their line numbers before a run.
#include "platform/headless/script.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessalo::headless {
namespace {

using Kind = ScriptCommandKind;

// The text mixes in what a hand-written script may hold: a comment, a blank line, a CRLF ending,
// indented lines and a last line with no line break. Thirteen lines give ten commands.
TEST(ScriptParser, ReadsEveryCommand) {
  const auto script = parseScript(
      "# a comment\n"
      "\n"
      "wait 1.5\n"
      "tap 540 960\r\n"
      "  tap-text   Next Level  \n"
      "key back\n"
      "tilt -0.5 0.25\n"
      "screenshot shots/after tap.png\n"
      "expect-text Play\n"
      "pause\n"
      "resume\n"
      "   # indented comment\n"
      "quit");
  // A fatal check here and on the next line, because the indexing below would run past the end of
  // a shorter command list.
  ASSERT_TRUE(script.ok()) << describeErrors(script, "s");
  ASSERT_EQ(script.commands.size(), 10u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Kind::Tap);
  EXPECT_FLOAT_EQ(c[1].x, 540.0f);
  // This line ends in CRLF; a carriage return left on the second number would make it unreadable.
  EXPECT_FLOAT_EQ(c[1].y, 960.0f);
  EXPECT_EQ(c[2].kind, Kind::TapText);
  // Spaces around the argument are dropped, while its case and the space between the words
  // survive.
  EXPECT_EQ(c[2].text, "Next Level");
  EXPECT_EQ(c[3].kind, Kind::KeyBack);
  EXPECT_EQ(c[4].kind, Kind::Tilt);
  // A tilt shares the x and y fields with a tap but may be negative: the screen bounds do not
  // apply to it.
  EXPECT_FLOAT_EQ(c[4].x, -0.5f);
  EXPECT_FLOAT_EQ(c[4].y, 0.25f);
  EXPECT_EQ(c[5].kind, Kind::Screenshot);
  // The path is everything after the command word, so a file name may contain spaces without
  // quoting.
  EXPECT_EQ(c[5].text, "shots/after tap.png");
  EXPECT_EQ(c[6].kind, Kind::ExpectText);
  EXPECT_EQ(c[6].text, "Play");
  EXPECT_EQ(c[7].kind, Kind::Pause);
  EXPECT_EQ(c[8].kind, Kind::Resume);
  EXPECT_EQ(c[9].kind, Kind::Quit);
  // Tenth command, thirteenth line: two comments and one blank line lie before it.
  EXPECT_EQ(c[9].line, 13);
}

// Key names ignore case, as "y" and "LEFT" show, and "LEFT" stands for the left arrow. Command
// words do not: "Wait" is an unknown command in the table of bad lines.
TEST(ScriptParser, ReadsTheKeyPointerAndTypingCommands) {
  const auto script = parseScript(
      "press Space\nrelease y\nhold LEFT 2.5\npointer-down 1 2\npointer-move 3 4\npointer-up 5 6\n"
      "drag 10 20 1080 1920 0.5\ntype  Ann  |  O'Neil \n");
  ASSERT_TRUE(script.ok()) << describeErrors(script, "s");
  ASSERT_EQ(script.commands.size(), 8u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, Kind::Press);
  EXPECT_EQ(c[0].key, input::KeyCode::Space);
  EXPECT_EQ(c[1].key, input::KeyCode::Y);
  EXPECT_EQ(c[2].kind, Kind::Hold);
  EXPECT_EQ(c[2].key, input::KeyCode::LeftArrow);
  // A hold keeps its duration in the same field as a wait.
  EXPECT_DOUBLE_EQ(c[2].seconds, 2.5);
  EXPECT_EQ(c[5].kind, Kind::PointerUp);
  EXPECT_FLOAT_EQ(c[5].y, 6.0f);
  EXPECT_EQ(c[6].kind, Kind::Drag);
  // The end point of a drag goes to x2 and y2. The far corner, 1080 by 1920, is still on the
  // screen.
  EXPECT_FLOAT_EQ(c[6].x2, 1080.0f);
  EXPECT_FLOAT_EQ(c[6].y2, 1920.0f);
  EXPECT_EQ(c[7].kind, Kind::Type);
  EXPECT_EQ(c[7].text, "Ann  |  O'Neil");  // inner spaces kept, the ends trimmed like every text
}

// Both bounds are inclusive: 0 and 1080 pass for x, while the bad-line table has 1081 refused, and
// 1920.5 for y.
TEST(ScriptParser, EdgesOfTheScreenAndZeroWaitAreValid) {
  const auto script = parseScript("tap 0 0\ntap 1080 1920\nwait 0\nexpect-text Ünïcödé ✓\n");
  ASSERT_TRUE(script.ok()) << describeErrors(script, "s");
  EXPECT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[3].text, "Ünïcödé ✓");
}

// The optional second argument sets the limits for points. 1500, 20 fits a 1920 x 1080 screen, but
// without that argument x is held to 1080 and the same line fails.
TEST(ScriptParser, TapPointsAreCheckedAgainstTheProgramsOwnScreen) {
  const engine::ReferenceScreen landscape{1920, 1080};
  EXPECT_TRUE(parseScript("tap 1920 1080\ntap 1500 20\n", landscape).ok());
  const auto script = parseScript("tap 540 1500\n", landscape);
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_NE(script.errors[0].message.find("off the 1920 x 1080 reference screen"), std::string::npos)
      << script.errors[0].message;
  EXPECT_FALSE(parseScript("tap 1500 20\n").ok()) << "the same point is off a portrait screen";
}

TEST(ScriptParser, EmptyScriptHasNoCommandsAndNoErrors) {
  // Three ways to say nothing: no text at all, bare line breaks, and comments whose last line has
  // no break.
  for (const char* text : {"", "\n\n", "# only\n# comments"}) {
    const auto script = parseScript(text);
    EXPECT_TRUE(script.ok()) << text;
    EXPECT_TRUE(script.commands.empty()) << text;
  }
}

TEST(ScriptParser, BadLinesAreReportedWithTheirNumbers) {
  // `line` is pasted in as the third line of a script; `expected` is a part of the message, so the
  // rest of the wording may change freely.
  struct Case {
    const char* line;
    const char* expected;
  };
  // The rows cover unknown words, wrong argument counts, unreadable numbers and values out of
  // range. "wait nan" needs care: comparisons with NaN are false, so a parser that merely rejects
  // `seconds < 0` would accept it. The drag to y = 2000 shows that the end point is checked as
  // well as the start.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "wait wants one number"},
      {"wait -1", "0 or more"},
      {"wait soon", "not 'soon'"},
      {"wait 1 2", "wait wants one number"},
      {"wait nan", "0 or more"},
      {"tap 10", "tap wants X Y"},
      {"tap 10 20 30", "tap wants X Y"},
      {"tap x 20", "two numbers"},
      {"tap 1081 20", "off the 1080 x 1920"},
      {"tap 10 -1", "off the 1080 x 1920"},
      {"tap 10 1920.5", "off the 1080 x 1920"},
      {"tap-text", "tap-text wants a text"},
      {"expect-text   ", "expect-text wants a text"},
      {"screenshot", "screenshot wants a file"},
      {"key", "key knows only 'back'"},
      {"key home", "key knows only 'back'"},
      {"key back now", "key knows only 'back'"},
      {"tilt 1", "tilt wants X Y"},
      {"tilt a b", "two numbers"},
      {"pause now", "pause takes no argument"},
      {"resume 1", "resume takes no argument"},
      {"quit please", "quit takes no argument"},
      {"press", "press wants one KEY"},
      {"press home", "knows no key 'home'"},
      {"release left right", "release wants one KEY"},
      {"hold space", "hold wants KEY SECONDS"},
      {"hold space -1", "0 or more"},
      {"hold spacebar 1", "knows no key 'spacebar'"},
      {"pointer-down 10", "pointer-down wants X Y"},
      {"pointer-move 1081 10", "off the 1080 x 1920"},
      {"pointer-up a b", "two numbers"},
      {"drag 0 0 10 10", "drag wants X1 Y1 X2 Y2 SECONDS"},
      {"drag 0 0 10 2000 1", "off the 1080 x 1920"},
      {"drag 0 0 10 10 soon", "not 'soon'"},
      {"type", "type wants a text"},
  };
  for (const Case& c : cases) {
    const auto script = parseScript(std::string("wait 1\n# fine\n") + c.line + "\nquit\n");
    ASSERT_EQ(script.errors.size(), 1u) << c.line;
    EXPECT_EQ(script.errors[0].line, 3) << c.line;
    EXPECT_NE(script.errors[0].message.find(c.expected), std::string::npos)
        << c.line << " -> " << script.errors[0].message;
  }
}

TEST(ScriptParser, ReportsEveryBadLineAsFileLineMessage) {
  const auto script = parseScript("tapp 1 2\nwait 1\nwait x\n");
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(describeErrors(script, "run.txt"),
            "run.txt:1: unknown command 'tapp'\n"
            "run.txt:3: wait wants seconds of 0 or more, not 'x'\n");
}

TEST(ScriptParser, LoadsFilesWithOrWithoutAByteOrderMark) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() / ("script_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read back. The `\xBF` escape ends at the "w", which is no hex digit; a letter
  // from a to f there would be swallowed by it.
  std::ofstream(dir / "bom.txt") << "\xEF\xBB\xBFwait 1\nquit\n";
  const auto script = loadScript(dir / "bom.txt");
  ASSERT_TRUE(script.ok()) << describeErrors(script, "bom.txt");
  EXPECT_EQ(script.commands.size(), 2u);

  const auto missing = loadScript(dir / "missing.txt");
  ASSERT_EQ(missing.errors.size(), 1u);
  // An error about the file as a whole has no line to point to, so the text leaves the number out.
  EXPECT_EQ(describeErrors(missing, "missing.txt"), "missing.txt: cannot read the script file\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::headless
