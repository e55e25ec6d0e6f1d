// The input state: presses and releases land on separate frames, touch phases, the back key,
// tilt from the backend or the arrow keys, and reference-pixel points.
#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace tessalo::input {
namespace {

using core::Vector2;

// Input is one shared instance, so it is reset both before and after a test to keep queued events
// and held keys from leaking into the next one. The screen is half the 1080 x 1920 reference size,
// which makes one screen pixel two reference pixels.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    in.reset();
    in.setScreenSize(540, 960);
  }
  ~InputTest() override { in.reset(); }
  Input& in = Input::instance();
};

// Four events are queued before the first update. Frame 1 takes the press and the move and stops
// at the release; frame 2 takes the release; frame 3 takes the second press. Code that polls once
// a frame therefore sees each press and each release.
TEST_F(InputTest, ATapQueuedAtOnceStillTakesTwoFramesAndWalksThroughThePhases) {
  in.pointerDown({100, 200});
  in.pointerMove({130, 240});
  in.pointerUp({130, 240});
  in.pointerDown({10, 10});

  in.update();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  // The move was applied in the same frame as the press: the touch moved but is still new.
  EXPECT_EQ(in.getTouch(0).position, (Vector2{130, 240}));

  in.update();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  // On the release frame the "up" edge is set while the button no longer counts as held.
  EXPECT_FALSE(in.getMouseButton(0));

  in.update();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began) << "the second press waited for its own frame";
  EXPECT_EQ(in.getTouch(0).position, (Vector2{10, 10}));

  // From (10, 10) to (20, 30) gives a delta of (10, 20); the next update, with no event queued,
  // turns the touch stationary.
  in.pointerMove({20, 30});
  in.update();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vector2{10, 20}));
  in.update();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  in.pointerUp({20, 30});
  // Two updates are needed: the first shows the ended touch, the second removes it.
  in.update();
  in.update();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.getTouch(3).fingerId, 0) << "an index out of range gives an empty touch";
}

TEST_F(InputTest, TheBackKeyIsDownForExactlyOneFrame) {
  // One call queues both the press and its release, so the caller has nothing to let go of.
  in.pressBack();
  in.update();
  EXPECT_TRUE(in.backPressed());
  EXPECT_TRUE(in.getKey(KeyCode::Escape));
  in.update();
  EXPECT_FALSE(in.backPressed());
  EXPECT_TRUE(in.getKeyUp(KeyCode::Escape));
  in.update();
  EXPECT_FALSE(in.getKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, TiltComesFromTheBackendUnlessArrowKeysAreHeld) {
  EXPECT_EQ(in.acceleration(), (core::Vector3{0, 0, -1}));
  in.setTilt({0.25f, -0.5f});
  in.update();
  EXPECT_EQ(in.acceleration(), (core::Vector3{0.25f, -0.5f, -1}));
  in.keyDown(KeyCode::LeftArrow);
  in.keyDown(KeyCode::UpArrow);
  in.update();
  // The arrows replace the backend's tilt instead of adding to it: a sum would be (-0.25, 0). The
  // backend's value is kept and returns once both keys are up.
  EXPECT_EQ(in.acceleration(), (core::Vector3{-0.5f, 0.5f, -1}));
  EXPECT_EQ(in.getAxis("Horizontal"), -1.0f);
  EXPECT_EQ(in.getAxis("Vertical"), 1.0f);
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
  in.keyUp(KeyCode::LeftArrow);
  in.keyUp(KeyCode::UpArrow);
  in.update();
  EXPECT_EQ(in.acceleration(), (core::Vector3{0.25f, -0.5f, -1}));
}

TEST_F(InputTest, ReferencePixelsMapOntoTheScreenWithTheOriginFlipped) {
  const struct {
    // x is halved; y is halved and taken from the screen height. So (108, 192) becomes (54, 960 -
    // 96) = (54, 864).
    Vector2 reference, screen;
  } cases[] = {{{0, 0}, {0, 960}}, {{1080, 1920}, {540, 0}}, {{540, 960}, {270, 480}}, {{108, 192}, {54, 864}}};
  for (const auto& c : cases) {
    EXPECT_EQ(in.referenceToScreen(c.reference), c.screen);
    EXPECT_EQ(in.screenToReference(c.screen), c.reference);
  }
  in.pressReference({540, 480});
  in.update();
  EXPECT_EQ(in.getTouch(0).position, (Vector2{270, 720}));
  EXPECT_EQ(in.mousePosition(), (core::Vector3{270, 720, 0}));
}

TEST_F(InputTest, ALandscapeProgramsReferencePixelsSpanItsWideScreen) {
  in.setReferenceSize(1920, 1080);
  in.setScreenSize(960, 540);
  in.reset();                    // a new run keeps the program's screen
  in.setReferenceSize(0, 1080);  // ignored
  EXPECT_EQ(in.referenceSize(), (Vector2{1920, 1080}));
  EXPECT_EQ(in.referenceToScreen({1920, 0}), (Vector2{960, 540}));
  EXPECT_EQ(in.referenceToScreen({480, 810}), (Vector2{240, 135}));
  EXPECT_EQ(in.screenToReference({240, 135}), (Vector2{480, 810}));
  // reset() keeps the reference size, so it is put back by hand, or later tests in this process
  // would run with a landscape screen.
  in.setReferenceSize(1080, 1920);
}

}  // namespace
}  // namespace tessalo::input
