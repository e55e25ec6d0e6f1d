// The hubs beside a real main controller: the pop-up stack takes and gives back its back step, a
// tap on the dim layer steps back through it, and the saved sound switches hold from the start.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/input/black_background.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/input/control_input.hpp"
#include "shell/input/game_canvas.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::shell {
namespace {

// Runs a real ControlMain next to the pop-up stack and the sound hub, on the hand clock of a
// ShellWorld. The first test shows a pop-up, checks that the stack has taken over the controller's
// state, then taps the dim layer and checks that the state comes back. The second writes the music
// and sound preferences and reads the mute flags of the sources. The hubs find each other through
// static Instance pointers, so the fixture clears these before each test.
class MainLinkTest : public ::testing::Test {
 protected:
  // The world member is already built when this body runs, so the pointers are cleared after its
  // setup and before a test creates a hub.
  MainLinkTest() {
    ControlInput::Instance = nullptr;
    ControlCanvas::Instance = nullptr;
    ControlSound::Instance = nullptr;
    ControlMain::Instance = nullptr;
  }

  // The tagged camera is created before the controller, and one frame passes, so a test gets a
  // controller that has been through a step.
  ControlMain* makeMain() {
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<render::Camera>();
    auto* main = engine::GameObject::create("ControlMain")->addComponent<ControlMain>();
    world.engine.step(1.0 / 60.0);
    return main;
  }

  testing::ShellWorld world;
};

TEST_F(MainLinkTest, TheStackHoldsTheBackStepWhileItIsInUse) {
  ControlMain* main = makeMain();
  ASSERT_EQ(ControlMain::Instance, main);
  auto* stack = engine::GameObject::create("ControlCanvas")->addComponent<ControlCanvas>();
  main->controlCanvas = stack;
  // Taken before the pop-up is shown, because the last check compares the restored state with it.
  const ControlCanvasState before = main->canvasState;

  engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("Guide");
  o->addComponent<ui::CanvasGroup>();
  auto* guide = o->addComponent<GameCanvas>();
  guide->EnableQuit = true;
  guide->EnableBlackBackground = true;
  guide->EnableClickBlackEscape = true;
  guide->BlackBackgroundOrder = 109;

  stack->ShowCanvas(guide);
  EXPECT_TRUE(main->UseControlCanvas);
  EXPECT_EQ(main->canvasState, ControlCanvasState::ControlCanvas);
  // About 18 frames pass between showing the pop-up and the tap.
  world.run(0.3);

  // A real tap on the dim layer is the main controller's back step, which the stack takes.
  ASSERT_TRUE(stack->blackBackground);
  // Press and release each get a frame of their own, so the tap reaches the input stage as two
  // separate changes.
  input::Input::instance().pressReference({100, 100});
  world.engine.step(1.0 / 60.0);
  input::Input::instance().releaseReference({100, 100});
  world.engine.step(1.0 / 60.0);
  EXPECT_EQ(stack->PeekCanvas(), nullptr);
  EXPECT_FALSE(main->UseControlCanvas);
  EXPECT_EQ(main->canvasState, before);
}

TEST_F(MainLinkTest, TheSavedSwitchesHoldFromTheFirstFrame) {
  // Both values must be stored before ControlSound is created, since the test checks what it picks
  // up at the start. 0 means muted and 1 means audible.
  storage::PreferenceStore::current().setInt("music", 0);
  storage::PreferenceStore::current().setInt("sound", 1);
  makeMain();
  auto* sound = engine::GameObject::create("ControlSound")->addComponent<ControlSound>();
  sound->BuildSoundObjects();
  world.engine.step(1.0 / 60.0);
  EXPECT_TRUE(ControlSound::SourceOf(sound->MusicMain)->mute);
  EXPECT_TRUE(ControlSound::SourceOf(sound->MusicWin)->mute);
  EXPECT_FALSE(ControlSound::SourceOf(sound->Click)->mute);

  // The values are swapped, and no frame runs before the checks, so ApplySavedSwitches itself must
  // change the mute flags. Music sources follow "music"; the click and the letter sounds follow
  // "sound".
  storage::PreferenceStore::current().setInt("music", 1);
  storage::PreferenceStore::current().setInt("sound", 0);
  EXPECT_TRUE(sound->ApplySavedSwitches());
  EXPECT_FALSE(ControlSound::SourceOf(sound->MusicMain)->mute);
  EXPECT_TRUE(ControlSound::SourceOf(sound->Click)->mute);
  EXPECT_TRUE(ControlSound::SourceOf(sound->LetterSelects.front())->mute);
}

}  // namespace
}  // namespace tessalo::shell
