// The main-thread queue: work posted from several threads runs on the main thread, once per frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace tessalo::engine {
namespace {

// Posts work from other threads into the engine's queue and checks that engine.step runs it on the
// thread that calls step. Host has a routine that counts its own progress, so a test can tell how
// far a posted routine has come after each step. Tests join their threads before reading final
// counts, which makes plain variables touched by the actions readable without locks.
class Host final : public Component {
 public:
  int resumed = 0;
  Routine twoFrames() {
    ++resumed;
    co_await nextFrame();
    ++resumed;
  }
};

TEST(MainQueueTest, ActionsFromManyThreadsRunOnTheMainThreadInTheNextFrame) {
  Engine engine;
  auto queue = engine.mainQueue();
  const auto mainThread = std::this_thread::get_id();
  constexpr int kThreads = 8;
  constexpr int kPerThread = 500;
  std::vector<int> ran;  // only the main thread touches it
  // Atomic because it is incremented only when an action runs on a wrong thread, where a plain int
  // would itself be a data race.
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // t and i are copied because the action runs after both loops have ended; the names taken
        // by reference live until the test returns.
        queue->post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          // Packs thread and post number into one value: post 7 of thread 3 is 3 * 500 + 7 = 1507,
          // and dividing by 500 gives back 3 with remainder 7.
          ran.push_back(t * kPerThread + i);
        });
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before a frame";
  EXPECT_EQ(queue->pending(), static_cast<std::size_t>(kThreads * kPerThread));
  engine.step(0.01);
  EXPECT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kPerThread));
  EXPECT_EQ(offMain.load(), 0);
  // Each thread's own posts keep their order.
  std::vector<int> last(kThreads, -1);
  for (int v : ran) {
    // Starting from -1 lets post 0 pass. Strictly rising numbers per thread also rule out
    // duplicates, while posts of different threads may interleave freely.
    EXPECT_GT(v % kPerThread, last[static_cast<std::size_t>(v / kPerThread)]);
    last[static_cast<std::size_t>(v / kPerThread)] = v % kPerThread;
  }
}

TEST(MainQueueTest, PostingWhileDrainingWaitsForTheNextFrameAndPostsDuringAFrameAreSafe) {
  Engine engine;
  auto queue = engine.mainQueue();
  int outer = 0;
  int inner = 0;
  queue->post([&] {
    ++outer;
    queue->post([&] { ++inner; });
  });
  engine.step(0.01);
  EXPECT_EQ(outer, 1);
  // An action posted during a drain is left for the next one. Otherwise an action that reposts
  // itself could keep a frame from ending.
  EXPECT_EQ(inner, 0);
  engine.step(0.01);
  EXPECT_EQ(inner, 1);

  // A worker keeps posting while the main thread runs frames.
  std::atomic<bool> stop{false};
  std::atomic<int> posted{0};
  // A plain int is enough, since the actions that change it run inside step on the main thread.
  int drained = 0;
  std::thread worker([&] {
    while (!stop) {
      queue->post([&] { ++drained; });
      ++posted;
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 200; ++i) engine.step(0.01);
  stop = true;
  worker.join();
  // With the worker joined no more posts can arrive, so this step empties what the last frame left
  // and the two counts must agree.
  engine.step(0.01);
  EXPECT_EQ(drained, posted.load());
}

TEST(MainQueueTest, RoutinesPostedFromAThreadStartOnTheMainThreadUnlessTheHostIsGone) {
  Engine engine;
  auto* host = GameObject::create("Host")->addComponent<Host>();
  auto* gone = GameObject::create("Gone")->addComponent<Host>();
  Handle<Component> hostHandle = host;
  Handle<Component> goneHandle = gone;
  GameObject::destroy(gone->gameObject());
  // Destruction takes effect at the end of a frame, so this step is needed before the handle goes
  // dead.
  engine.step(0.01);
  ASSERT_FALSE(goneHandle.alive());
  bool madeForGone = false;
  std::thread([&] {
    engine.mainQueue()->postRoutine(hostHandle, [host] { return host->twoFrames(); });
    engine.mainQueue()->postRoutine(goneHandle, [&madeForGone] {
      madeForGone = true;
      return Routine();
    });
  }).join();
  EXPECT_EQ(host->resumed, 0);
  engine.step(0.01);
  // The queue is drained before waiting routines resume, yet the routine's nextFrame holds until
  // the following step, so the count is 1 and not 2.
  EXPECT_EQ(host->resumed, 1);
  engine.step(0.01);
  EXPECT_EQ(host->resumed, 2);
  // For a dead host even the function that would make the routine is not called.
  EXPECT_FALSE(madeForGone);
}

}  // namespace
}  // namespace tessalo::engine
