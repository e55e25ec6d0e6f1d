// The ad facade over a scripted client: shows and their counts, the reward hand-over on the main
// thread, the banner after an interstitial, the pause-ad cover and the video button check.
#include "services/ads/control_ads.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "puzzle/game/button_reward_video.hpp"
#include "shell/screens/canvas_free_coins.hpp"
#include "tests/services/ads/ads_world.hpp"
#include "tests/services/ads/scripted_client.hpp"

namespace tessalo::services::testing {
namespace {

using engine::GameObject;

// Each test gets its own world, scripted client and recording screens, and ads are initialised
// before the body runs. Events from the ad network are raised by hand on a worker thread and time
// passes only through frames or seconds, so a test can tell what a call does at once from what
// waits for the main thread.
class ControlAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory must be in place before InitAds, which takes its client from it. Returning the
    // fixture's own pointer means the test and ControlAds work on the same object, so readiness
    // set here is seen there and calls made there are counted here.
    ControlAds::CreateClient = [this] { return client; };
    ControlAds::SetRewardScreens(screens);
    ControlAds::InitAds(nullptr);
  }

  // Left out of SetUp on purpose of the tests that need ads initialised but no facade. Creating it
  // already has an effect: with no video ready it sends one Disappear to the screens.
  ControlAds* makeFacade() { return GameObject::create("ControlAds")->addComponent<ControlAds>(); }

  // A show needs both halves: the client must report an ad and at least one network mark must be
  // up. Setting only one of them leaves ShowRewardVideo without effect.
  void readyVideo() {
    client->rewardReady = true;
    ControlAds::admob_video_ok = true;
  }
  // The interstitial has its own pair, so readying it does not ready a video.
  void readyInterstitial() {
    client->interstitialReady = true;
    ControlAds::admob_full_ok = true;
  }
  // The events of one watched (or abandoned) rewarded video, from an SDK thread.
  void playVideo(bool earned, int dismissals = 1) {
    // The reward is raised before the dismissal, as the hand-over waits for the close. The worker
    // is joined before this returns, so the reference captures stay valid and every event has been
    // raised, but queued main-thread work still needs a frame.
    onWorkerThread([&] {
      client->raise(client->rewardListener->OnShow);
      if (earned) client->raise(client->rewardListener->OnFinishWithReward);
      for (int i = 0; i < dismissals; ++i) client->raise(client->rewardListener->OnDismiss);
    });
  }

  // Must stay the first member: it resets the ad statics and records the main thread's id before
  // screens is built from that id. Members are destroyed in reverse order, so the world also does
  // its final reset last.
  AdsWorld world;
  std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
  std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>(world.mainThread);
};

// No frame is run and no facade exists, so these three requests come straight from InitAds in
// SetUp.
TEST_F(ControlAdsTest, InitAdsAsksForBannerInterstitialAndVideo) {
  EXPECT_EQ(client->bannerShows, 1);
  EXPECT_EQ(client->interstitialLoads, 1);
  EXPECT_EQ(client->rewardLoads, 1);
}

TEST_F(ControlAdsTest, RewardGoesToTheRequesterOnTheMainThreadAfterTheVideoCloses) {
  struct Case {
    RewardRequestSource source;
    bool earned;
    std::vector<std::string> expected;
  };
  // The free-coins dialog is the only requester that hears about an abandoned video, because it
  // waits for SetIsBack to be released. When the reward is earned, the claim image must come
  // before that release.
  const Case cases[] = {
      {RewardRequestSource::CanvasFreeCoinsClaim, true, {"SetIsShowImageClaim", "SetIsBack"}},
      {RewardRequestSource::CanvasFreeCoinsClaim, false, {"SetIsBack"}},
      {RewardRequestSource::CanvasGameReward, true, {"Play"}},
      {RewardRequestSource::CanvasGameReward, false, {}},
      {RewardRequestSource::CanvasCheckinReward, true, {"CheckinFinishReward"}},
      {RewardRequestSource::CanvasCheckinReward, false, {}},
      {RewardRequestSource::CanvasGameTextReward, true, {"GameTextFinishReward"}},
      {RewardRequestSource::CanvasGameTextReward, false, {}},
  };
  ControlAds* ads = makeFacade();
  for (const Case& c : cases) {
    // Twice the source plus the earned flag gives every row its own number: a source of value 1
    // traces as 3 when earned and 2 when abandoned.
    SCOPED_TRACE(static_cast<int>(c.source) * 2 + c.earned);
    screens->clear();
    // Repeated for each row because a show takes a ready mark down; without it the second row
    // would show nothing.
    readyVideo();
    ads->ShowRewardVideo(c.source);
    playVideo(c.earned);
    EXPECT_TRUE(screens->rewards().empty()) << "nothing reaches the screens from the SDK thread";
    world.frames(1);
    EXPECT_EQ(screens->rewards(), c.expected);
    // The one video was used up, so the button goes.
    EXPECT_EQ(screens->count("Disappear"), 1);
  }
  EXPECT_TRUE(screens->allOnMainThread());
  // All eight rows count, including the four abandoned ones: the event and the saved counter
  // follow shows, not rewards.
  EXPECT_EQ(world.analytics->count("RewardedAdsShow"), 8u);
  EXPECT_EQ(GameConfig::GetVideoadCnt(), 8);
}

TEST_F(ControlAdsTest, RewardIsHandedOverOnceWhenTheCloseIsReportedTwice) {
  ControlAds* ads = makeFacade();
  readyVideo();
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  playVideo(true, 2);
  // Two frames leave room for a second hand-over to turn up if the first did not use up the
  // reward.
  world.frames(2);
  EXPECT_EQ(screens->count("Play"), 1);
}

TEST_F(ControlAdsTest, ShowsNeedTheClientReadyAndAMark) {
  struct Case {
    bool clientReady;
    bool admobMark;
    bool applovinMark;
    bool starts;
    bool shown;
  };
  // The running total over the five rows goes 0, 0, 1, 2, 2: only the third and fourth have a
  // ready client, a mark and a show that starts.
  const Case cases[] = {
      {false, true, true, true, false},   // the client has nothing
      {true, false, false, true, false},  // no network marked an ad ready
      {true, true, false, true, true},   {true, false, true, true, true},
      {true, true, true, false, false},  // gone between the check and the show
  };
  ControlAds* ads = makeFacade();
  int expectedCount = 0;
  for (const Case& c : cases) {
    // The loop variable is a reference into the array, so the pointer difference is the row index.
    SCOPED_TRACE(&c - cases);
    client->interstitialReady = c.clientReady;
    client->rewardReady = c.clientReady;
    client->showStarts = c.starts;
    ControlAds::admob_full_ok = ControlAds::admob_video_ok = c.admobMark;
    ControlAds::applovin_full_ok = ControlAds::applovin_video_ok = c.applovinMark;
    // A successful show raises this flag. Left up from the fourth row, it would make the fifth,
    // where nothing starts, look like a show.
    ControlAds::applicationPauseByAd = false;
    // The recorder keeps events from earlier rows, so each row is compared with the count just
    // before its shows.
    const std::size_t fullEvents = world.analytics->count("FullAdsShow");
    const std::size_t videoEvents = world.analytics->count("RewardedAdsShow");

    ControlAds::ShowInterstitial();
    ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);

    // The bool adds 1 for a row that shows and 0 otherwise; the same trick is used in the event
    // counts below.
    expectedCount += c.shown;
    EXPECT_EQ(GameConfig::GetFulladCnt(), expectedCount);
    EXPECT_EQ(GameConfig::GetVideoadCnt(), expectedCount);
    EXPECT_EQ(world.analytics->count("FullAdsShow"), fullEvents + c.shown);
    EXPECT_EQ(world.analytics->count("RewardedAdsShow"), videoEvents + c.shown);
    EXPECT_EQ(ControlAds::applicationPauseByAd.load(), c.shown);
    world.frames(1);
  }
}

TEST_F(ControlAdsTest, ShowsClearTheFirstNetworksMarkFirstWhicheverNetworkShowed) {
  ControlAds* ads = makeFacade();
  client->rewardReady = true;
  // The second network alone loaded a video: its own mark, and the first's through OnSuccess.
  ControlAds::applovin_video_ok = true;
  onWorkerThread([&] { client->raise(client->rewardListener->OnSuccess); });
  EXPECT_TRUE(ControlAds::admob_video_ok);

  // Both marks are up now. The first show takes down admob's, the second applovin's, and the third
  // finds none, so the client sees two shows although it still reports a video ready.
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  EXPECT_FALSE(ControlAds::admob_video_ok);
  EXPECT_TRUE(ControlAds::applovin_video_ok);
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  EXPECT_FALSE(ControlAds::applovin_video_ok);
  EXPECT_EQ(client->rewardShows, 2);
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  EXPECT_EQ(client->rewardShows, 2);
}

TEST_F(ControlAdsTest, AVideoThatDoesNotStartReleasesTheFreeCoinsDialogWithoutReward) {
  ControlAds* ads = makeFacade();
  readyVideo();
  client->showStarts = false;
  // No listener event is raised in this test, so the SetIsBack below can only come from the failed
  // show itself. Without it the dialog would wait for a dismissal that never comes.
  ads->ShowRewardVideo(RewardRequestSource::CanvasFreeCoinsClaim);
  world.frames(1);
  EXPECT_EQ(screens->rewards(), std::vector<std::string>{"SetIsBack"});
  EXPECT_TRUE(ControlAds::admob_video_ok) << "the ready mark stays: nothing was shown";
}

TEST_F(ControlAdsTest, AnInterstitialDismissalPutsTheBannerBackFor61Frames) {
  makeFacade();
  onWorkerThread([&] { client->raise(client->interadListener->OnDismiss); });
  world.frames(30);
  EXPECT_EQ(client->forceUpdates, 30);
  // A second dismissal meanwhile restarts nothing.
  onWorkerThread([&] { client->raise(client->interadListener->OnDismiss); });
  world.frames(100);
  // If the second dismissal restarted the count, the total would be 30 + 61 = 91. The 130 frames
  // run in all also show that the updates stop by themselves.
  EXPECT_EQ(client->forceUpdates, 61);
  EXPECT_FALSE(ControlAds::refresh);
  EXPECT_EQ(ControlAds::refreshCount, 0);
}

TEST_F(ControlAdsTest, ALoadedBannerStaysOnlyWhileTheLayoutMadeRoomForIt) {
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    // Set before the event, since the handler reads it a frame later. No facade is made here, so
    // the check does not depend on one.
    shell::ControlMain::isMoveBottom = moved;
    const int hidesBefore = client->hides;
    onWorkerThread([&] { client->raise(client->bannerListener->OnSuccess); });
    EXPECT_EQ(client->hides, hidesBefore) << "the layout flag is read on the main thread";
    world.frames(1);
    EXPECT_EQ(client->hides, hidesBefore + (moved ? 0 : 1));
  }
}

TEST_F(ControlAdsTest, PauseAdCoversTheScreenForTwoSecondsThenShowsTheInterstitial) {
  if (!engine::Templates::has("Prefabs/ADcover"))
    engine::Templates::add("Prefabs/ADcover",
                           [](GameObject* parent) { return GameObject::create("ADcover", parent); });
  GameObject* canvasTest = GameObject::create("CanvasTest");
  // With a child already present, the cover must be placed last to be child 1; on an empty canvas
  // it would be first and last at once.
  GameObject::create("Other", canvasTest);
  ControlAds* ads = makeFacade();
  readyInterstitial();

  ads->showPauseAd();
  // The call only starts a routine; the cover and its flag appear with the next frame.
  EXPECT_FALSE(ControlAds::isADcovering);
  world.frames(1);
  ASSERT_EQ(canvasTest->childCount(), 2u);
  EXPECT_EQ(canvasTest->child(1), ads->currentCover.get()) << "the cover is drawn on top";
  EXPECT_TRUE(ControlAds::isADcovering);

  // A second return while the cover is up makes no second cover.
  ads->showPauseAd();
  world.frames(1);
  EXPECT_EQ(canvasTest->childCount(), 2u);

  // Two frames have already passed, so this reaches about 1.83 seconds, just short of the
  // two-second cover. The 0.3 seconds that follow bring it to about 2.13, just past the end.
  world.seconds(1.8);
  EXPECT_TRUE(ControlAds::isADcovering);
  EXPECT_EQ(client->interstitialShows, 0);
  world.seconds(0.3);
  EXPECT_FALSE(ControlAds::isADcovering);
  EXPECT_EQ(canvasTest->childCount(), 1u);
  EXPECT_EQ(client->interstitialShows, 1);
  EXPECT_EQ(world.analytics->count("FullAdsShow"), 1u);
  // The second routine tries its own show, but the one interstitial is used up.
  world.seconds(0.5);
  EXPECT_EQ(client->interstitialShows, 1);
}

TEST_F(ControlAdsTest, PauseAdWithoutCoverCanvasStillEndsTheCover) {
  ControlAds* ads = makeFacade();
  readyInterstitial();
  // There is no CanvasTest object to hold the cover, yet the flag must still rise and fall and the
  // interstitial must still follow. A flag left up would block later covers.
  ads->showPauseAd();
  world.frames(1);
  EXPECT_TRUE(ControlAds::isADcovering);
  world.seconds(2.1);
  EXPECT_FALSE(ControlAds::isADcovering);
  EXPECT_EQ(client->interstitialShows, 1);
}

TEST_F(ControlAdsTest, PauseAdNeedsAReadyInterstitial) {
  ControlAds* ads = makeFacade();
  ads->showPauseAd();
  world.seconds(3.0);
  EXPECT_FALSE(ControlAds::isADcovering);
  EXPECT_EQ(client->interstitialShows, 0);
}

TEST_F(ControlAdsTest, VideoButtonFollowsReadinessEveryTwoSeconds) {
  makeFacade();
  // This first call comes from creating the facade, which is why the last check expects two.
  EXPECT_EQ(screens->calls(), std::vector<std::string>{"Disappear"});
  readyVideo();
  world.seconds(1.9);
  EXPECT_EQ(screens->count("Display"), 0);
  world.seconds(0.2);
  EXPECT_EQ(screens->count("Display"), 1);
  // Only the client's readiness is withdrawn and the mark stays up, which is enough to hide the
  // button at the next check, about four seconds in.
  client->rewardReady = false;
  world.seconds(2.0);
  EXPECT_EQ(screens->count("Disappear"), 2);
}

TEST_F(ControlAdsTest, AVideoLoadedBeforeTheFacadeExistsOnlySetsItsMark) {
  onWorkerThread([&] { client->raise(client->rewardListener->OnSuccess); });
  world.frames(1);
  EXPECT_TRUE(ControlAds::admob_video_ok);
  EXPECT_TRUE(screens->calls().empty());
  // A dismissal with no facade is dropped safely.
  onWorkerThread([&] { client->raise(client->rewardListener->OnDismiss); });
  world.frames(2);
  EXPECT_TRUE(screens->calls().empty());
}

TEST_F(ControlAdsTest, DestroyingTheFacadeReleasesTheClientAndTheCover) {
  ControlAds* ads = makeFacade();
  EXPECT_EQ(ControlAds::Instance.load(), ads);
  // Raised by hand to stand for a facade destroyed while its cover is up. No routine would be left
  // to lower the flag, so destruction has to do it.
  ControlAds::isADcovering = true;
  GameObject::destroy(ads->gameObject());
  world.frames(1);
  EXPECT_EQ(ControlAds::Instance.load(), nullptr);
  EXPECT_EQ(client->cleanUps, 1);
  EXPECT_FALSE(ControlAds::isADcovering);
}

// The default screens: the facade reaches the scene's own free-coins dialog through its reference.
TEST_F(ControlAdsTest, TheSceneFreeCoinsDialogIsReleasedAfterAnAbandonedVideo) {
  // Passing null puts the default screens in place of the recorder, so the result must be read
  // from the real dialog.
  ControlAds::SetRewardScreens(nullptr);
  GameObject* dialogObject = GameObject::create("CanvasFreeCoins");
  auto* dialog = dialogObject->addComponent<shell::CanvasFreeCoins>();
  ControlAds* ads = makeFacade();
  // The default screens find the dialog through this reference, so it has to be set before the
  // video is requested.
  ads->canvasFreeCoins = dialogObject;
  readyVideo();
  ads->ShowRewardVideo(RewardRequestSource::CanvasFreeCoinsClaim);
  playVideo(false);
  EXPECT_FALSE(dialog->isInvoking("BackNow"));
  world.frames(1);
  EXPECT_TRUE(dialog->isInvoking("BackNow")) << "the dialog heard SetIsBack and goes back";
}

TEST_F(ControlAdsTest, TheSceneVideoButtonFollowsALoadFromAnSdkThread) {
  ControlAds::SetRewardScreens(nullptr);
  GameObject* buttonObject = GameObject::create("ButtonRewardVideo");
  auto* button = buttonObject->addComponent<puzzle::ButtonRewardVideo>();
  ControlAds* ads = makeFacade();
  ads->buttonRewardVideo = buttonObject;
  client->rewardReady = true;
  onWorkerThread([&] { client->raise(client->rewardListener->OnSuccess); });
  EXPECT_FALSE(button->IsShown());
  // Two frames are about 0.03 seconds, far from the two-second check, so it is the load event that
  // brings the button up.
  world.frames(2);
  EXPECT_TRUE(button->IsShown());
}

// The null client: a facade given it never shows an ad and never hands out a reward.
TEST_F(ControlAdsTest, LoadbannerAsksForTheBannerOnlyWhileAdsApplyAndEveryStepSaysSo) {
  // Capture starts before the facade is made, because its creation writes the first line checked.
  core::LogCapture log;
  ControlAds* ads = makeFacade();
  EXPECT_TRUE(log.contains("in ads"));
  const int asked = client->bannerShows;
  ads->Loadbanner();
  EXPECT_EQ(client->bannerShows, asked + 1);
  GameConfig::after_level = 1000;  // the saved level is below it: no ads
  ads->Loadbanner();
  EXPECT_EQ(client->bannerShows, asked + 1);
  GameConfig::after_level = 0;
  ControlAds::LoadInterstitial();
  EXPECT_TRUE(log.contains("LoadInterAd"));
  // Interstitial loads and failures, from an SDK thread.
  onWorkerThread([&] {
    client->raise(client->interadListener->OnSuccess);
    client->raise(client->interadListener->OnFailure);
  });
  // No frame has run since the events, so these handlers do their work on the raising thread. The
  // failure came after the success and still leaves the ready mark up.
  EXPECT_TRUE(log.contains("InterLoaded"));
  EXPECT_TRUE(log.contains("InterFailed"));
  EXPECT_TRUE(ControlAds::admob_full_ok);
}

TEST(ControlAdsNullClientTest, NeverShowsAndAnswersFalseAfterOneFrame) {
  // A plain test with its own world, since the fixture would install the scripted client in SetUp.
  AdsWorld world;
  auto screens = std::make_shared<RecordingScreens>(world.mainThread);
  ControlAds::SetRewardScreens(screens);
  auto null = std::make_shared<DummyOrlaventClient>();
  EXPECT_EQ(null->interadListener, nullptr) << "no listeners before initialize";
  ControlAds::CreateClient = [null] { return null; };
  ControlAds::InitAds(nullptr);
  ASSERT_NE(null->interadListener, nullptr);
  ControlAds* ads = GameObject::create("ControlAds")->addComponent<ControlAds>();
  // With both marks up, only the null client's own answer can stop the shows.
  ControlAds::admob_full_ok = ControlAds::admob_video_ok = true;
  ControlAds::ShowInterstitial();
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  ads->showPauseAd();
  world.seconds(3.0);
  EXPECT_EQ(GameConfig::GetFulladCnt(), 0);
  EXPECT_TRUE(screens->rewards().empty());
  EXPECT_FALSE(ControlAds::IsRewardLoaded());
  EXPECT_FALSE(ads->IsBannerLoaded());

  std::vector<bool> answers;
  auto note = [&answers](bool b) { answers.push_back(b); };
  ads->startRoutine(null->IsBannerLoadedCo(note));
  ads->startRoutine(null->IsInterstitialLoadedCo(0, note));
  ads->startRoutine(null->ShowInterstitialCo(0, note));
  ads->startRoutine(null->IsRewardLoadedCo(note));
  ads->startRoutine(null->ShowRewardAdCo(note));
  // The sixth routine gets no callback and must finish without calling one, so six routines give
  // five answers.
  ads->startRoutine(null->ShowRewardAdCo(nullptr));
  EXPECT_TRUE(answers.empty());
  world.frames(1);
  // The parentheses matter: this is five elements, all false, while braces would make a list of
  // two.
  EXPECT_EQ(answers, std::vector<bool>(5, false));
}

}  // namespace
}  // namespace tessalo::services::testing
