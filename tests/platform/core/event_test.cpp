// Multicast events: order, unsubscribe tokens, changes made during a raise, and the threaded variant.
#include "platform/core/event.hpp"
#include "platform/core/reset_event.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessalo::core {
namespace {

TEST(EventTest, HandlersRunInOrderAndTokensUnsubscribeOnce) {
  Event<int> e;
  std::vector<int> seen;
  const EventToken a = e.subscribe([&](int v) { seen.push_back(v); });
  // The += form also returns a token, just as subscribe does.
  const EventToken b = e += [&](int v) { seen.push_back(v * 10); };
  EXPECT_NE(a, b);
  e.raise(1);
  EXPECT_TRUE(e.unsubscribe(a));
  EXPECT_FALSE(e.unsubscribe(a));
  // Zero matches no subscription, so it can serve as the starting value of a token variable.
  EXPECT_FALSE(e.unsubscribe(0));
  e(2);
  // The first raise gives 1 and 10; the second reaches just the handler that is left and gives 20.
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(EventTest, ChangesDuringARaiseAreSafe) {
  Event<> e;
  std::vector<std::string> seen;
  EventToken second = 0;
  EventToken self = 0;
  // The tokens are captured by reference because they get their values after this handler has been
  // built.
  self = e.subscribe([&] {
    seen.push_back("first");
    e.unsubscribe(self);    // itself
    e.unsubscribe(second);  // a later one: it does not run in this raise
    e.subscribe([&] { seen.push_back("added"); });
  });
  second = e.subscribe([&] { seen.push_back("second"); });
  // The fault neither leaves raise() nor keeps the handler after it from running.
  e.subscribe([&] { throw std::runtime_error("handler fault"); });
  e.subscribe([&] { seen.push_back("last"); });
  e.raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "last"}));
  seen.clear();
  e.raise();
  // The first handler removed itself, so it added one new handler and no more. That one missed the
  // raise that added it and now runs at the end.
  EXPECT_EQ(seen, (std::vector<std::string>{"last", "added"}));
}

TEST(SyncEventTest, SubscribersAndRaisersOnManyThreads) {
  SyncEvent<int> e;
  std::atomic<long> sum{0};
  // The one handler that counts: 4 threads times 1000 raises of 1 make 4000. The short-lived
  // handlers may be called from other threads' raises but do nothing.
  const EventToken keep = e.subscribe([&](int v) { sum += v; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        const EventToken tk = e.subscribe([](int) {});
        e.raise(1);
        e.unsubscribe(tk);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(sum.load(), 4000);
  EXPECT_EQ(e.size(), 1u);
  EXPECT_TRUE(e.unsubscribe(keep));
}

TEST(ManualResetEventTest, WaitersPassOnceSetUntilReset) {
  ManualResetEvent e;
  EXPECT_FALSE(e.wait(std::chrono::milliseconds(0)));
  std::thread setter([&] { e.set(); });
  // The hour is an upper bound that keeps a slow machine from failing the test.
  EXPECT_TRUE(e.wait(std::chrono::hours(1)));  // returns as soon as the other thread sets it
  setter.join();
  EXPECT_TRUE(e.wait(std::chrono::milliseconds(0))) << "stays set";
  e.reset();
  EXPECT_FALSE(e.isSet());
  EXPECT_FALSE(e.wait(std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace tessalo::core
