// Legacy clips played by name moving the model: a door swung open and shut, held at its end pose,
// left where a stop caught it.
#include "platform/ui/clip_poses.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/legacy_animation.hpp"

namespace tessalo::ui {
namespace {

using core::Vector3;
using engine::GameObject;

class ClipPosesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = GameObject::create("Outpost door");
    door = GameObject::create("door", frame);
    anim = frame->addComponent<Animation>();
    anim->addClip("dooropen", 1.0f);
    anim->addClip("doorshut", 1.0f);
    poses = frame->addComponent<ClipPoses>();
    // A key holds a time, a local position and local Euler angles. The shut clip has the same two
    // poses in reverse, so it starts where the open one ends.
    poses->addTrack("dooropen", door, {{0.0f, {0, 0, 0}, {0, 0, 0}}, {1.0f, {1, 0, 0}, {0, -90, 0}}});
    poses->addTrack("doorshut", door, {{0.0f, {1, 0, 0}, {0, -90, 0}}, {1.0f, {0, 0, 0}, {0, 0, 0}}});
  }
  void run(double seconds) {
    // Steps of 0.05 s add up with rounding error; the 1e-9 slack stops a sum just under the target
    // from costing one step too many.
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until - 1e-9) engine.step(0.05);
  }
  Vector3 doorAt() const { return door->transform()->localPosition(); }

  engine::Engine engine;
  GameObject* frame = nullptr;
  GameObject* door = nullptr;
  Animation* anim = nullptr;
  ClipPoses* poses = nullptr;
};

TEST_F(ClipPosesTest, TheClipPlayedByNameMovesTheModelAndItsEndPoseStays) {
  run(0.1);
  EXPECT_EQ(doorAt().x, 0.0f) << "nothing moves before a clip plays";
  ASSERT_TRUE(anim->play("dooropen"));
  run(0.5);
  // The door travels 0.05 units and 4.5 degrees a step, so these tolerances allow for being one
  // step early or late.
  EXPECT_NEAR(doorAt().x, 0.5f, 0.06f);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, -45.0f, 6.0f);
  run(1.0);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(doorAt().x, 1.0f, 1e-4f) << "open, and it stays open";
  run(1.0);
  EXPECT_NEAR(doorAt().x, 1.0f, 1e-4f);
  anim->play("doorshut");
  run(1.2);
  EXPECT_NEAR(doorAt().x, 0.0f, 1e-4f);
  // The name stays after the clip has ended: 1.2 s have run of a 1 s clip.
  EXPECT_EQ(poses->shown(), "doorshut");
}

TEST_F(ClipPosesTest, AStoppedClipLeavesThePoseItReachedAndAnUnknownClipMovesNothing) {
  anim->play("dooropen");
  run(0.3);
  anim->stop();
  // About 0.3 of the way open. Later checks compare with this exact value, so even a small drift
  // after the stop would fail.
  const float x = doorAt().x;
  EXPECT_GT(x, 0.1f);
  run(1.0);
  EXPECT_EQ(doorAt().x, x);
  EXPECT_FALSE(anim->play("explode"));
  run(0.2);
  EXPECT_EQ(doorAt().x, x);
}

}  // namespace
}  // namespace tessalo::ui
