// The input hub: which events a frame raises, the UI input lock and its timer, and the reference
// canvas size.
#include "shell/input/control_input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_system.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"
#include "tests/shell/effects/hub_world.hpp"

namespace tessalo::shell {
namespace {

using testing::HubWorld;

// Records what the hub raises as lists of names, so a test sees the order of events and any
// duplicates as well as their presence.
class ControlInputTest : public ::testing::Test {
 protected:
  ControlInputTest() {
    eventSystem = engine::GameObject::create("EventSystem")->addComponent<ui::EventSystem>();
    hub = engine::GameObject::create("ControlInput")->addComponent<ControlInput>();
    hub->onTouch.subscribe([this] { events.push_back("touch"); });
    hub->onEscape.subscribe([this] { events.push_back("escape"); });
    hub->onClick.subscribe([this] { events.push_back("click"); });
    // Kept apart from the other events because it comes on every frame and would otherwise appear
    // in each expected list.
    hub->onAcceleration.subscribe([this](core::Vector2 a) { tilt.push_back(a); });
  }

  // One frame; returns the touch, escape and click events it raised.
  std::vector<std::string> frame() {
    // Cleared before the step, so the result holds this frame's events alone. The tilt list is not
    // cleared and grows over the whole test, which is why tests check its size.
    events.clear();
    world.frame();
    return events;
  }

  HubWorld world;
  ui::EventSystem* eventSystem = nullptr;
  ControlInput* hub = nullptr;
  std::vector<std::string> events;
  std::vector<core::Vector2> tilt;
  input::Input& in = input::Input::instance();
};

using Events = std::vector<std::string>;

TEST_F(ControlInputTest, ATouchOutranksTheBackKeyAndItsEndIsAClick) {
  EXPECT_EQ(ControlInput::Instance, hub);
  in.pointerDown({500.0f, 500.0f});
  // The back press is dropped, not put off: it does not turn up on the held frame, with the click
  // or on the quiet frame after it.
  in.pressBack();
  EXPECT_EQ(frame(), (Events{"touch"})) << "the touch that begins hides the back key of the same frame";
  EXPECT_EQ(frame(), (Events{"touch"})) << "a held touch goes on raising";
  // The frame of the release raises a click and no touch, and the click lasts for that one frame.
  in.pointerUp({500.0f, 500.0f});
  EXPECT_EQ(frame(), (Events{"click"}));
  EXPECT_EQ(frame(), Events{});
  in.pressBack();
  EXPECT_EQ(frame(), (Events{"escape"}));

  ControlInput::EscapeEnable(false);
  in.pressBack();
  EXPECT_EQ(frame(), Events{}) << "escape switched off";
  // Switched on again so that the silence below is due to InputEnable alone.
  ControlInput::EscapeEnable(true);

  ControlInput::InputEnable(false);
  in.pointerDown({10.0f, 10.0f});
  EXPECT_EQ(frame(), Events{});
  // The release is swallowed as well, so a touch that began under the lock leaves no click.
  in.pointerUp({10.0f, 10.0f});
  EXPECT_EQ(frame(), Events{}) << "no touch, click or escape while input is off";
}

TEST_F(ControlInputTest, EveryFrameCarriesTheTiltOrStraightDownWhenTiltIsOff) {
  in.setTilt({0.25f, -0.5f});
  world.frame();
  ASSERT_EQ(tilt.size(), 1u);
  EXPECT_EQ(tilt.back(), (core::Vector2{0.25f, -0.5f}));
  // Switching tilt off changes the value, not the rhythm: the two frames below still raise two
  // events, taking the count from 1 to 3.
  hub->accelerationEnable = false;
  world.frame();
  world.frame();
  ASSERT_EQ(tilt.size(), 3u);
  EXPECT_EQ(tilt.back(), (core::Vector2{0.0f, -1.0f}));
  ControlInput::InputEnable(false);
  world.frame();
  EXPECT_EQ(tilt.size(), 4u) << "the lock is for the UI, not for the tilt";
}

TEST_F(ControlInputTest, TheLockTurnsUiInputOffForItsDurationOrUntilSwitchedOn) {
  ASSERT_TRUE(ui::EventSystem::inputEnabled());
  ControlInput::DisableInput(0.5f);
  // Without an argument InputEnable reads the state, with one it sets it. The hub's answer and the
  // event system's are both checked because they have to agree.
  EXPECT_FALSE(ControlInput::InputEnable());
  EXPECT_FALSE(ui::EventSystem::inputEnabled()) << "no button reacts";
  // The checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s lock, so they do not depend
  // on the exact frame in which it ends.
  world.run(0.45);
  EXPECT_FALSE(ui::EventSystem::inputEnabled());
  world.run(0.1);
  EXPECT_TRUE(ControlInput::InputEnable());
  EXPECT_TRUE(ui::EventSystem::inputEnabled());

  ControlInput::DisableInput(-1.0f);
  world.run(5.0);
  EXPECT_FALSE(ui::EventSystem::inputEnabled()) << "a negative duration holds until switched on";
  ControlInput::InputEnable(true);
  EXPECT_TRUE(ui::EventSystem::inputEnabled());

  ControlInput::DisableInput(0.0f);
  EXPECT_FALSE(ControlInput::InputEnable());
  world.frame();
  EXPECT_TRUE(ControlInput::InputEnable()) << "zero: back on at the next step";
}

TEST_F(ControlInputTest, ALockedButtonIgnoresARealTapUntilTheLockEnds) {
  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0, 0, -10});
  cam->addComponent<render::Camera>();
  engine::GameObject* canvas = HubWorld::uiObject("Canvas");
  canvas->addComponent<ui::Canvas>();
  int clicks = 0;
  // The button is centred on the canvas, and the tap below lands at (540, 960), the middle of the
  // 1080 by 1920 reference.
  ui::testing::UiScene::button("Play", canvas, {400, 200}, {0, 0}, &clicks);
  // Press and release each get a frame of their own, so the press is seen as held before it ends.
  auto tap = [&] {
    in.pressReference({540, 960});
    world.frame();
    in.releaseReference({540, 960});
    world.frame();
  };
  // This first tap proves that the button can be hit, so the missing clicks later are due to the
  // lock.
  tap();
  ASSERT_EQ(clicks, 1);
  ControlInput::DisableInput(0.5f);
  tap();
  world.run(0.3);
  tap();
  EXPECT_EQ(clicks, 1) << "no tap gets through the lock";
  // The waits add up to 0.5 s and the two locked taps add four frames, so the lock is over by the
  // last tap.
  world.run(0.2);
  tap();
  EXPECT_EQ(clicks, 2);
}

// The first lock would end at 0.5 s. The second is taken at 0.2 s and ends at 2.2 s, so input is
// still off at 1.2 s and back on at 2.5 s. A timer that ended whatever lock it found would fail
// the first check.
TEST_F(ControlInputTest, AShortLockDoesNotEndALongerOneTakenAfterIt) {
  ControlInput::DisableInput(0.5f);
  world.run(0.2);
  ControlInput::DisableInput(2.0f);
  world.run(1.0);
  EXPECT_FALSE(ControlInput::InputEnable()) << "the first timer fell due but the second lock holds";
  world.run(1.3);
  EXPECT_TRUE(ControlInput::InputEnable());

  ControlInput::DisableInput(0.5f);
  ControlInput::DisableInput(-1.0f);
  world.run(1.0);
  EXPECT_FALSE(ControlInput::InputEnable()) << "a lock without end is not ended by an earlier timer";
}

TEST_F(ControlInputTest, TheEventSystemIsFetchedAgainWhenItIsGone) {
  EXPECT_EQ(ControlInput::CurrentEventSystem(), eventSystem);
  engine::GameObject::destroy(eventSystem->gameObject());
  // Lets the destruction finish, so the hub's old reference is dead before a replacement appears.
  world.frame();
  auto* next = engine::GameObject::create("EventSystem2")->addComponent<ui::EventSystem>();
  EXPECT_EQ(ControlInput::CurrentEventSystem(), next);
  // The lock works by disabling the event system component, so it has to reach the one just
  // fetched.
  ControlInput::InputEnable(false);
  EXPECT_FALSE(next->enabled());
}

TEST_F(ControlInputTest, TheHubOutlivesASceneChangeAndLocksTheNewScenesInput) {
  ui::EventSystem* next = nullptr;
  // The builder runs only when the scene loads, so next stays null until then. The two frames
  // after the load request give the change time to happen.
  engine::SceneManager::registerScene("HubNextScene", [&next] {
    next = engine::GameObject::create("EventSystem")->addComponent<ui::EventSystem>();
  });
  engine::SceneManager::loadScene("HubNextScene");
  world.frame();
  world.frame();
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(ControlInput::Instance, hub) << "kept across the change";
  in.pressBack();
  EXPECT_EQ(frame(), (Events{"escape"})) << "and still stepping";
  // Both the lock and its timer must work after the change: 0.6 s is enough for the hub to end the
  // 0.5 s lock in the new scene.
  ControlInput::DisableInput(0.5f);
  EXPECT_FALSE(next->enabled()) << "the new scene's event system is the one switched";
  world.run(0.6);
  EXPECT_TRUE(next->enabled());
}

// There is no fixture here because the fixture would create a hub.
TEST(ControlInputStaticsTest, WithoutAHubTheQueriesAreQuietAndTheEventsAreSpare) {
  HubWorld world;
  auto* eventSystem = engine::GameObject::create("EventSystem")->addComponent<ui::EventSystem>();
  EXPECT_FALSE(ControlInput::IsTouching());
  EXPECT_FALSE(ControlInput::IsClick());
  EXPECT_FALSE(ControlInput::IsPressEscape());
  bool raised = false;
  // Without a hub the call still gives an event to subscribe to. The unsubscribe at the end
  // succeeds only if both calls return the same event, and it also removes a callback that refers
  // to a local variable.
  const auto token = ControlInput::OnAcceleration().subscribe([&](core::Vector2) { raised = true; });
  ControlInput::DisableInput(-1.0f);
  EXPECT_TRUE(eventSystem->enabled()) << "no hub to end a lock: none is taken";
  world.run(1.0);
  EXPECT_FALSE(raised);
  EXPECT_TRUE(ControlInput::OnAcceleration().unsubscribe(token));
}

TEST(ControlInputCanvasSizeTest, FollowsTheScreenShapeAndIsComputedOnce) {
  struct Case {
    int w, h;
    core::Vector2 size;
  };
  // The shorter fit decides which side is kept. 1536 by 2048 is wider in shape than 1080 by 1920,
  // so the height stays 1920 and the width becomes 1920 * 1536 / 2048 = 1440. 1080 by 2400 is
  // narrower, so the width stays 1080 and the height grows to 2400. A zero width gives a zero
  // size.
  const Case cases[] = {
      {1080, 2400, {1080.0f, 2400.0f}}, {1536, 2048, {1440.0f, 1920.0f}}, {1080, 1920, {1080.0f, 1920.0f}},
      {720, 1280, {1080.0f, 1920.0f}},  {0, 1920, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const core::Vector2 s = ControlInput::ComputeCanvasSize(static_cast<float>(c.w), static_cast<float>(c.h));
    EXPECT_NEAR(s.x, c.size.x, 0.05f) << c.w << "x" << c.h;
    EXPECT_NEAR(s.y, c.size.y, 0.05f) << c.w << "x" << c.h;
  }

  HubWorld world;
  // Set before the hub is created, because the hub computes the size as it starts.
  engine::Screen::setSize(1080, 2400);
  engine::GameObject::create("ControlInput")->addComponent<ControlInput>();
  EXPECT_EQ(ControlInput::CanvasSize, (core::Vector2{1080.0f, 2400.0f}));
  // A fresh computation for this shape would give 1440 by 1920, so the old value shows that the
  // stored size is returned.
  engine::Screen::setSize(1536, 2048);
  EXPECT_EQ(ControlInput::GetCanvasSize(), (core::Vector2{1080.0f, 2400.0f}));
}

}  // namespace
}  // namespace tessalo::shell
