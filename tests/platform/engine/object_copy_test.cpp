// Copies of existing objects: the current values of their components' fields, references into the
// copied tree remapped, awake after every value is set, and what cannot be copied refused plainly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::engine {
namespace {

// Builds a small tree as a template, copies it with Templates::instantiate and checks that field
// values and references arrive correctly. Bouncer holds plain values and handles to itself, to a
// child, to a component on the child and to an object outside, so each kind of reference is
// covered. The fields to copy are registered once for the suite, and a log sink collects warnings
// so that tests can also check what was reported.
class Bouncer final : public Component {
 public:
  float Jump_Force = 10.0f;
  std::string Sound = "bounce";
  Handle<GameObject> Self;    // its own object
  Handle<GameObject> Spring;  // a child of it
  Handle<GameObject> Boss;    // outside the tree
  Handle<Bouncer> Partner;    // the bouncer on the child
  // Stays -1 until awake runs, and is not among the registered fields, so any other value in a
  // copy comes from that copy's own awake.
  float seenInAwake = -1.0f;

 protected:
  void awake() override { seenInAwake = Jump_Force; }
};

// Has no registered field list, which is what makes the copier leave it out with a warning.
class Uncopied final : public Component {};

// Stands in for an object's own transform when passed to create, giving a root that the copier
// refuses.
class Subtyped final : public Transform {};

class ObjectCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Handles are listed beside plain values; the copier decides for each one whether its target
    // lies inside the copied tree and must be replaced.
    Templates::copies<Bouncer>(&Bouncer::Jump_Force, &Bouncer::Sound, &Bouncer::Self, &Bouncer::Spring, &Bouncer::Boss,
                               &Bouncer::Partner);
  }
  void SetUp() override {
    // The sink captures the fixture, so TearDown must put the previous one back before the fixture
    // is destroyed. Records below Warning are dropped, which lets an empty list mean that nothing
    // was wrong.
    previous = core::Log::swapSink([this](const core::LogRecord& r) {
      if (r.level >= core::LogLevel::Warning) logs.push_back(r.message);
    });
  }
  void TearDown() override { core::Log::setSink(previous); }

  // A platform kept inactive as a template, with a spring child.
  GameObject* makeTemplate() {
    GameObject* plank = GameObject::create("Platform_Green");
    plank->setTag("Object");
    plank->setLayer(3);
    // Done before the child and the components are added, so that none of them wakes while the
    // tree is being built.
    plank->setActive(false);
    GameObject* spring = GameObject::create("Spring", plank);
    spring->transform()->setLocalPosition({0.5f, 0.27f, 0.0f});
    auto* top = plank->addComponent<Bouncer>();
    auto* child = spring->addComponent<Bouncer>();
    top->Self = plank;
    top->Spring = spring;
    top->Boss = boss;
    top->Partner = child;
    // Differs from the default of 10, so a copy showing 20 must have taken the value from the
    // template.
    child->Jump_Force = 20.0f;
    return plank;
  }

  Engine engine;
  // Members are initialized in declaration order, so the engine already exists when this object is
  // created.
  GameObject* boss = GameObject::create("Game_Controller");
  std::vector<std::string> logs;
  core::Log::Sink previous;
};

TEST_F(ObjectCopyTest, ACopyCarriesTheTemplatesCurrentValuesAndPointsIntoItself) {
  GameObject* plank = makeTemplate();
  GameObject* first = Templates::instantiate(*plank, {1.0f, 4.0f, 0.0f});
  // The template's value changes between two copies: each copy has the value of its moment.
  plank->getComponent<Bouncer>()->Jump_Force = 14.0f;
  // Changed after the first copy was made, so the first keeps "bounce" and the second gets
  // "spring".
  plank->transform()->child(0)->gameObject()->getComponent<Bouncer>()->Sound = "spring";
  GameObject* second = Templates::instantiate(*plank, {-1.0f, 8.0f, 0.0f});
  engine.step(1.0 / 60.0);

  struct Case {
    GameObject* copy;
    float jump;
    std::string childSound;
  };
  for (const Case& c : {Case{first, 10.0f, "bounce"}, Case{second, 14.0f, "spring"}}) {
    SCOPED_TRACE(c.jump);
    ASSERT_NE(c.copy, nullptr);
    EXPECT_EQ(c.copy->name(), "Platform_Green(Clone)");
    EXPECT_TRUE(c.copy->activeSelf()) << "a template kept inactive gives live copies";
    EXPECT_EQ(c.copy->tag(), "Object");
    EXPECT_EQ(c.copy->layer(), 3);
    ASSERT_EQ(c.copy->childCount(), 1u);
    GameObject* spring = c.copy->child(0);
    EXPECT_EQ(spring->name(), "Spring") << "only the root is named a clone";
    // The given position replaces the root's, while the child keeps its local offset: 1.0 + 0.5 =
    // 1.5 for the first copy and -1.0 + 0.5 = -0.5 for the second.
    EXPECT_FLOAT_EQ(spring->transform()->position().x, c.copy->transform()->position().x + 0.5f);
    auto* top = c.copy->getComponent<Bouncer>();
    auto* child = spring->getComponent<Bouncer>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FLOAT_EQ(top->Jump_Force, c.jump);
    EXPECT_FLOAT_EQ(top->seenInAwake, c.jump) << "awake runs after the values are set";
    EXPECT_FLOAT_EQ(child->Jump_Force, 20.0f);
    EXPECT_EQ(child->Sound, c.childSound);
    EXPECT_EQ(top->Self.get(), c.copy) << "a reference to itself points at the copy";
    EXPECT_EQ(top->Spring.get(), spring) << "a reference to a child points at the copy's child";
    EXPECT_EQ(top->Partner.get(), child);
    EXPECT_EQ(top->Boss.get(), boss) << "a reference outside the tree is kept";
  }
  EXPECT_FLOAT_EQ(first->transform()->position().y, 4.0f);
  EXPECT_FLOAT_EQ(second->transform()->position().x, -1.0f);
  EXPECT_FALSE(plank->activeSelf()) << "the template stays as it was";
  EXPECT_FLOAT_EQ(plank->getComponent<Bouncer>()->seenInAwake, -1.0f) << "an inactive template never wakes";
  // No warning at all means each component in the tree had a copy rule.
  EXPECT_TRUE(logs.empty());
}

TEST_F(ObjectCopyTest, WhatCannotBeCopiedIsSaidAndNeverHalfMade) {
  GameObject* plank = makeTemplate();
  plank->addComponent<Uncopied>();
  plank->getComponent<Bouncer>()->setEnabled(false);
  GameObject* copy = Templates::instantiate(*plank, {}, boss);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), boss);
  // A component without a rule costs only itself: the rest of the object is still copied, with one
  // warning.
  EXPECT_EQ(copy->getComponent<Uncopied>(), nullptr);
  EXPECT_FALSE(copy->getComponent<Bouncer>()->enabled()) << "a disabled component is copied disabled";
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("no copy rule"), std::string::npos) << logs[0];

  logs.clear();
  GameObject* odd = GameObject::create<Subtyped>("Panel");
  // Gives the refused root a child, so a copy abandoned halfway would have something to leave
  // behind.
  GameObject::create("Inside", odd);
  // Taken now because the first copy already hangs under boss, so the count to compare with is not
  // zero.
  const std::size_t before = boss->childCount();
  EXPECT_EQ(Templates::instantiate(*odd, {}, boss), nullptr);
  EXPECT_EQ(boss->childCount(), before) << "nothing of a refused copy is made";
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("not copied"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace tessalo::engine
