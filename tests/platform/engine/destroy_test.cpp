// Destroy: deferred to the end of the frame, handles that read as gone, and loops that survive
// additions and removals made inside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::engine {
namespace {

std::vector<std::string>* gTrace = nullptr;

class Tracked final : public Component {
 public:
  explicit Tracked(std::string id) : id_(std::move(id)) {}
  std::function<void()> onUpdate;

 protected:
  void update() override {
    if (gTrace) gTrace->push_back(id_ + ".update");
    if (onUpdate) onUpdate();
  }
  void onDisable() override {
    if (gTrace) gTrace->push_back(id_ + ".onDisable");
  }
  void onDestroy() override {
    if (gTrace) gTrace->push_back(id_ + ".onDestroy");
  }

 private:
  std::string id_;
};

class DestroyTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &log; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameThenHandlesReadAsGone) {
  auto* parent = GameObject::create("Parent");
  auto* child = GameObject::create("Child", parent);
  auto* p = parent->addComponent<Tracked>("p");
  auto* c = child->addComponent<Tracked>("c");
  Handle<GameObject> parentHandle = parent;
  Handle<Tracked> childComponent = c;
  bool destroyedSeenInRender = false;
  p->onUpdate = [&] { GameObject::destroy(parent); };
  engine.addStageHook(Stage::Render, [&](float) { destroyedSeenInRender = parentHandle.alive(); });
  engine.step(0.01);
  EXPECT_TRUE(destroyedSeenInRender) << "still there until the end of the frame";
  EXPECT_FALSE(parentHandle.alive());
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(childComponent.get(), nullptr);
  EXPECT_EQ(GameObject::find("Child"), nullptr);
  // The child, going with its parent, gets no more frame hooks in this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"p.update", "p.onDisable", "p.onDestroy", "c.onDisable",
                                           "c.onDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(DestroyTest, AnObjectAskedToGoGetsNoMoreFrameHooksAndDestroyingTwiceIsHarmless) {
  auto* a = GameObject::create("A")->addComponent<Tracked>("a");
  auto* b = GameObject::create("B")->addComponent<Tracked>("b");
  a->onUpdate = [&] {
    GameObject::destroy(b->gameObject());
    GameObject::destroy(b->gameObject());
    GameObject::destroy(static_cast<GameObject*>(nullptr));
  };
  engine.step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.onDisable", "b.onDestroy"}));
}

TEST_F(DestroyTest, LoopsSurviveObjectsAddedAndRemovedInsideThem) {
  auto* a = GameObject::create("A")->addComponent<Tracked>("a");
  auto* b = GameObject::create("B")->addComponent<Tracked>("b");
  auto* c = GameObject::create("C")->addComponent<Tracked>("c");
  b->onUpdate = [&] {
    GameObject::destroy(a->gameObject());
    GameObject::destroy(c->gameObject());
    GameObject::create("D")->addComponent<Tracked>("d");
    b->onUpdate = nullptr;
  };
  engine.step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.onDisable", "a.onDestroy",
                                           "c.onDisable", "c.onDestroy"}));
  log.clear();
  engine.step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"b.update", "d.update"}));
}

TEST_F(DestroyTest, ChildrenLoopAndComponentRemovalAreDeferredToo) {
  auto* parent = GameObject::create("P");
  for (int i = 0; i < 3; ++i) GameObject::create("C" + std::to_string(i), parent);
  for (GameObject* child : parent->children()) GameObject::destroy(child);
  EXPECT_EQ(parent->childCount(), 3u);
  auto* t = parent->addComponent<Tracked>("t");
  parent->removeComponent(t);
  EXPECT_EQ(parent->getComponent<Tracked>(), t) << "removal waits for the end of the frame";
  engine.step(0.01);
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_EQ(parent->getComponent<Tracked>(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"t.onDisable", "t.onDestroy"}));
  GameObject::destroy(parent->transform());  // logged and refused
  engine.step(0.01);
  EXPECT_NE(parent->transform(), nullptr);
}

TEST_F(DestroyTest, DelayedDestroyUsesGameTimeAndTheEarliestRequestWins) {
  auto* o = GameObject::create("O");
  Handle<GameObject> h = o;
  GameObject::destroy(o, 2.0f);
  GameObject::destroy(o, 1.0f);
  GameObject::destroy(o, 3.0f);
  engine.step(0.99);
  EXPECT_TRUE(h.alive());
  Time::setTimeScale(0.0f);
  engine.step(1.0);
  EXPECT_TRUE(h.alive());
  Time::setTimeScale(1.0f);
  engine.step(0.02);
  EXPECT_FALSE(h.alive());
}

TEST_F(DestroyTest, ADestroyHookMayDestroyMoreOrMoveObjectsUnderTheDyingOneInTheSameFrame) {
  class Chain final : public Component {
   public:
    GameObject* next = nullptr;
    GameObject* adopt = nullptr;

   protected:
    void onDestroy() override {
      GameObject::destroy(next);
      if (adopt) adopt->setParent(gameObject());
    }
  };
  auto* second = GameObject::create("Second");
  auto* first = GameObject::create("First");
  auto* moved = GameObject::create("Moved");
  moved->addComponent<Tracked>("moved");
  auto* chain = first->addComponent<Chain>();
  chain->next = second;
  chain->adopt = moved;
  Handle<GameObject> h = second;
  Handle<GameObject> m = moved;
  GameObject::destroy(first);
  engine.step(0.01);
  EXPECT_FALSE(h.alive());
  EXPECT_FALSE(m.alive());
  EXPECT_EQ(log, (std::vector<std::string>{"moved.update", "moved.onDisable", "moved.onDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace tessalo::engine
