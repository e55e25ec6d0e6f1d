#include "platform/tween/transform_tweens.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/transform_node.hpp"

namespace tessalo::tween {
namespace {

using core::Vector3;
using engine::GameObject;

class TransformTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaultRunner().clear();
    attach(engine);
    object = GameObject::create("Thing");
  }
  void TearDown() override { defaultRunner().clear(); }

  // Frames of 1/60 s: 30 frames make half a second.
  void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }

  engine::Engine engine;
  GameObject* object = nullptr;
};

TEST_F(TransformTweenTest, TheTweenStageMovesPositionsAndScales) {
  move(object->transform(), {0, 200, 0}, 0.5f).setEase(Ease::Linear);
  scale(object->transform(), 2.0f, 1.0f).setEase(Ease::Linear);
  frames(15);
  EXPECT_NEAR(object->transform()->position().y, 100.0f, 1e-3f);
  frames(15);
  EXPECT_NEAR(object->transform()->position().y, 200.0f, 1e-4f);
  EXPECT_NEAR(object->transform()->localScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(object->transform()->localScale().z, 1.5f, 1e-4f);
}

TEST_F(TransformTweenTest, LocalMovesAndSingleAxes) {
  GameObject* child = GameObject::create("Child", object);
  object->transform()->setPosition({10, 0, 0});
  moveLocal(child->transform(), {0, 4, 0}, 0.5f).setEase(Ease::Linear);
  scaleY(child->transform(), 3.0f, 0.5f).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(child->transform()->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(child->transform()->position().y, 4.0f, 1e-4f);
  EXPECT_NEAR(child->transform()->localScale().y, 3.0f, 1e-4f);
  EXPECT_NEAR(child->transform()->localScale().x, 1.0f, 1e-6f);
  moveLocalX(child->transform(), 2.0f, 0.5f).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(child->transform()->localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(child->transform()->localPosition().y, 4.0f, 1e-4f);
}

TEST_F(TransformTweenTest, RotationShortestWayFullTurnsAndWorldSpace) {
  auto* t = object->transform();
  t->setLocalEulerAngles({0, 0, 350});
  rotateLocal(t, 10, 1.0f).setEase(Ease::Linear);
  frames(15);
  EXPECT_NEAR(core::mathf::repeatAngle(t->localEulerAngles().z), 355.0f, 0.01f);
  frames(30);
  EXPECT_NEAR(core::mathf::repeatAngle(t->localEulerAngles().z), 5.0f, 0.01f) << "went +20 through 0";
  kill(t, true);
  EXPECT_NEAR(core::mathf::repeatAngle(t->localEulerAngles().z), 10.0f, 0.01f);

  t->setLocalEulerAngles({0, 0, 0});
  rotateLocal(t, 360, 1.0f, RotateMode::FullTurn).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(t->localEulerAngles().z, 180.0f, 0.01f);
  frames(30);
  kill(t, true);
  EXPECT_NEAR(t->localEulerAngles().z, 360.0f, 0.01f) << "a whole turn, not none";

  // World rotation under a turned parent: the child's world angle is what moves.
  GameObject* child = GameObject::create("Child", object);
  object->transform()->setLocalEulerAngles({0, 0, 90});
  rotate(child->transform(), 180, 0.5f).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 180.0f, 0.05f);
  EXPECT_NEAR(core::mathf::repeatAngle(child->transform()->localEulerAngles().z), 90.0f, 0.05f);

  // Relative: a full turn backwards from wherever it stands.
  t->setLocalEulerAngles({0, 0, 30});
  rotateLocal(t, -360, 1.0f, RotateMode::FullTurn).setRelative().setEase(Ease::Linear);
  frames(15);
  EXPECT_NEAR(t->localEulerAngles().z, -60.0f, 0.01f);
}

TEST_F(TransformTweenTest, ADestroyedTargetEndsItsTweensWithoutCallingIntoIt) {
  int callbacks = 0;
  move(object->transform(), {0, 100, 0}, 1.0f).onUpdate([&] { ++callbacks; }).onComplete([&] {
    ++callbacks;
  });
  Sequence seq;
  seq.append(scale(object->transform(), 2.0f, 0.5f)).appendCallback([&] { ++callbacks; });
  frames(10);
  const int before = callbacks;
  GameObject::destroy(object);
  frames(120);
  EXPECT_EQ(callbacks, before);
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
  EXPECT_FALSE(seq.isActive());
}

// A tween tied to another object than its target still writes through the target's own handle: it
// moves while both live, and once the target alone is destroyed it writes nothing more.
TEST_F(TransformTweenTest, ATweenLinkedToAnotherObjectChecksItsTargetItself) {
  GameObject* keeper = GameObject::create("Keeper");
  for (int kind = 0; kind < 3; ++kind) {
    GameObject* target = GameObject::create("Target");
    engine::Transform* t = target->transform();
    Tween tween = kind == 0   ? moveLocal(t, {0, 100, 0}, 1.0f)
                  : kind == 1 ? move(t, {0, 100, 0}, 1.0f)
                              : scale(t, 3.0f, 1.0f);
    tween.setEase(Ease::Linear).linkTo(keeper);
    frames(30);
    const float moved = kind == 2 ? t->localScale().x : t->localPosition().y;
    EXPECT_NEAR(moved, kind == 2 ? 2.0f : 50.0f, 1e-3f) << "kind " << kind;
    GameObject::destroy(target);
    frames(30);  // the target is gone; the tween, tied to the keeper, runs on and must not reach it
    EXPECT_TRUE(tween.isActive()) << "kind " << kind;
    tween.kill();
  }
}

TEST_F(TransformTweenTest, KillByObjectOrTransform) {
  GameObject* other = GameObject::create("Other");
  move(object->transform(), {0, 100, 0}, 1.0f);
  scale(object->transform(), 2.0f, 1.0f);
  move(other->transform(), {0, 100, 0}, 1.0f);
  EXPECT_TRUE(isTweening(object));
  EXPECT_EQ(kill(object), 2);
  EXPECT_EQ(kill(other->transform(), true), 1);
  EXPECT_FLOAT_EQ(other->transform()->position().y, 100.0f);
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
}

TEST_F(TransformTweenTest, RealTimeTweensRunWhileGameTimeStands) {
  GameObject* other = GameObject::create("Other");
  engine::Time::setTimeScale(0.0f);
  move(object->transform(), {0, 100, 0}, 0.5f).setEase(Ease::Linear);
  move(other->transform(), {0, 100, 0}, 0.5f).setEase(Ease::Linear).setRealTime();
  frames(15);
  EXPECT_EQ(object->transform()->position().y, 0.0f);
  EXPECT_NEAR(other->transform()->position().y, 50.0f, 1e-3f);
  engine::Time::setTimeScale(1.0f);
}

TEST_F(TransformTweenTest, ANullTransformGivesAnEmptyTween) {
  Tween t = move(nullptr, {1, 1, 1}, 1.0f).setEase(Ease::OutBack);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
}

// The runner steps a running transform tween by its own short path inside a pass; seeking to the
// same time takes the general one. Both must write the very same bits every frame, on either clock,
// across loop turns, delays and eases, steps landing exactly on a pass's end included.
TEST_F(TransformTweenTest, TheRunnersShortStepWritesWhatSeekingWrites) {
  struct Case {
    float duration;
    float dt;
    float delay;
    int loops;
    LoopType type;
    Ease ease;
    Clock clock;
  };
  const Case cases[] = {
      {1.0f, 1.0f / 60.0f, 0.0f, kInfiniteLoops, LoopType::Yoyo, Ease::OutQuad, Clock::Game},
      {1.0f, 1.0f / 60.0f, 0.0f, kInfiniteLoops, LoopType::Yoyo, Ease::OutQuad, Clock::Real},
      {0.5f, 0.125f, 0.0f, 5, LoopType::Restart, Ease::Linear, Clock::Game},  // lands exactly on every end
      {0.5f, 0.125f, 0.25f, 4, LoopType::Yoyo, Ease::InOutCubic, Clock::Real},
      {0.1f, 0.1f / 3.0f, 0.3f, 7, LoopType::Yoyo, Ease::OutBack, Clock::Game},
      {0.016f, 1.0f / 60.0f, 0.0f, 50, LoopType::Yoyo, Ease::OutBounce, Clock::Game},  // shorter than a frame
      {1.0f, 1.0f / 3.0f, 0.0f, kInfiniteLoops, LoopType::Yoyo, Ease::Linear, Clock::Game},  // a hair off each end
      {0.7f, 0.1f, 0.0f, kInfiniteLoops, LoopType::Restart, Ease::InOutQuad, Clock::Real},
      {3.0f, 1.0f / 60.0f, 0.0f, 2, LoopType::Restart, Ease::OutQuad, Clock::Game},  // ends inside the run
  };
  const Vector3 end{3.0f, -7.5f, 0.25f};
  for (const Case& c : cases) {
    GameObject* stepped = GameObject::create("Stepped");
    GameObject* sought = GameObject::create("Sought");
    auto make = [&](GameObject* host) {
      auto node = std::make_shared<detail::TransformNode>(
          c.duration, detail::TransformAccess{host->transform(), detail::TransformProperty::LocalPosition}, end);
      node->delay = c.delay;
      node->setLoops(c.loops, c.type);
      node->setClock(c.clock);
      node->ease = c.ease;
      node->setLife(host->transform()->liveness());
      return node;
    };
    auto a = make(stepped);
    auto b = make(sought);
    Runner runner;
    runner.add(a);
    // The other clock moves at a different pace, so a step on the wrong one shows.
    const float other = c.dt * 0.5f;
    float elapsed = 0.0f;
    int express = 0;
    for (int frame = 0; frame < 600; ++frame) {
      if (a->expressLane() != 0) ++express;
      if (c.clock == Clock::Game) {
        runner.update(c.dt, other);
      } else {
        runner.update(other, c.dt);
      }
      elapsed += c.dt;
      b->seek(elapsed - c.delay, true);
      const Vector3 x = stepped->transform()->localPosition();
      const Vector3 y = sought->transform()->localPosition();
      for (int axis = 0; axis < 3; ++axis) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(x[axis]), std::bit_cast<std::uint32_t>(y[axis]))
            << "duration " << c.duration << " dt " << c.dt << " frame " << frame << " axis " << axis;
      }
      ASSERT_EQ(a->completedLoops(), b->completedLoops()) << "duration " << c.duration << " frame " << frame;
      ASSERT_EQ(a->completed(), b->completed()) << "duration " << c.duration << " frame " << frame;
    }
    // Steps inside a pass took the short path (passes shorter than a frame never do).
    if (c.duration > c.dt) {
      EXPECT_GT(express, 0) << "duration " << c.duration << " dt " << c.dt;
    }
  }
}

// A transform whose change hook throws once it has moved far enough: the runner's short step writes
// it too, so the throw must end that tween alone and leave the runner running the others.
class FragileTransform final : public engine::Transform {
 protected:
  void onLocalChanged() override {
    if (localPosition().x > 5.0f) throw std::runtime_error("too far");
  }
};

TEST_F(TransformTweenTest, AThrowingChangeHookEndsOnlyItsOwnTween) {
  GameObject* fragile = GameObject::create<FragileTransform>("Fragile");
  moveLocal(fragile->transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear);
  moveLocal(object->transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear);
  frames(60);
  EXPECT_GT(fragile->transform()->localPosition().x, 5.0f);
  EXPECT_LT(fragile->transform()->localPosition().x, 5.3f) << "it stopped at its first throw";
  EXPECT_NEAR(object->transform()->localPosition().x, 10.0f, 1e-4f);
  EXPECT_FALSE(isTweening(fragile->transform()));
}

}  // namespace
}  // namespace tessalo::tween
