// The object pool on a hand clock: its size limit, a second give-back, and objects gone with their
// scene.
#include "common/pool/game_object_pool_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"

namespace tessalo::common {
namespace {

constexpr const char* kTemplate = "Tests/PoolItem";

class PoolItem final : public RecycleableBase {
 public:
  // Shared by every item and changeable by a test, so the fixture sets it back to 3 each time.
  static inline int limit = 3;
  std::string RecycleName() const override { return "PoolItem"; }
  std::int32_t LimitCount() const override { return limit; }
};

// The pool is a single shared instance, so it is reset on both sides of a test. The engine member
// exists before the constructor body creates objects and is still there when the destructor body
// resets the pool.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    GameObjectPoolManager::Reset();
    PoolItem::limit = 3;
    // Guards against registering the same path again when a later test builds its own fixture.
    if (!engine::Templates::has(kTemplate)) {
      engine::Templates::add(kTemplate, [](engine::GameObject* parent) {
        engine::GameObject* o = engine::GameObject::create("PoolItem", parent);
        o->addComponent<PoolItem>()->templatePath = kTemplate;
        return o;
      });
    }
    // The prototype for the pool's copies; it is not itself handed out.
    origin = engine::Templates::instantiate(kTemplate)->getComponent<PoolItem>();
  }
  ~PoolTest() override { GameObjectPoolManager::Reset(); }

  // Takes n objects without giving any back, so waiting objects come first and new copies follow
  // once the queue is empty.
  std::vector<PoolItem*> take(int n) {
    std::vector<PoolItem*> out;
    for (int i = 0; i < n; ++i) out.push_back(pool().GetRecycleableObject(origin));
    return out;
  }
  static GameObjectPoolManager& pool() { return GameObjectPoolManager::Instance(); }
  void frame() { engine.step(1.0 / 60.0); }

  engine::Engine engine;
  PoolItem* origin = nullptr;
};

TEST_F(PoolTest, KeepsUpToItsLimitOldestFirstAndDestroysTheRest) {
  // Five are handed out under a limit of 3: the limit bounds the waiting objects, not the ones in
  // use.
  const std::vector<PoolItem*> first = take(5);
  for (PoolItem* item : first) {
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, origin);
    EXPECT_TRUE(item->gameObject()->activeSelf());
  }
  // Handles are made before the give-back, because a raw pointer cannot tell whether its object
  // has since been destroyed.
  std::vector<engine::Handle<PoolItem>> handles(first.begin(), first.end());
  for (PoolItem* item : first) pool().RecycleObject(item);
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 3u);
  EXPECT_FALSE(first[0]->gameObject()->activeSelf());  // the base parks an object by deactivating it
  // The surplus objects, the fourth and fifth given back, are checked only after a frame has run.
  frame();
  EXPECT_TRUE(handles[2].alive());
  EXPECT_FALSE(handles[3].alive());
  EXPECT_FALSE(handles[4].alive());

  // The next five: the three queued ones in the order they came back, then two new copies.
  const std::vector<PoolItem*> second = take(5);
  EXPECT_EQ(second[0], handles[0].get());
  EXPECT_EQ(second[1], handles[1].get());
  EXPECT_EQ(second[2], handles[2].get());
  for (PoolItem* item : second) EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 0u);
  // The id record has to empty together with the queue.
  EXPECT_TRUE(pool().gameObjectIDs.empty());
}

TEST_F(PoolTest, ALimitOfZeroQueuesNothing) {
  PoolItem::limit = 0;
  PoolItem* item = take(1)[0];
  engine::Handle<PoolItem> handle(item);
  pool().RecycleObject(item);
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 0u);
  frame();
  EXPECT_FALSE(handle.alive());
}

TEST_F(PoolTest, ASecondGiveBackOfAWaitingObjectKeepsItOnceWithAWarning) {
  PoolItem* item = take(1)[0];
  pool().RecycleObject(item);
  // The capture starts after the first give-back, so the warning can only come from the second.
  core::LogCapture log;
  pool().RecycleObject(item);
  EXPECT_TRUE(log.contains(core::LogLevel::Warning, "PoolItem：回收对象已存在"));
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 1u);
  // Taking two shows that the queue held the object once: a double entry would hand the same
  // object to two owners.
  const std::vector<PoolItem*> again = take(2);
  EXPECT_EQ(again[0], item);
  EXPECT_NE(again[1], item);
}

TEST_F(PoolTest, MissingObjectsAndTemplatesWarnAndGiveNothing) {
  core::LogCapture log;
  // nullptr carries no type to deduce, so the item type is spelled out.
  pool().RecycleObject<PoolItem>(nullptr);
  EXPECT_TRUE(log.contains(core::LogLevel::Warning, "PoolItem：回收对象为 null"));
  EXPECT_EQ(pool().GetRecycleableObject<PoolItem>(nullptr), nullptr);
  EXPECT_TRUE(log.contains(core::LogLevel::Warning, "PoolItem：对象原型为 null"));
  // Refused calls do not even create an empty queue for the name.
  EXPECT_TRUE(pool().gameObjectPools.empty());
}

TEST_F(PoolTest, ObjectsGoneWithTheirSceneAreNeverHandedOutAgain) {
  const std::vector<PoolItem*> items = take(3);
  for (PoolItem* item : items) pool().RecycleObject(item);
  ASSERT_EQ(pool().QueuedCount("PoolItem"), 3u);
  // A scene change takes the waiting objects with it; the pool lives on.
  engine::GameObject::destroy(items[0]->gameObject());
  engine::GameObject::destroy(items[1]->gameObject());
  frame();

  // The two destroyed objects were at the head of the queue, so the take has to skip them to reach
  // the third.
  PoolItem* next = take(1)[0];
  EXPECT_EQ(next, items[2]);
  PoolItem* fresh = take(1)[0];
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, items[2]);
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 0u);
  // The ids of the destroyed objects must go as well as their queue entries.
  EXPECT_TRUE(pool().gameObjectIDs.empty());
  // Room for three again: the gone ones no longer count against the limit.
  for (PoolItem* item : take(3)) pool().RecycleObject(item);
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 3u);
}

TEST_F(PoolTest, FillingAheadAddsOneCopyAFrameUpToTheLimit) {
  engine::GameObject* host = engine::GameObject::create("Host");
  auto* runner = host->addComponent<PoolItem>();
  // The host only runs the routine; the copies come from origin. Five are asked for, but the limit
  // of 3 wins.
  runner->startRoutine(pool().IncrementObject(origin, 5));
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 0u);
  frame();
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 1u);
  // Two more frames would fill the queue, and the other three show that it then stops growing.
  engine.runFrames(5);
  EXPECT_EQ(pool().QueuedCount("PoolItem"), 3u);
  for (const auto& waiting : pool().gameObjectPools.at("PoolItem"))
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tessalo::common
