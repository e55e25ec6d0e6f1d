// The main-thread queue: work from other threads runs on the main thread, in order, in the next
// frame; work posted before the queue object exists waits for it; it survives a change of scene.
#include "services/ads/main_thread_queue.hpp"

#include <gtest/gtest.h>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "tests/services/ads/ads_world.hpp"

namespace tessalo::services::testing {
namespace {

// Pushes value in the frame that starts the routine and value + 1 one frame later, so the vector
// shows which frame each half ran in. It keeps a raw pointer, so the vector must outlive the
// routine.
engine::Routine appendAfterAFrame(std::vector<int>* out, int value) {
  out->push_back(value);
  co_await engine::nextFrame();
  out->push_back(value + 1);
}

TEST(MainThreadQueueTest, RunsWorkFromOtherThreadsInOrderOnTheMainThread) {
  AdsWorld world;
  std::vector<int> order;
  std::atomic<int> offMain{0};
  onWorkerThread([&] {
    // Each job copies i because the loop is over by the time the job runs; order and offMain are
    // taken by reference and live until the test ends.
    for (int i = 0; i < 3; ++i)
      MainThreadQueue::Enqueue([&, i] {
        if (std::this_thread::get_id() != world.mainThread) ++offMain;
        order.push_back(i);
      });
    MainThreadQueue::EnqueueRoutine([&] { return appendAfterAFrame(&order, 10); });
  });
  EXPECT_TRUE(order.empty());
  world.frames(1);
  // The plain jobs and the first half of the routine share one frame, giving 0, 1, 2, 10. The
  // co_await holds 11 back for the next frame.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10}));
  world.frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10, 11}));
  EXPECT_EQ(offMain, 0);
}

TEST(MainThreadQueueTest, WorkPostedBeforeTheQueueObjectWaitsForIt) {
  AdsWorld world;
  // The test must begin with no queue object, so any existing one is destroyed and a frame passes
  // before Instance() is required to be null.
  MainThreadQueue::Reset();
  for (auto* q : engine::GameObject::findObjectsOfType<MainThreadQueue>())
    engine::GameObject::destroy(q->gameObject());
  world.frames(1);
  ASSERT_EQ(MainThreadQueue::Instance(), nullptr);

  int runs = 0;
  onWorkerThread([&] { MainThreadQueue::Enqueue([&] { ++runs; }); });
  world.frames(3);
  EXPECT_EQ(runs, 0);
  // The job has outlived three frames without a queue object; the first frame after Ensure() runs
  // it exactly once.
  MainThreadQueue::Ensure();
  world.frames(1);
  EXPECT_EQ(runs, 1);
}

TEST(MainThreadQueueTest, KeptAcrossASceneChange) {
  AdsWorld world;
  engine::SceneManager::registerScene("QueueFirst", [] {});
  engine::SceneManager::registerScene("QueueSecond", [] {});
  engine::SceneManager::loadScene("QueueFirst");
  world.frames(1);
  MainThreadQueue* queue = MainThreadQueue::Ensure();
  EXPECT_EQ(MainThreadQueue::Ensure(), queue);
  engine::SceneManager::loadScene("QueueSecond");
  world.frames(2);
  // Comparing pointers shows that the same object lived through the scene change, not that a new
  // one replaced it. The routine below then shows it still runs work: 1 in the first frame, 2 in
  // the second.
  EXPECT_EQ(MainThreadQueue::Instance(), queue);
  std::vector<int> order;
  MainThreadQueue::EnqueueRoutine([&] { return appendAfterAFrame(&order, 1); });
  world.frames(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tessalo::services::testing
