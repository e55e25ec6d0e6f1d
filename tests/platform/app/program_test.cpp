// Whole runs in this process through the program runner: a tiny scene with a "Play" button, scripts that
// tap it by its caption or by point, checks that pass and fail, screenshots, pause, resume and quit.
#include "platform/app/program.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/settings.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/sdk/desktop_services.hpp"
#include "platform/sdk/sdk_worker.hpp"
#include "platform/sdl/png.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::app {
namespace {

namespace fs = std::filesystem;

// What the scene saw during a run. The scene and its objects are built and destroyed inside
// runProgram, so the counts must live outside them to be read afterwards.
struct SceneRecord {
  int clicks = 0;
  int lockedClicks = 0;
  int pauses = 0;
  int resumes = 0;
  int quits = 0;
  int updates = 0;
  int backPresses = 0;
  int interruptAtUpdate = -1;  // the probe raises SIGINT in this update
  core::Vector3 lastTilt;
  bool coverPlay = false;  // a full-screen panel over the button on a higher canvas
};
// Global because buildTinyScene is registered as a plain function with no arguments. A test that
// runs the program twice has to reset it between the runs, or the counts add up.
SceneRecord gRecord;
// Set as the scene's objects are destroyed, read from an SDK thread.
std::atomic<bool> gTearingDown{false};

// Sits on its own object in the tiny scene and writes every callback it gets to gRecord.
class LifecycleProbe final : public engine::Component {
 protected:
  void onApplicationPause(bool paused) override { ++(paused ? gRecord.pauses : gRecord.resumes); }
  void onApplicationQuit() override { ++gRecord.quits; }
  void onDestroy() override {
    // Set before the sleep, so a delivery that arrives during the teardown is counted as late and
    // not as an ordinary one.
    gTearingDown = true;
    // A teardown long enough for a thread that still delivered to be caught doing it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  void update() override {
    ++gRecord.updates;
    // The count has already gone up, so the first update is number 1 and a value of 10 raises the
    // signal within the tenth. The default -1 never matches.
    if (gRecord.updates == gRecord.interruptAtUpdate) std::raise(SIGINT);
    if (input::Input::instance().backPressed()) ++gRecord.backPresses;
    // Overwritten in every update, so after a run it holds the tilt of the last frame.
    gRecord.lastTilt = input::Input::instance().acceleration();
  }
};

// Creates the object with a RectTransform from the start, which the size and position calls below
// need. With the anchors left alone, positions in this scene count from the parent's centre, with
// y upwards.
engine::GameObject* makeRect(const char* name, engine::GameObject* parent, core::Vector2 size,
                             core::Vector2 position) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(position);
  return object;
}

ui::Text* addText(engine::GameObject* parent, const char* name, const char* content) {
  auto* object = makeRect(name, parent, {400.0f, 120.0f}, {0.0f, 0.0f});
  auto* text = object->addComponent<ui::Text>();
  text->setText(content);
  text->fontSize = 60;
  text->alignment = ui::TextAnchor::MiddleCenter;
  // Dark, to be read on a green button; the labels that lie directly on the canvas are turned
  // white by the caller.
  text->setColor({0.1f, 0.1f, 0.1f, 1.0f});
  return text;
}

// Returns the button and not its object, so the caller can subscribe to onClick or switch it off;
// the object is still reached through gameObject().
ui::Button* addButton(engine::GameObject* canvas, const char* name, const char* caption,
                      core::Vector2 position) {
  auto* object = makeRect(name, canvas, {400.0f, 160.0f}, position);
  object->addComponent<ui::Image>()->setSprite("button_green");
  auto* button = object->addComponent<ui::Button>();
  // The caption lies over the button's image. With its raycast off, a tap at the centre meets the
  // image on the button's own object instead of the text.
  addText(object, "Caption", caption)->raycastTarget = false;
  return button;
}

// Reference screen: the canvas centre is (540, 960); "Play" sits 300 units above it, at (540, 660) from
// the top-left.
void buildTinyScene() {
  engine::GameObject::create("Main Camera")->addComponent<render::Camera>();
  engine::GameObject::create("Probe")->addComponent<LifecycleProbe>();
  auto* canvasObject = engine::GameObject::create<ui::RectTransform>("Canvas");
  canvasObject->addComponent<ui::Canvas>()->renderMode = ui::RenderMode::ScreenSpaceOverlay;

  // Starts empty and is filled by the first click, so a script's "expect-text Clicked 1" fails
  // until a tap has really landed.
  auto* status = addText(canvasObject, "Status", "");
  status->setColor(core::Color::white());
  ui::RectTransform::of(status)->setAnchoredPosition({0.0f, -400.0f});
  auto* score = addText(canvasObject, "Score", "Score");
  score->setColor(core::Color::white());
  ui::RectTransform::of(score)->setAnchoredPosition({0.0f, 600.0f});

  auto* play = addButton(canvasObject, "PlayButton", "Play", {0.0f, 300.0f});
  // The label is captured as a plain pointer; it belongs to the same scene as the button that uses
  // it.
  play->onClick.subscribe([status] {
    ++gRecord.clicks;
    status->setText("Clicked " + std::to_string(gRecord.clicks));
  });
  // 150 units below the centre is the point (540, 1110) from the top left, which one of the tests
  // taps directly.
  auto* locked = addButton(canvasObject, "LockedButton", "Locked", {0.0f, -150.0f});
  locked->setInteractable(false);
  locked->onClick.subscribe([] { ++gRecord.lockedClicks; });
  // A button that is there but not shown: a script must not find it.
  addButton(canvasObject, "SecretButton", "Secret", {0.0f, -600.0f})->gameObject()->setActive(false);

  // The panel covers the whole portrait screen, and sorting order 10 puts its canvas above the
  // first one. It is half transparent: "Play" still counts as shown for expect-text, but taps end
  // at the panel.
  if (gRecord.coverPlay) {
    auto* coverCanvas = engine::GameObject::create<ui::RectTransform>("Cover");
    auto* canvas = coverCanvas->addComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
    canvas->setSortingOrder(10);
    auto* panel = makeRect("Panel", coverCanvas, {1080.0f, 1920.0f}, {0.0f, 0.0f});
    panel->addComponent<ui::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.5f});
  }
}

// Each test writes a script, runs the whole program in this process and then looks at the exit
// status, the captured error output and gRecord. customize_ and runsHeadless_ have to be set
// before the run.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    gRecord = {};
    // The process id keeps test processes that run side by side out of each other's folders. A
    // folder left behind under the same id is removed first.
    dir_ = fs::temp_directory_path() / ("program_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    // The settings are global to the process, so without this a file loaded by one test would
    // still answer in the next.
    Settings::global().clear();
  }

  // Runs the tiny scene headless with the script; returns the exit status.
  int runScript(const std::string& script, std::vector<std::string> extra = {}) {
    const fs::path path = dir_ / "script.txt";
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the program opens it. The file's name, script.txt, is what the expected error
    // messages begin with.
    std::ofstream(path) << script;
    std::vector<std::string> args = {
        "tiny",        "--script",          path.string(), "--data-dir", (dir_ / "data").string(),
        "--resources", TESSALO_RESOURCE_DIR};
    if (runsHeadless_) args.push_back("--headless");
    // Added last, so a test can put in run lengths, settings or a language without repeating the
    // common options.
    args.insert(args.end(), extra.begin(), extra.end());
    return runArgs(args);
  }

  // The first entry is the program's own name, as in main. The argv pointers lead into the strings
  // of args, so args must not change or go away during the run.
  int runArgs(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());

    Program program;
    program.name = "tiny";
    program.registerScenes = [](engine::Registry& registry, const LaunchOptions&) {
      registry.addScene("Tiny", buildTinyScene);
    };
    // Comes after the defaults, so a test can replace the scenes, the screen or the modules and
    // leave the rest as it is.
    if (customize_) customize_(program);
    testing::internal::CaptureStderr();
    const int status = runProgram(program, static_cast<int>(argv.size()), argv.data());
    // Kept in a member so that a failing check can print what the run had to say. A later run in
    // the same test replaces it.
    stderr_ = testing::internal::GetCapturedStderr();
    return status;
  }

  fs::path dir_;
  std::string stderr_;
  bool runsHeadless_ = true;
  std::function<void(Program&)> customize_;
};

// A module that writes down when it starts and ends, and what the run looked like at its end.
engine::Module recordingModule(std::string name, std::vector<std::string>& trace) {
  // The trace is held by reference and written to until the module ends, so it must outlive the
  // run; the tests keep it as a local beside the call.
  return {name, [name, &trace](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            trace.push_back("start " + name + (engine::Engine::exists() ? "" : " without an engine") +
                            (context.headless ? " headless" : ""));
            // The pointer is null, but a shared_ptr built with a deleter still calls it when the
            // last owner lets go. That call is what marks the module's end.
            return std::shared_ptr<void>(nullptr, [name, &trace](void*) {
              trace.push_back("end " + name + " after " + std::to_string(gRecord.quits) + " quit" +
                              (engine::GameObject::find("PlayButton") ? ", objects alive" : ""));
            });
          }};
}

TEST_F(ProgramRun, TapTextClicksTheButtonAndChecksSeeTheResult) {
  const fs::path shot = dir_ / "clicked.png";
  // The second tap-text has spaces around its caption and must still find "Play". The screenshot
  // comes last, so it shows the scene after both clicks.
  const int status = runScript(
      "wait 0.1\n"
      "expect-text Score\n"
      "expect-text Play\n"
      "tap-text Play\n"
      "expect-text Clicked 1\n"
      "tap-text   Play  \n"
      "expect-text Clicked 2\n"
      "screenshot " +
      shot.string() + "\n");
  EXPECT_EQ(status, 0) << stderr_;
  EXPECT_EQ(gRecord.clicks, 2);
  const auto bitmap = sdl::loadPng(shot);
  ASSERT_TRUE(bitmap);
  // A headless picture has the size of the reference screen, so the pixel at (540, 660) is the
  // very point a script would tap.
  EXPECT_EQ(bitmap->width, 1080);
  EXPECT_EQ(bitmap->height, 1920);
  // The button's green face at its centre.
  const core::Color face = render::unpackColor(bitmap->at(540, 660));
  EXPECT_GT(face.g, face.r);
  EXPECT_GT(face.g, face.b);
}

TEST_F(ProgramRun, TapsByPointReachWhatIsThereAndNothingElse) {
  // The three taps hit the Play button, an empty spot and the locked button. Tapping by point does
  // not fail when nothing reacts, unlike tap-text on the same locked button, so the script still
  // ends with 0.
  EXPECT_EQ(runScript("wait 0.1\ntap 540 660\ntap 100 1800\ntap 540 1110\nexpect-text Clicked 1\n"), 0)
      << stderr_;
  EXPECT_EQ(gRecord.clicks, 1);
  EXPECT_EQ(gRecord.lockedClicks, 0);  // not interactable
}

TEST_F(ProgramRun, BackKeyAndTiltReachTheInputState) {
  // The waits let several frames pass after each step: a key that stayed pressed would be counted
  // more than twice, while the tilt has to hold until the last update.
  EXPECT_EQ(runScript("wait 0.1\nkey back\nwait 0.1\ntilt 0.5 -0.25\nwait 0.1\nkey back\n"), 0) << stderr_;
  EXPECT_EQ(gRecord.backPresses, 2);  // one frame each
  EXPECT_FLOAT_EQ(gRecord.lastTilt.x, 0.5f);
  EXPECT_FLOAT_EQ(gRecord.lastTilt.y, -0.25f);
}

// Each script goes wrong at one known step. The message must name the file, the line and the
// reason, and the reasons differ: no such text, text hidden by an inactive object, or text that is
// shown but cannot be tapped.
TEST_F(ProgramRun, FailedStepsStopTheRunWithTheirLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 0.1\nexpect-text Clicked 1\ntap-text Play\n",
       "script.txt:2: expect-text: no element shows 'Clicked 1'"},
      {"wait 0.1\n\ntap-text Locked\n", "script.txt:3: tap-text: 'Locked' is visible but 'Canvas/LockedButton' is not interactable"},
      {"wait 0.1\ntap-text Score\n", "script.txt:2: tap-text: 'Score' is visible but nothing on it takes taps"},
      {"wait 0.1\ntap-text Nothing\n", "script.txt:2: tap-text: no element shows 'Nothing'"},
      {"wait 0.1\ntap-text Secret\n",
       "script.txt:2: tap-text: 'Secret' is not visible: 'Canvas/SecretButton' is inactive"},
      {"wait 0.1\nexpect-text Secret\n",
       "script.txt:2: expect-text: 'Secret' is not visible: 'Canvas/SecretButton' is inactive"},
      {"wait 0.1\nscreenshot /no/such/folder/x.png\n", "script.txt:2: screenshot: cannot save"},
  };
  for (const Case& c : cases) {
    // Every case is a complete run in the same test, so the counts start again from zero for each.
    gRecord = {};
    EXPECT_EQ(runScript(c.script), 1) << c.script;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    // In the first case a good "tap-text Play" follows the failed check, so a click here would
    // mean that the script went on after its failure.
    EXPECT_EQ(gRecord.clicks, 0) << c.script;
    EXPECT_EQ(gRecord.quits, 1) << c.script;  // the run still ends the application properly
  }
}

TEST_F(ProgramRun, AButtonUnderAnotherCanvasCannotBeTappedByItsCaption) {
  // Must be set before the run, because the scene reads it while it is being built. SetUp clears
  // it again for the next test.
  gRecord.coverPlay = true;
  EXPECT_EQ(runScript("wait 0.1\nexpect-text Play\ntap-text Play\n"), 1);
  EXPECT_NE(stderr_.find("tap-text: 'Play' is visible but a tap at the centre of 'Canvas/PlayButton' reaches "
                         "'Cover/Panel'"),
            std::string::npos)
      << stderr_;
  EXPECT_EQ(gRecord.clicks, 0);
}

TEST_F(ProgramRun, PauseResumeAndQuitReachTheComponents) {
  // The two seconds pass while the game is paused, so the script's own waiting cannot depend on
  // frames being run. Ending by "quit" is a success even with a line left over.
  EXPECT_EQ(runScript("wait 0.1\npause\nwait 2\nresume\ntap-text Play\nwait 0.1\nquit\ntap-text Play\n"), 0)
      << stderr_;
  EXPECT_EQ(gRecord.pauses, 1);
  EXPECT_EQ(gRecord.resumes, 2);  // the one at the start, and the script's
  EXPECT_EQ(gRecord.quits, 1);
  // The line after quit never ran.
  EXPECT_EQ(gRecord.clicks, 1);
}

TEST_F(ProgramRun, ARunLengthShorterThanTheScriptIsAFailure) {
  // 30 frames are half a second, so the run ends inside the five-second wait. The check after it
  // was never made, and that must not pass as success.
  EXPECT_EQ(runScript("wait 5\nexpect-text Score\n", {"--frames", "30"}), 1);
  EXPECT_NE(stderr_.find("script.txt:1: the run's length was reached before the script's end"),
            std::string::npos)
      << stderr_;
  gRecord = {};
  // The opposite case: the script is done almost at once, and the one-second run then simply plays
  // on to its end.
  EXPECT_EQ(runScript("tap-text Play\n", {"--seconds", "1"}), 0)
      << stderr_;  // the run goes on after the script
  EXPECT_EQ(gRecord.clicks, 1);
}

TEST_F(ProgramRun, TheDesktopWindowTakesTheSameScript) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Leaves --headless off the command line, so the same script goes through the window's loop.
  runsHeadless_ = false;
  const fs::path shot = dir_ / "window.png";
  EXPECT_EQ(runScript("wait 0.1\ntap-text Play\nexpect-text Clicked 1\nscreenshot " + shot.string() + "\n"),
            0)
      << stderr_;
  EXPECT_EQ(gRecord.clicks, 1);
  const auto bitmap = sdl::loadPng(shot);
  ASSERT_TRUE(bitmap);
  // The window's size is not fixed here, only its shape. Cross-multiplying checks 9:16 in whole
  // numbers, without a rounded division.
  EXPECT_EQ(bitmap->width * 16, bitmap->height * 9);  // the window's 9:16 picture
}

TEST_F(ProgramRun, ModulesStartInTheirOrderBeforeTheScenesAndEndInReverseBeforeTheEngine) {
  std::vector<std::string> trace;
  customize_ = [&trace](Program& program) {
    program.modules = {recordingModule("physics", trace), recordingModule("sound", trace)};
    // Registering a second, empty scene shows which one opens: "expect-text Score" can only
    // succeed in Tiny.
    program.registerScenes = [&trace](engine::Registry& registry, const LaunchOptions&) {
      trace.push_back("scenes");
      registry.addScene("Tiny", buildTinyScene);
      registry.addScene("Second", [] {});
    };
  };
  EXPECT_EQ(runScript("wait 0.1\nexpect-text Score\n"), 0) << stderr_;
  // The ends come in reverse order, each after the one quit callback and while PlayButton can
  // still be found, so a module may still use the scene's objects as it shuts down.
  const std::vector<std::string> expected = {"start physics headless", "start sound headless", "scenes",
                                             "end sound after 1 quit, objects alive",
                                             "end physics after 1 quit, objects alive"};
  EXPECT_EQ(trace, expected) << "the first scene registered is the one that opened";
}

TEST_F(ProgramRun, AModuleThatCannotStartEndsTheRunAndTheOnesBeforeItStillEnd) {
  std::vector<std::string> trace;
  // The middle module throws as it starts. The one before it has to be ended, and the one after it
  // must not leave any trace.
  customize_ = [&trace](Program& program) {
    program.modules = {recordingModule("physics", trace),
                       {"device",
                        [](const engine::ModuleContext&) -> std::shared_ptr<void> {
                          throw std::runtime_error("no device");
                        }},
                       recordingModule("never", trace)};
  };
  EXPECT_EQ(runScript("wait 0.1\n"), 1);
  EXPECT_NE(stderr_.find("cannot start the module \"device\": no device"), std::string::npos) << stderr_;
  // "after 0 quit" shows that the probe never got a quit callback: the run gave up before there
  // was a game to end.
  const std::vector<std::string> expected = {"start physics headless", "end physics after 0 quit"};
  EXPECT_EQ(trace, expected);
}

TEST_F(ProgramRun, ALandscapeProgramHasItsOwnScreenForScreenshotsTapsAndHelp) {
  // Stays in force for all three runs of this test, the --help one included.
  customize_ = [](Program& program) { program.screen = {1920, 1080}; };
  const fs::path shot = dir_ / "landscape.png";
  // "Play" sits 300 units above the centre of a 1920 x 1080 screen.
  EXPECT_EQ(runScript("wait 0.1\ntap 960 240\nexpect-text Clicked 1\ntap 1900 60\nscreenshot " +
                      shot.string() + "\n"),
            0)
      << stderr_;
  EXPECT_EQ(gRecord.clicks, 1);
  const auto bitmap = sdl::loadPng(shot);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 1920);
  EXPECT_EQ(bitmap->height, 1080);
  const core::Color face = render::unpackColor(bitmap->at(960, 240));
  EXPECT_GT(face.g, face.r);

  // A point on the portrait screen's lower half is off this one, and the script is refused whole.
  gRecord = {};
  // Status 2 marks a script refused before it starts, where a step that fails during the run gives
  // 1. The valid wait on its first line is not run either, so there are no updates.
  EXPECT_EQ(runScript("wait 0.1\ntap 540 1500\n"), 2);
  EXPECT_NE(stderr_.find("script.txt:2: tap point 540 1500 is off the 1920 x 1080 reference screen"),
            std::string::npos)
      << stderr_;
  EXPECT_EQ(gRecord.updates, 0);

  testing::internal::CaptureStdout();
  // Calls runArgs directly because help needs no script. The text goes to standard output, which
  // runArgs does not capture itself.
  EXPECT_EQ(runArgs({"tiny", "--help"}), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("reference pixels of a 1920 x 1080 screen"),
            std::string::npos);
}

TEST_F(ProgramRun, HeadlessWithNeitherLengthNorScriptRunsTenSeconds) {
  const std::vector<std::string> args = {
      "tiny", "--headless", "--data-dir", (dir_ / "data").string(), "--resources", TESSALO_RESOURCE_DIR};
  EXPECT_EQ(runArgs(args), 0) << stderr_;
  // Ten seconds at 60 steps a second are 600 updates.
  EXPECT_EQ(gRecord.updates, 600);
  EXPECT_EQ(gRecord.quits, 1);
}

TEST_F(ProgramRun, AnInterruptEndsAHeadlessRunLikeAQuit) {
  gRecord.interruptAtUpdate = 10;
  const std::vector<std::string> args = {
      "tiny", "--headless", "--data-dir", (dir_ / "data").string(), "--resources", TESSALO_RESOURCE_DIR};
  // The shell's way to report a signal, 128 plus its number; SIGINT is 2, so the status is 130.
  EXPECT_EQ(runArgs(args), 128 + SIGINT);
  EXPECT_NE(stderr_.find("stopped by signal"), std::string::npos) << stderr_;
  // The signal is raised within the tenth update. That frame is finished and no eleventh begins,
  // and the quit callback still comes once.
  EXPECT_EQ(gRecord.updates, 10);
  // std::signal returns the handler that was in place before, so this one call both checks that
  // the default is back and leaves it set.
  EXPECT_EQ(gRecord.quits, 1);
  // The handler was only for that run.
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);
}

// An SDK thread that delivers every millisecond, owned past the run as the ad facade's statics own
// theirs: it has ended before the engine starts to go, and what it had queued never runs.
TEST_F(ProgramRun, SdkThreadsEndBeforeTheEngineGoes) {
  // Each delivery posts the next one a millisecond later, so the worker is never idle for long.
  // The counters are atomic because the worker's thread writes them while the test reads them.
  struct Deliveries {
    sdk::SdkWorker worker;
    std::atomic<int> during{0}, late{0};
    void deliver() {
      ++(gTearingDown ? late : during);
      worker.post(0.001, [this] { deliver(); });
    }
  } deliveries;
  customize_ = [](Program& program) { program.modules = {sdk::desktopServicesModule()}; };
  // SetUp resets gRecord but not this flag, and the probe of an earlier test in the same process
  // has left it true.
  gTearingDown = false;
  // The wait below holds the run back until a first delivery has been made, so the thread is known
  // to be at work when the program starts.
  deliveries.worker.post(0.0, [&] { deliveries.deliver(); });
  while (deliveries.during == 0) std::this_thread::yield();
  EXPECT_EQ(runScript("wait 0.5\n"), 0) << stderr_;
  // Confirms that the probe was destroyed within the run; otherwise a late count of zero would
  // prove nothing.
  EXPECT_TRUE(gTearingDown);
  EXPECT_EQ(deliveries.late.load(), 0);
  const int seen = deliveries.during.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(deliveries.during.load(), seen);
}

TEST_F(ProgramRun, SettingsAndLanguageReachTheGame) {
  std::ofstream(dir_ / "settings.json") << R"({"report_host": "http://127.0.0.1:9", "fill_rate": 0.25})";
  EXPECT_EQ(runScript("wait 0.1\nexpect-text Score\n",
                      {"--settings", (dir_ / "settings.json").string(), "--lang", "tr"}),
            0)
      << stderr_;
  // The options of the last run can still be read after runProgram has returned.
  EXPECT_EQ(currentLaunchOptions().lang, "tr");
  EXPECT_EQ(storage::PrivateFolder::current().root(), dir_ / "data");
  // The fixture creates only the folder above it, so the data folder was made by the run.
  EXPECT_TRUE(fs::is_directory(dir_ / "data"));
  EXPECT_EQ(resources::ResourceFolder::current().root(), fs::path(TESSALO_RESOURCE_DIR));
  EXPECT_EQ(Settings::global().getString("report_host", ""), "http://127.0.0.1:9");
  // The fallback 1.0 differs from the 0.25 in the file, so a setting that was not loaded cannot
  // pass by accident.
  EXPECT_DOUBLE_EQ(Settings::global().getDouble("fill_rate", 1.0), 0.25);
}

}  // namespace
}  // namespace tessalo::app
