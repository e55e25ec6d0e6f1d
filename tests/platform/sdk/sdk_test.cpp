// The SDK stand-ins: the callback worker, the log files, the simulated ad network with its
// placeholders, the simulated consent and the service registry.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/module.hpp"
#include "platform/sdk/desktop_services.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_log_file.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/sdk/sdk_worker.hpp"
#include "platform/sdk/simulated_ad_network.hpp"
#include "platform/sdk/simulated_consent.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::sdk {
namespace {

// What arrived, in order, and whether each came on the main thread.
class Journal {
 public:
  // Called from worker threads as well as the test's own, so the entry and the count change under
  // one lock.
  void note(std::string what) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(what));
    if (std::this_thread::get_id() == main_) ++onMain_;
  }
  // Hands out a copy, so the caller can compare it while tasks still add entries.
  std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  int onMain() const {
    std::lock_guard lock(mutex_);
    return onMain_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
  int onMain_ = 0;
  // Taken on the thread that builds the journal, so a journal has to be made on the thread that
  // counts as main.
  std::thread::id main_ = std::this_thread::get_id();
};

// A file that cannot be opened gives an empty list, so a log never written shows up as a wrong
// line count.
std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---- the worker ----

TEST(SdkWorkerTest, RunsTasksByDueTimeOnItsOwnThread) {
  Journal journal;
  SdkWorker worker;
  // Posted first but due 50 ms later, it must come last; the two due at once keep the order they
  // were posted in.
  worker.post(0.05, [&] { journal.note("later"); });
  worker.post(0.0, [&] { journal.note("first"); });
  worker.post(0.0, [&] { journal.note("second"); });
  ASSERT_TRUE(worker.waitIdle());
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first", "second", "later"}));
  EXPECT_EQ(journal.onMain(), 0);
}

TEST(SdkWorkerTest, MayBeReleasedByItsOwnTask) {
  auto worker = std::make_shared<SdkWorker>();
  std::atomic<bool> ran{false};
  SdkWorker* raw = worker.get();
  // Moving the owner into the task leaves the test without one, hence the raw pointer for the
  // call. When the task's captures are destroyed, the worker is released on its own thread, where
  // waiting for that same thread to end could never finish.
  raw->post(0.0, [held = std::move(worker), &ran]() mutable {
    ran = true;
    (void)held;
  });
  // The task holds the last owner; the worker goes when the task's captures do.
  for (int i = 0; i < 200 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The wait above lasts about 200 * 5 ms, one second, before giving up. waitIdle is no choice
  // here, as the worker may already be gone.
  EXPECT_TRUE(ran);
}

// A worker waiting for a later task must survive posts from other threads that grow its list.
TEST(SdkWorkerTest, PostsFromOtherThreadsWhileItWaitsForALaterTask) {
  std::atomic<int> ran{0};
  SdkWorker worker;
  // Due in 200 ms; the 20 ms sleep lets the worker settle into waiting for it before 256 posts
  // grow the list.
  worker.post(0.2, [&] { ++ran; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&] {
      for (int i = 0; i < 64; ++i) worker.post(0.0, [&] { ++ran; });
    });
  }
  for (auto& p : posters) p.join();
  ASSERT_TRUE(worker.waitIdle());
  // One late task and 4 * 64 prompt ones make 257; a lost or doubled post changes the sum.
  EXPECT_EQ(ran.load(), 1 + 4 * 64);
}

// Quitting while ads deliver: every worker of the process ends at once, whoever owns it.
TEST(SdkWorkerTest, StopAllLetsTheRunningTaskFinishAndDropsTheRest) {
  Journal journal;
  std::atomic<bool> started{false};
  SdkWorker busy, waiting;
  // Sleeps 100 ms after raising started, so the stop below lands while this task runs. Its note
  // comes after the sleep, so the journal has it right after stopAll only if stopAll waited for
  // the task.
  busy.post(0.0, [&] {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    journal.note("running task finished");
  });
  busy.post(0.0, [&] { journal.note("queued behind it"); });
  waiting.post(10.0, [&] { journal.note("due later"); });
  while (!started) std::this_thread::yield();

  SdkWorker::stopAll();
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"running task finished"}));
  EXPECT_FALSE(busy.onWorkerThread());

  // A stopped worker drops what it is given and still reports idle. The 30 ms sleep that follows
  // gives a task that was wrongly kept the time to show itself.
  busy.post(0.0, [&] { journal.note("posted after the stop"); });
  waiting.post(0.0, [&] { journal.note("posted after the stop"); });
  EXPECT_TRUE(busy.waitIdle(std::chrono::milliseconds(100)));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(journal.entries().size(), 1u);

  // The stop reaches the workers that exist at the time; one built later runs as usual.
  SdkWorker later;
  later.post(0.0, [&] { journal.note("a worker made afterwards"); });
  ASSERT_TRUE(later.waitIdle());
  EXPECT_EQ(journal.entries().back(), "a worker made afterwards");
}

// The simulated ads' workers belong to the ads and banners that use them: a dropped task, or the task
// that runs, may hold a worker's last owner when the stop comes.
TEST(SdkWorkerTest, StopAllEndsWorkersOwnedByTheirOwnTasks) {
  auto queued = std::make_shared<SdkWorker>();
  std::weak_ptr<SdkWorker> queuedGone = queued;
  SdkWorker* queuedRaw = queued.get();
  // The worker holds the task and the task holds the worker; with 10 seconds to go, it is dropping
  // the task that breaks the circle.
  queuedRaw->post(10.0, [held = std::move(queued)] { (void)held; });

  auto running = std::make_shared<SdkWorker>();
  std::weak_ptr<SdkWorker> runningGone = running;
  std::atomic<bool> started{false};
  SdkWorker* runningRaw = running.get();
  // The stop arrives during the 50 ms sleep, so the worker is let go by its own thread while
  // stopAll is dealing with it.
  runningRaw->post(0.0, [held = std::move(running), &started] {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)held;
  });
  while (!started) std::this_thread::yield();

  SdkWorker::stopAll();
  EXPECT_TRUE(queuedGone.expired());
  // The running one let itself go on its own thread as its task ended, before the thread was joined.
  EXPECT_TRUE(runningGone.expired());
}

// ---- log files ----

class SdkFilesTest : public ::testing::Test {
 protected:
  // Members are set up first, so saved_ has the old folder before the body swaps in the temporary
  // one; the destructor swaps it back before folder_ is destroyed.
  SdkFilesTest() : saved_(storage::PrivateFolder::current().root()) {
    storage::PrivateFolder::setCurrent(folder_.path());
  }
  ~SdkFilesTest() override { storage::PrivateFolder::setCurrent(saved_); }
  std::filesystem::path file(const char* name) const { return folder_.path() / name; }

 private:
  storage::testing::TempFolder folder_;
  std::filesystem::path saved_;
};

TEST_F(SdkFilesTest, AnalyticsAttributionAndNotificationsAppendOneLineEach) {
  // Analytics and attribution share this file, which is why five lines are expected: one start,
  // two events and two attribution calls. Notifications go to their own.
  auto log = std::make_shared<SdkLogFile>(kAnalyticsLogFile);
  auto notes = std::make_shared<SdkLogFile>(kNotificationsLogFile);
  FileAnalytics analytics(log, "analytics");
  FileAttribution attribution(log);
  FileNotifications notifications(notes);
  analytics.start("secret-key", true, false);
  analytics.logEvent("RateStar", {{"stars", std::string("5")}});
  // The line break inside the value has to come out as a space, or one event would take two lines.
  analytics.logEvent("ad_impression", {{"value", 0.25}, {"note", std::string("two\nlines")}});
  attribution.trackEvent("abc123");
  attribution.trackAdRevenue({"admob_sdk", 1.5, "EUR"});
  LocalNotification hint;
  hint.id = 2;
  hint.delaySeconds = 60;
  hint.title = "Tessalo";
  hint.text = "Hint";
  notifications.schedule(hint);
  notifications.cancelAll();

  const auto lines = readLines(file(kAnalyticsLogFile));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].find("secret-key"), std::string::npos) << "the key is never written out";
  EXPECT_NE(lines[0].find("analytics start key=set crash=on verbose=off"), std::string::npos);
  EXPECT_NE(lines[1].find("analytics event RateStar stars=5"), std::string::npos);
  EXPECT_NE(lines[2].find("event ad_impression value=0.25 note=two lines"), std::string::npos);
  EXPECT_NE(lines[3].find("attribution event abc123"), std::string::npos);
  EXPECT_NE(lines[4].find("attribution revenue source=admob_sdk value=1.5 currency=EUR"), std::string::npos);
  const auto noteLines = readLines(file(kNotificationsLogFile));
  ASSERT_EQ(noteLines.size(), 2u);
  EXPECT_NE(noteLines[0].find("notification schedule id=2 in=60s title=Tessalo text=Hint"),
            std::string::npos);
  EXPECT_NE(noteLines[1].find("notification cancel all"), std::string::npos);
}

TEST_F(SdkFilesTest, TheRunnersModuleWritesToTheLogFilesUntilItEndsThenAllIsSilent) {
  engine::Engine engine;
  const engine::Module module = desktopServicesModule();
  EXPECT_EQ(module.name, "sdk");
  // The handle keeps the module running; dropping it makes the services silent, so the second
  // event goes nowhere and the file keeps one line.
  std::shared_ptr<void> running = module.start(engine::ModuleContext{engine, true});
  SdkServices::analytics()->logEvent("LevelStart", {});
  running.reset();
  SdkServices::analytics()->logEvent("AfterTheEnd", {});
  const auto lines = readLines(file(kAnalyticsLogFile));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("analytics event LevelStart"), std::string::npos);
}

TEST_F(SdkFilesTest, LinesFromManyThreadsAreNeverTorn) {
  // One log shared by four threads of 50 events gives 200 lines. Two writes run together would
  // break the count or leave a line without its event.
  auto log = std::make_shared<SdkLogFile>(kAnalyticsLogFile);
  FileAnalytics analytics(log, "analytics");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) analytics.logEvent("FullAdsShow", {});
    });
  for (auto& t : threads) t.join();
  const auto lines = readLines(file(kAnalyticsLogFile));
  ASSERT_EQ(lines.size(), 200u);
  for (const auto& line : lines) EXPECT_NE(line.find("analytics event FullAdsShow"), std::string::npos);
}

// ---- the simulated ad network ----

class SimulatedNetworkTest : public ::testing::Test {
 protected:
  // Loads answer without a set delay, and the 4000 given here comes back in the paid entries.
  std::shared_ptr<SimulatedAdNetwork> network(double fillRate, double adSeconds = 0.5) {
    SimulatedAdSettings s;
    s.networkName = "TestNet";
    s.fillRate = fillRate;
    s.latencySeconds = 0.0;
    s.adSeconds = adSeconds;
    s.bannerRefreshSeconds = 0.0;
    s.valueMicros = 4000;
    return std::make_shared<SimulatedAdNetwork>(s, engine.mainQueue(), 7);
  }
  // The callback runs on the network's worker and writes to locals by reference, so waitIdle must
  // come before the return. A failed load gives null.
  std::shared_ptr<IFullScreenAd> loadOne(SimulatedAdNetwork& net, AdFormat format) {
    std::shared_ptr<IFullScreenAd> loaded;
    net.load(format, "unit", [&](std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error) {
      journal.note(error ? "failed" : "loaded");
      loaded = ad;
    });
    net.waitIdle();
    return loaded;
  }
  // Turns each event into a journal entry, so a test can compare the whole sequence at once, order
  // included.
  void watch(IFullScreenAd& ad) {
    ad.opened += [this] { journal.note("opened"); };
    ad.paid += [this](const AdValue& v) {
      journal.note("paid " + std::to_string(v.valueMicros) + " " + v.networkName);
    };
    ad.rewardEarned += [this] { journal.note("reward"); };
    ad.closed += [this] { journal.note("closed"); };
    ad.failedToShow += [this](const AdError&) { journal.note("failedToShow"); };
  }

  engine::Engine engine;
  Journal journal;
};

TEST_F(SimulatedNetworkTest, LoadsFillAtTheSetRateAndAnswerOnTheWorker) {
  auto never = network(0.0);
  EXPECT_EQ(loadOne(*never, AdFormat::Interstitial), nullptr);
  auto always = network(1.0);
  EXPECT_NE(loadOne(*always, AdFormat::Interstitial), nullptr);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"failed", "loaded"}));
  EXPECT_EQ(journal.onMain(), 0);

  auto half = network(0.5);
  int filled = 0;
  for (int i = 0; i < 200; ++i) filled += loadOne(*half, AdFormat::Rewarded) != nullptr;
  // About 100 fills are expected of 200, with a standard deviation of about 7, so 60 and 140 lie
  // more than five deviations off.
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
}

TEST_F(SimulatedNetworkTest, AWatchedRewardedVideoEarnsItsRewardBeforeItCloses) {
  auto net = network(1.0, 0.5);
  auto ad = loadOne(*net, AdFormat::Rewarded);
  ASSERT_NE(ad, nullptr);
  watch(*ad);
  ad->show();
  // An ad shows once: it is spent as soon as show() is called, before the placeholder is looked
  // for.
  EXPECT_FALSE(ad->canShowAd());
  net->waitIdle();
  // The placeholder comes up through the engine's main queue, so the worker has to finish first
  // and then a frame has to run.
  engine.runFrames(1);
  ASSERT_NE(engine::GameObject::find("SimulatedAd"), nullptr) << "the placeholder is on screen";
  // 0.6 s outlasts the ad's 0.5 s, so the video ends by itself and the reward is due.
  engine.runFor(0.6);
  net->waitIdle();
  engine.runFrames(1);
  EXPECT_EQ(engine::GameObject::find("SimulatedAd"), nullptr);
  EXPECT_EQ(journal.entries(),
            (std::vector<std::string>{"loaded", "opened", "paid 4000 TestNet", "reward", "closed"}));
  EXPECT_EQ(journal.onMain(), 0);
}

TEST_F(SimulatedNetworkTest, ClosingEarlyEarnsNothingAndASecondShowFails) {
  // An ad of 30 seconds cannot run out in the few frames of this test, so it is the Close button
  // that ends it.
  auto net = network(1.0, 30.0);
  auto ad = loadOne(*net, AdFormat::Rewarded);
  watch(*ad);
  ad->show();
  engine.runFrames(1);
  engine::GameObject* close = engine::GameObject::find("SimulatedAd/Close");
  ASSERT_NE(close, nullptr);
  close->getComponent<ui::Button>()->press();
  // The ad has been used, so this call must end in failedToShow, noted after the first showing's
  // closed, with no reward in between.
  ad->show();
  net->waitIdle();
  engine.runFrames(1);
  EXPECT_EQ(journal.entries(),
            (std::vector<std::string>{"loaded", "opened", "paid 4000 TestNet", "closed", "failedToShow"}));
}

TEST_F(SimulatedNetworkTest, TheBannerPlaceholderFollowsShowHideAndPlacement) {
  auto net = network(1.0);
  auto banner = net->createBanner("unit", BannerSize{0, 50, true}, BannerPlacement::Bottom);
  banner->loaded += [this] { journal.note("loaded"); };
  banner->load();
  net->waitIdle();
  engine.runFrames(1);
  engine::GameObject* strip = engine::GameObject::find("SimulatedBanner")->findChild("Strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->activeSelf()) << "hidden until shown";
  banner->show();
  engine.runFrames(1);
  EXPECT_TRUE(strip->activeSelf());
  // As tall on screen as the banner height the layout makes room for, at the window's bottom edge.
  for (int windowHeight : {1920, 960}) {
    SCOPED_TRACE(windowHeight);
    // Both sizes keep 9:16, 1080 x 1920 and 540 x 960, so only the scale changes. Half of 131
    // pixels is 65.5, and 65 is expected.
    engine::Screen::setSize(windowHeight * 9 / 16, windowHeight);
    engine.runFrames(1);
    const int pixels = SimulatedAdNetwork::bannerHeightScreenPixels(BannerSize{0, 50, true});
    EXPECT_EQ(pixels, windowHeight == 1920 ? 131 : 65);
    const auto* canvas = strip->parent()->getComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // sizeDelta is in canvas units, so it is turned into pixels before it is compared with the
    // height the layout reserves.
    EXPECT_NEAR(ui::RectTransform::of(strip)->sizeDelta().y * canvas->pixelsPerCanvasUnit(), pixels, 0.01);
    EXPECT_EQ(ui::RectTransform::of(strip)->anchorMin().y, 0.0f);
  }
  engine::Screen::setSize(1080, 1920);
  banner->hide();
  engine.runFrames(1);
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_EQ(journal.entries(), std::vector<std::string>{"loaded"});
  banner->destroy();
  engine.runFrames(2);
  EXPECT_EQ(engine::GameObject::find("SimulatedBanner"), nullptr);
}

TEST_F(SimulatedNetworkTest, SettingsGiveTheFillRateAndLatency) {
  auto& settings = app::Settings::global();
  settings.setDouble("ads_test_sim_fill_rate", 2.0);
  settings.setDouble("ads_test_sim_latency", 0.25);
  const auto s = SimulatedAdSettings::fromSettings("ads_test_sim", "Net");
  // The settings are global, so they are removed before the checks; s already holds what it read.
  settings.remove("ads_test_sim_fill_rate");
  settings.remove("ads_test_sim_latency");
  EXPECT_DOUBLE_EQ(s.fillRate, 1.0) << "clamped to a share";
  EXPECT_DOUBLE_EQ(s.latencySeconds, 0.25);
  EXPECT_DOUBLE_EQ(s.adSeconds, 3.0);
}

// ---- consent and the registry ----

TEST(SimulatedConsentTest, StatusComesFromTheSettingsAndTheFormGivesConsent) {
  app::Settings::global().setString("consent_status", "required");
  SimulatedConsent consent;
  Journal journal;
  consent.requestInfoUpdate(
      {}, [&](std::optional<std::string> error) { journal.note(error ? *error : "updated"); });
  consent.waitIdle();
  EXPECT_EQ(consent.status(), ConsentStatus::Required);
  consent.loadAndShowFormIfRequired([&](std::optional<std::string>) { journal.note("form"); });
  consent.waitIdle();
  // Gone before the status check: Obtained has to come from the form, as the setting said
  // required.
  app::Settings::global().remove("consent_status");
  EXPECT_EQ(consent.status(), ConsentStatus::Obtained);
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"updated", "form"}));
  EXPECT_EQ(journal.onMain(), 0);
}

TEST(SdkServicesTest, SilentStandInsUntilServicesAreSet) {
  // The registry is shared by the whole process, so the test both starts and ends with a reset.
  SdkServices::reset();
  ASSERT_NE(SdkServices::analytics(), nullptr);
  EXPECT_EQ(SdkServices::consent()->status(), ConsentStatus::NotRequired);
  bool answered = false;
  SdkServices::firstAdNetwork()->load(AdFormat::Interstitial, "unit",
                                      [&](std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error) {
                                        answered = !ad && error.has_value();
                                      });
  EXPECT_TRUE(answered) << "a network that never fills";
  auto recording = std::make_shared<RecordingAnalytics>();
  SdkServices::setAnalytics(recording);
  SdkServices::analytics()->logEvent("consent", {{"flag", std::string("gathered_or_not_required")}});
  EXPECT_EQ(recording->count("consent"), 1u);
  SdkServices::setAnalytics(nullptr);
  SdkServices::analytics()->logEvent("consent", {});
  EXPECT_EQ(recording->count("consent"), 1u);
  SdkServices::reset();
}

}  // namespace
}  // namespace tessalo::sdk
