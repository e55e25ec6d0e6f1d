// The script driver's timing and failures, against a target that records what it was asked, tick by tick.
#include "platform/headless/script_driver.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace tessalo::headless {
namespace {

// Plays parsed scripts through a ScriptDriver and checks on which tick each request reaches the
// target. The recording target stands in for a real program: it writes every action to a log with
// the tick number in front and answers text lookups from sets that the test fills. A test parses
// its text with driverFor, then calls beforeFrame once per frame, mostly through runTicks, and
// compares the log with the expected one. Time comes in as an argument, so no real waiting takes
// place.
class RecordingTarget final : public ScriptTarget {
 public:
  int tick = 0;
  std::vector<std::string> log;
  std::set<std::string, std::less<>> shown;         // texts on screen
  std::set<std::string, std::less<>> interactable;  // texts on buttons, centred at (50, 60)
  // Empty means that saving works; a text makes each screenshot fail with that reason.
  std::optional<std::string> screenshotError;

  void pressAt(core::Vector2 p) override { add("press " + point(p)); }
  void releaseAt(core::Vector2 p) override { add("release " + point(p)); }
  void pressBack() override { add("back"); }
  void moveTo(core::Vector2 p) override { add("move " + point(p)); }
  void keyDown(input::KeyCode k) override { add("down " + std::to_string(static_cast<int>(k))); }
  void keyUp(input::KeyCode k) override { add("up " + std::to_string(static_cast<int>(k))); }
  void typeText(std::string_view text) override { add("type " + std::string(text)); }
  void setTilt(core::Vector2 t) override { add("tilt " + point(t)); }
  // Leaves no log entry of its own, so a found text shows up just as the press that follows.
  TextLookup findInteractableText(std::string_view text) override {
    if (interactable.contains(text)) return {true, {50.0f, 60.0f}, {}};
    // Tells a text that is shown but cannot be tapped from one that is absent, since the driver
    // passes this wording on in its failure.
    return {false, {}, "'" + std::string(text) + (shown.contains(text) ? "' takes no taps" : "' is nowhere")};
  }
  TextLookup findShownText(std::string_view text) override {
    // Logged even when the text is absent, so the tick of each check can be seen.
    add("check " + std::string(text));
    return {shown.contains(text), {}, "'" + std::string(text) + "' is nowhere"};
  }
  std::optional<std::string> saveScreenshot(const std::string& path) override {
    add("shot " + path);
    return screenshotError;
  }
  void setPaused(bool paused) override { add(paused ? "pause" : "resume"); }
  void quit() override { add("quit"); }

 private:
  // A stream prints 100 where std::to_string would print 100.000000, which keeps the expected
  // entries short.
  static std::string point(core::Vector2 p) {
    std::ostringstream s;
    s << p.x << ',' << p.y;
    return s.str();
  }
  void add(std::string what) { log.push_back(std::to_string(tick) + ": " + what); }
};

ScriptDriver driverFor(const char* text) {
  auto script = parseScript(text);
  // A parse error fails the test but does not stop it; the driver then gets whatever commands were
  // read.
  EXPECT_TRUE(script.ok()) << describeErrors(script, "test");
  return ScriptDriver(std::move(script.commands));
}

// Runs ticks at 60 Hz until the driver stops or `maxTicks` pass.
void runTicks(ScriptDriver& driver, RecordingTarget& target, int maxTicks) {
  // The loop counts in the target's own tick, which is what puts the right number in front of each
  // log entry.
  for (target.tick = 0; target.tick < maxTicks; ++target.tick) {
    if (driver.finished() || driver.failure()) return;
    driver.beforeFrame(target, target.tick / 60.0);
  }
}

TEST(ScriptDriver, TapsTakeTwoFramesAndWaitsCountTheClock) {
  auto driver = driverFor(
      "tap 100 200\n"
      "expect-text Score\n"
      "wait 0.05\n"
      "key back\n"
      "tilt 0.5 -1\n"
      "tap-text Play\n"
      "pause\n"
      "wait 1\n"
      "resume\n"
      "screenshot a.png\n"
      "quit\n"
      "expect-text never reached\n");
  RecordingTarget target;
  target.shown = {"Score"};
  target.interactable = {"Play"};
  runTicks(driver, target, 1000);
  // A tap takes two ticks, press then release, so the check comes on tick 2. The wait starts there
  // too: 0.05 × 60 = 3 ticks puts the back key on 5. Checks, tilt, pause and resume take no tick,
  // so the next step shares theirs. The wait of 1 s from tick 9 ends on 9 + 60 = 69.
  const std::vector<std::string> expected = {
      "0: press 100,200", "1: release 100,200",
      "2: check Score",  // 0.05 s is three frames: ticks 2, 3 and 4
      "5: back",         // the input state releases it on tick 6
      "7: tilt 0.5,-1",   "7: press 50,60",     "8: release 50,60",
      "9: pause",  // one second of paused ticks still counts
      "69: resume",       "69: shot a.png",     "69: quit",
  };
  EXPECT_EQ(target.log, expected);
  EXPECT_TRUE(driver.finished());
  // Tells a script that reached quit from one that ran out of steps; the line after quit leaves no
  // entry.
  EXPECT_TRUE(driver.quitReached());
  EXPECT_FALSE(driver.failure());
}

TEST(ScriptDriver, KeysPointerGesturesAndTypingTakeTheirFrames) {
  auto driver = driverFor(
      "press space\n"
      "release SPACE\n"
      "hold left 0.05\n"
      "pointer-down 10 20\n"
      "pointer-move 30 40\n"
      "pointer-up 30 40\n"
      "drag 0 0 60 30 0.05\n"
      "type Ann Lee\n"
      "drag 5 5 9 9 0\n"
      "quit\n");
  RecordingTarget target;
  runTicks(driver, target, 1000);
  const std::string space = std::to_string(static_cast<int>(input::KeyCode::Space));
  const std::string left = std::to_string(static_cast<int>(input::KeyCode::LeftArrow));
  // Key, pointer and typing steps move the script on by two ticks, so a step on 0 puts the next on
  // 2. The drag over 0.05 s makes three moves, each a third of the way: (20, 10), (40, 20), (60,
  // 30). With a length of 0 it still makes one move, straight to the end. Key names ignore case.
  const std::vector<std::string> expected = {
      "0: down " + space, "2: up " + space,
      "4: down " + left,  "7: up " + left,  // held for three frames of 1/60 s
      "9: press 10,20",   "11: move 30,40",  "13: release 30,40",
      "15: press 0,0",    "16: move 20,10",  "17: move 40,20", "18: move 60,30", "19: release 60,30",
      "21: type Ann Lee",
      "23: press 5,5",    "24: move 9,9",    "25: release 9,9",
      "27: quit",
  };
  EXPECT_EQ(target.log, expected);
}

TEST(ScriptDriver, FinishesAfterItsLastStepHasPlayedOut) {
  auto driver = driverFor("tap 1 1\n");
  RecordingTarget target;
  driver.beforeFrame(target, 0.0);
  EXPECT_FALSE(driver.finished());
  EXPECT_EQ(driver.currentLine(), 1);
  driver.beforeFrame(target, 1 / 60.0);
  // The release went out on this frame but the step still owns it; the script ends on the
  // following one.
  EXPECT_FALSE(driver.finished());
  driver.beforeFrame(target, 2 / 60.0);
  EXPECT_TRUE(driver.finished());
  EXPECT_FALSE(driver.quitReached());
  EXPECT_EQ(driver.currentLine(), 0);

  auto empty = driverFor("# nothing\n");
  empty.beforeFrame(target, 0.0);
  // A script of comments has no steps, so the first frame already ends it.
  EXPECT_TRUE(empty.finished());
}

TEST(ScriptDriver, WaitsFollowAnUnevenClock) {
  auto driver = driverFor("wait 1\nexpect-text x\n");
  RecordingTarget target;
  target.shown = {"x"};
  // The wait starts with the first frame at 0.0 and is due at 1.0, so 0.99 must still hold it.
  for (const double t : {0.0, 0.4, 0.8, 0.99}) {
    driver.beforeFrame(target, t);
    EXPECT_TRUE(target.log.empty()) << t;
  }
  // The first frame past the deadline runs the check and ends the script in one call, since a
  // check takes no frame of its own.
  driver.beforeFrame(target, 1.2);
  EXPECT_EQ(target.log.size(), 1u);
  EXPECT_TRUE(driver.finished());
}

TEST(ScriptDriver, AFailedStepStopsTheScriptAndNamesItsLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      // The target's own line says why.
      {"wait 0\n\ntap-text Missing\nquit\n", 3, "tap-text: 'Missing' is nowhere"},
      {"tap-text Label\nquit\n", 1, "tap-text: 'Label' takes no taps"},
      {"expect-text Label\nexpect-text Gone\nquit\n", 2, "expect-text: 'Gone' is nowhere"},
      {"# shot\nscreenshot /nope/a.png\nquit\n", 2, "screenshot: cannot save '/nope/a.png': disk full"},
  };
  for (const Case& c : cases) {
    auto driver = driverFor(c.script);
    RecordingTarget target;
    target.shown = {"Label"};
    // Set for each case, though it matters only to the one that takes a screenshot.
    target.screenshotError = "disk full";
    runTicks(driver, target, 100);
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(driver.failure()) << c.script;
    EXPECT_EQ(driver.failure()->line, c.line) << c.script;
    EXPECT_EQ(driver.failure()->message, c.message) << c.script;
    // A failure is a separate end state: the driver stops without counting as finished, and the
    // quit step that follows is not carried out.
    EXPECT_FALSE(driver.finished()) << c.script;
    for (const auto& entry : target.log) EXPECT_EQ(entry.find("quit"), std::string::npos) << c.script;
  }
}

}  // namespace
}  // namespace tessalo::headless
