// The dialogs in the real scene "Game": when the daily gift opens, paying it once, the free-coins
// video and the ways it can fail to come, the saved switches, the rate dialog's once-flag, the update
// prompt's count, the back key on each dialog, the top bar and its back picture, and what each dialog
// looks like.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/tween/runner.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/slot_layout.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/config/game_config.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/effects/ui_toggle.hpp"
#include "shell/screens/button_gift.hpp"
#include "shell/screens/canvas_button_back.hpp"
#include "shell/screens/canvas_button_shop.hpp"
#include "shell/screens/canvas_checkin.hpp"
#include "shell/screens/canvas_free_coins.hpp"
#include "shell/screens/canvas_main.hpp"
#include "shell/screens/canvas_rate.hpp"
#include "shell/screens/canvas_settings.hpp"
#include "shell/screens/dialog_screens.hpp"
#include "shell/sound/control_sound.hpp"
#include "tests/services/ads/scripted_client.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell {
namespace {

using testing::DialogWorld;
using testing::kFrame;

// An empty handle gives nullptr instead of a crash. Many callers use the result at once and so
// count on the scene having built that object; where its absence should be a plain test failure,
// the test asserts on the pointer first, as the top bar test does.
template <class T>
T* of(const engine::Handle<engine::GameObject>& object) {
  return object ? object->getComponent<T>() : nullptr;
}

// Asks for the current store on each call instead of keeping a reference, because several tests
// build one DialogWorld after another and must write to the store that is current at that moment.
storage::PreferenceStore& prefs() {
  return storage::PreferenceStore::current();
}

// Reads the box's state from its animator. In these tests 0 is a box that can still be picked, 1
// the picked box and 3 a box left over once another was picked.
int status(const engine::Handle<engine::GameObject>& box) {
  return of<ui::Animator>(box)->getInteger("GiftStatus");
}

// An empty handle and an object without a text both give an empty string, so an expected caption
// fails with a readable comparison and not with a null access.
std::string textOf(const engine::Handle<engine::GameObject>& object) {
  auto* text = object ? object->getComponentInChildren<ui::Text>(true) : nullptr;
  return text ? text->text() : "";
}

// Every case gets its own DialogWorld, whose clock stands at nine in the morning of 10 March 2026.
// The saved day and level are written before the scene starts, since the gift is decided on the
// way into play.
TEST(DailyGiftDue, OpensOnANewDayFromLevelIndexTwoAndNotOnTheSameDay) {
  struct Case {
    const char* what;
    int savedDay;  // 2026-03-10 is day 69
    int level;
    bool opens;
  };
  // The day number counts from the start of the year: 31 for January, 28 for February and 10 for
  // March make 69. So 68 is yesterday and 70 is tomorrow; that 70 opens the gift too shows that
  // any different day counts as new, not just a later one.
  const Case cases[] = {
      {"a new day on level index 2", 68, 2, true},
      {"a new day on level index 1 waits for a later level", 68, 1, false},
      {"the same day", 69, 2, false},
      {"a clock set back to an earlier day is a new day", 70, 3, true},
  };
  for (const Case& c : cases) {
    DialogWorld world;
    // This list is static and lives outside the DialogWorld, so each case empties it and does not
    // depend on what an earlier test left there.
    services::GameConfig::review_level.clear();
    prefs().setInt("firstlevel0", 1);
    prefs().setInt("daily", c.savedDay);
    // The values must be on disk before startInPlay, because a start begins from the store as it
    // was written there.
    EXPECT_TRUE(prefs().flush());
    puzzle::LevelSave::current().SaveGameLevel(c.level);
    ControlMain* main = world.startInPlay();
    ASSERT_NE(main, nullptr) << c.what;
    EXPECT_EQ(main->messageBox == main->canvasCheckin, c.opens) << c.what;
    // When the gift stays closed there are no boxes to look at, so the remaining checks are for
    // the open dialog only: all three boxes can be picked, and collecting is barred until one has
    // been.
    if (!c.opens) continue;
    EXPECT_FALSE(main->canEsc) << c.what << ": the back key does nothing while the gift is open";
    auto* gift = of<CanvasCheckin>(main->canvasCheckin);
    for (const auto* box : {&gift->ButtonGiftGreen, &gift->ButtonGiftRed, &gift->ButtonGiftYellow}) {
      EXPECT_EQ(status(*box), 0) << c.what;
      EXPECT_TRUE(of<ui::Button>(*box)->interactable()) << c.what;
    }
    EXPECT_FALSE(of<ui::Button>(gift->ButtonCollect)->interactable()) << c.what;
  }
}

// A cut belongs to the band above it: 0.149 still draws 25 coins and 0.15 already draws 50, while
// 0.899 gives 125 and 0.9 gives 150. A draw of exactly 1.0 is valid and lands in the last band.
// Later tests lean on this table: their draw of 0.8 means kind 4 with 125 coins, and 0.6 means 100
// coins.
TEST(CheckinDraw, TheDrawTableAndItsBoundaries) {
  struct Case {
    float r;
    int kind, coins;
  };
  const Case cases[] = {{0.0f, 3, 25},   {0.149f, 3, 25},  {0.15f, 3, 50}, {0.35f, 3, 80}, {0.55f, 3, 100},
                        {0.75f, 4, 125}, {0.899f, 4, 125}, {0.9f, 5, 150}, {1.0f, 5, 150}};
  for (const Case& c : cases) {
    EXPECT_EQ(CanvasCheckin::DrawFor(c.r), std::make_pair(c.kind, c.coins)) << c.r;
  }
}

// From the first frame of the scene until play, the level caption is drawn only with its number: its
// template "Level {0}" once showed for half a second at each start.
TEST(GameStartTest, TheLevelCaptionNeverShowsWithoutItsNumber) {
  // Uses start and not startInPlay, because the frames of interest are those before play, which
  // startInPlay would run through unseen.
  DialogWorld world;
  world.start();
  engine::GameObject* caption = engine::GameObject::find("TextLevel");
  ASSERT_NE(caption, nullptr);
  // Near-white pixels in the middle of the caption's box, where its text is drawn (its ends reach under
  // the settings button and the coin counter, whose faces have white highlights).
  const auto ink = [&world, caption](const std::string& file) {
    const render::Bitmap picture = world.picture(file);
    const auto corners = ui::RectTransform::of(caption)->worldCorners();
    const ui::Canvas* canvas = caption->getComponentInParent<ui::Canvas>();
    const core::Vector2 low = canvas->worldToScreen(corners[0]);
    const core::Vector2 high = canvas->worldToScreen(corners[2]);
    int count = 0;
    // Screen coordinates grow upward from the bottom while bitmap rows grow downward from the top,
    // so the box's upper edge gives the first row. With a picture 1920 high, an upper edge at 1900
    // starts the loop at row 20.
    for (int y = picture.height - static_cast<int>(high.y); y < picture.height - static_cast<int>(low.y);
         ++y) {
      for (int x = static_cast<int>(low.x) + 150; x < static_cast<int>(high.x) - 150; ++x) {
        const core::Color c = render::unpackColor(picture.at(x, y));
        if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++count;
      }
    }
    return count;
  };
  // Twelve shots 0.1 s apart cover the first 1.2 s of the scene. Only a shot whose text still
  // holds a brace is measured: the raw template may sit in the component as long as none of it is
  // drawn.
  for (int shot = 0; shot < 12; ++shot) {
    SCOPED_TRACE(shot);
    const std::string shown = caption->getComponent<ui::Text>()->text();
    if (shown.find('{') != std::string::npos) {
      EXPECT_EQ(ink("game_start_caption.png"), 0) << shown << " is drawn";
    }
    world.run(0.1);
  }
  while (!world.main->isCanvasGame) world.run(0.1);
  world.run(2.0);
  EXPECT_EQ(caption->getComponent<ui::Text>()->text(), "Level 1");
  // This also backs up the zero counts above: it shows that the measured area and the brightness
  // limit do catch the caption once it is drawn, so zero meant hidden and not a probe in the wrong
  // place.
  EXPECT_GT(ink("game_play_caption.png"), 200) << "the caption shows in play";
}

// On a level of four rows of slots the clue moves up toward the top bar; the level caption above it
// keeps a clear gap to it.
TEST(GameStartTest, TheClueKeepsClearOfTheLevelCaptionOnFourRows) {
  DialogWorld world;
  std::vector<puzzle::WordData> many;
  for (const char* w : {"ABILITY", "BALCONY", "CABINET", "DYNAMIC", "EARNEST", "FACTORY", "GALLERY",
                        "HABITAT", "ICEBERG", "JOURNAL"}) {
    many.emplace_back(w, static_cast<std::int32_t>(many.size()), std::vector<std::string>{w});
  }
  // DialogWorld's constructor has already put in four levels, at indexes 0 to 3, so this one
  // becomes index 4, the level saved on the next line. Adding it before the world exists, or after
  // the start, would break that match.
  ControlMain::listStrings.push_back(many, "Long words");
  storage::PreferenceStore::current().setInt("level", 4);
  ASSERT_TRUE(storage::PreferenceStore::current().flush());
  ControlMain* main = world.startInPlay();
  ASSERT_EQ(main->level, 4);
  std::vector<std::string> texts;
  for (const puzzle::WordData& w : many) texts.push_back(w.content);
  // Guards the premise: if the words took fewer than four rows, the clue would not have to move up
  // and the gap check below would prove nothing.
  ASSERT_GE(puzzle::SlotLayout::Compute(texts, 4, 90.0f).rows, 4);
  world.picture("four_rows_caption.png");
  // The glyphs as drawn, in screen pixels: the lowest ink of the caption, the highest of the clue.
  const auto inkRange = [](const char* name) {
    auto* text = engine::GameObject::find(name)->getComponent<ui::Text>();
    const ui::Canvas* canvas = text->getComponentInParent<ui::Canvas>();
    // The extremes start far outside the screen, so the first real glyph replaces both. A clue
    // without glyphs would keep 1e9 as its lowest point and fail the assertion that it lies below
    // the caption.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < text->characterCount(); ++i) {
      const auto corners = text->characterCorners(i);
      // Characters with no corners, or whose top is not above their bottom, leave no ink and must
      // not stretch the range.
      if (!corners || (*corners)[1].y <= (*corners)[0].y) continue;
      lowest = std::min(lowest, canvas->worldToScreen((*corners)[0]).y);
      highest = std::max(highest, canvas->worldToScreen((*corners)[1]).y);
    }
    return std::pair{lowest, highest};
  };
  const auto [captionLow, captionHigh] = inkRange("TextLevel");
  const auto [clueLow, clueHigh] = inkRange("TextGameTipsText");
  ASSERT_LT(clueLow, captionLow) << "the clue is below the caption";
  // Both values are in screen pixels growing upward, so the gap is the caption's lowest ink minus
  // the clue's highest: 1700 against 1680 gives 20, which just passes.
  EXPECT_GE(captionLow - clueHigh, 20.0f) << "pixels between the caption and the clue";
}

// The loading bar is drawn sliced: half filled, its fill has a round cap at both ends, not the long
// blurred point of a stretched picture.
TEST(GameStartTest, TheLoadingBarHasRoundEnds) {
  DialogWorld world;
  world.start();
  engine::GameObject* bar = engine::GameObject::find("CanvasLoading");
  ASSERT_NE(bar, nullptr);
  engine::Transform* back = bar->transform()->find("ProgressBack");
  ASSERT_NE(back, nullptr);
  auto* fill = back->find("ProgressFill")->getComponent<ui::Image>();
  // Running tweens are stopped before the amount is set, so none of them can move the fill away
  // from one half before the picture is taken.
  tween::killAll();
  fill->setFillAmount(0.5f);
  const render::Bitmap picture = world.picture("loading_bar_half.png");
  const auto corners = ui::RectTransform::of(back)->worldCorners();
  const ui::Canvas* canvas = bar->getComponent<ui::Canvas>();
  const core::Vector2 low = canvas->worldToScreen(corners[0]);
  const core::Vector2 high = canvas->worldToScreen(corners[2]);
  // Takes screen coordinates, which grow upward, and turns y round for the bitmap. The upper limit
  // on blue is what tells the yellow fill from white or cream pixels, which pass the red and green
  // limits as well.
  const auto yellow = [&picture](float x, float y) {
    const core::Color c =
        render::unpackColor(picture.at(static_cast<int>(x), picture.height - static_cast<int>(y)));
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.65f;
  };
  const float mid = (low.y + high.y) / 2.0f;
  // The x at which a half-filled bar ends: for a bar from 140 to 940 it is 140 + 800 * 0.5 = 540.
  const float end = low.x + (high.x - low.x) * 0.5f;
  EXPECT_TRUE(yellow(low.x + 30.0f, mid)) << "the fill's left end is full height soon after its cap";
  EXPECT_TRUE(yellow(end - 30.0f, mid)) << "and so is its right end";
  // A point 5 pixels in from the end and 8 below the top edge falls outside a round cap but inside
  // a square one. Together with the two checks at mid height, which rule out a long thin point, it
  // pins the shape from both sides.
  EXPECT_FALSE(yellow(low.x + 5.0f, high.y - 8.0f)) << "the left cap is round";
  EXPECT_FALSE(yellow(end - 5.0f, high.y - 8.0f)) << "the right cap is round";
  EXPECT_FALSE(yellow(end + 30.0f, mid)) << "nothing is filled beyond the half";
}

// The fixture for tests that begin in play on a fresh world. The component pointers are taken
// once, after the scene has been built, and belong to that scene, so its tests keep to the one
// run; tests that need values saved before the start, or several runs, build their own DialogWorld
// instead.
class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest() {
    services::GameConfig::review_level.clear();
    main = world.startInPlay();
    gift = of<CanvasCheckin>(main->canvasCheckin);
    free = of<CanvasFreeCoins>(main->canvasFreeCoins);
    settings = of<CanvasSettings>(main->canvasSettings);
    rate = of<CanvasRate>(main->canvasRate);
  }

  // Opens the gift with a fixed draw and picks the red box until its result shows.
  void openAndPick(float draw) {
    // The draw is fixed before the dialog opens, so the result does not depend on chance. The
    // boxes are pressed two frames after opening, and the second that follows lets the result
    // appear and the collect button become usable.
    gift->randomValue = [draw] { return draw; };
    main->ShowCanvasCheckin();
    world.run(2 * kFrame);
    of<ui::Button>(gift->ButtonGiftRed)->press();
    world.run(1.0);
  }

  // The key press is only noted by the input; the frames that follow let the scene pick it up and
  // act on it, so callers can check the outcome straight away.
  void back() {
    input::Input::instance().pressBack();
    world.run(3 * kFrame);
  }

  DialogWorld world;
  ControlMain* main = nullptr;
  CanvasCheckin* gift = nullptr;
  CanvasFreeCoins* free = nullptr;
  CanvasSettings* settings = nullptr;
  CanvasRate* rate = nullptr;
};

// The header shows the selection colour as it is on every level; a coloured face under the tint once
// made it dark brown.
TEST_F(DialogsTest, TheGiftHeaderShowsTheSelectionColour) {
  main->ShowCanvasCheckin();
  world.run(1.0);
  const render::Bitmap picture = world.picture("dialog_gift_header.png");
  auto* header = ui::RectTransform::of(gift->dailyBanner.get());
  ASSERT_NE(header, nullptr);
  const auto corners = header->worldCorners();
  const ui::Canvas* canvas = gift->dailyBanner->getComponentInParent<ui::Canvas>();
  const core::Vector2 low = canvas->worldToScreen(corners[0]);
  const core::Vector2 high = canvas->worldToScreen(corners[2]);
  // Between the header's rounded left end and its title, at half its height.
  const int x = static_cast<int>(low.x) + 70;
  const int y = picture.height - static_cast<int>((low.y + high.y) / 2.0f);
  const core::Color seen = render::unpackColor(picture.at(x, y));
  const core::Color tint = ControlMain::blockSelectColorByLevel();
  // The tolerance leaves room for shading in the face but not for a second colour multiplied in: a
  // tint channel of 0.60 accepts 0.48 to 0.72, while the same channel multiplied by 0.5 would come
  // out at 0.30 and fail.
  EXPECT_NEAR(seen.r, tint.r, 0.12f);
  EXPECT_NEAR(seen.g, tint.g, 0.12f);
  EXPECT_NEAR(seen.b, tint.b, 0.12f);
}

// The word-meaning dialog's close button is drawn on its card: the card shows all round it.
TEST_F(DialogsTest, TheWordMeaningCloseButtonSitsOnItsCard) {
  main->ShowCanvasWord("NOTE");
  world.run(1.0);
  const render::Bitmap picture = world.picture("dialog_word_meaning.png");
  engine::GameObject* dialog = main->canvasWord.get();
  ASSERT_NE(dialog, nullptr);
  engine::Transform* close = dialog->transform()->find("Card/ButtonClose");
  ASSERT_NE(close, nullptr);
  const auto corners = ui::RectTransform::of(close)->worldCorners();
  const ui::Canvas* canvas = dialog->getComponent<ui::Canvas>();
  const core::Vector2 low = canvas->worldToScreen(corners[0]);
  const core::Vector2 high = canvas->worldToScreen(corners[2]);
  // The three channels add up to at most 3, so a sum above 2.5 means an average above 0.83: the
  // pale card passes, the game behind it or the button's face should not.
  const auto cream = [&picture](float x, float y) {
    const core::Color c =
        render::unpackColor(picture.at(static_cast<int>(x), picture.height - static_cast<int>(y)));
    return c.r + c.g + c.b > 2.5f;
  };
  const float midX = (low.x + high.x) / 2.0f, midY = (low.y + high.y) / 2.0f;
  EXPECT_TRUE(cream(high.x + 10.0f, midY)) << "right of the button";
  EXPECT_TRUE(cream(midX, high.y + 10.0f)) << "above the button";
  EXPECT_TRUE(cream(low.x - 10.0f, midY)) << "left of the button";
  EXPECT_TRUE(cream(midX, low.y - 10.0f)) << "below the button";
  // The opposite probe, 15 pixels inside the left edge. Without it the four checks around the
  // button would also pass on a bare card where no button was drawn.
  EXPECT_FALSE(cream(low.x + 15.0f, midY)) << "the button's face beside its cross";
}

// A draw of 0.8 is worth 125 coins. After the first press three things could pay: that press, the
// late video report and a second press. The balance is compared only after all of them and may
// have risen by 125 once.
TEST_F(DialogsTest, CollectPaysTheGiftOnceEvenWhenALateVideoRewardArrives) {
  const int before = main->GetGold();
  openAndPick(0.8f);
  EXPECT_EQ(gift->rewardMode, 4);
  EXPECT_EQ(status(gift->ButtonGiftRed), 1);
  EXPECT_EQ(status(gift->ButtonGiftGreen), 3);
  EXPECT_EQ(status(gift->ButtonGiftYellow), 3);
  EXPECT_EQ(textOf(gift->textReward2), "x125");
  ASSERT_TRUE(of<ui::Button>(gift->ButtonCollect)->interactable());
  of<ui::Button>(gift->ButtonCollect)->press();
  EXPECT_EQ(main->messageBox, nullptr);
  EXPECT_TRUE(main->canEsc);
  gift->FinishReward();  // the video's reward reported after the gift was collected
  of<ui::Button>(gift->ButtonCollect)->press();
  world.run(3.0);
  EXPECT_EQ(main->GetGold(), before + 125);
  // The saved balance is checked as well as the one in memory, so a payment that was shown but not
  // stored would be caught.
  EXPECT_EQ(prefs().getInt("gold"), before + 125);
}

// Both cases run in one world, so the balance is read anew for each. The draw is worth 125: with
// the video's reward the gift pays 250 and closes by itself; without it the dialog stays open and
// an ordinary collect still pays 125.
TEST_F(DialogsTest, DoublingPaysTwiceOnlyWhenTheVideoRewards) {
  struct Case {
    const char* what;
    bool rewarded;
  };
  for (const Case c : {Case{"rewarded", true}, Case{"closed before its reward", false}}) {
    const int before = main->GetGold();
    openAndPick(0.8f);
    of<ui::Button>(gift->ButtonReward)->press();
    EXPECT_FALSE(of<ui::Button>(gift->ButtonReward)->interactable()) << c.what;
    EXPECT_EQ(of<ui::Image>(gift->ButtonReward)->color(), core::Color(0.75f, 0.75f, 0.75f, 1.0f)) << c.what;
    // Calling FinishReward directly takes the place of the video's report; no ad client is set up
    // in this fixture.
    if (c.rewarded) gift->FinishReward();
    world.run(kFrame);
    EXPECT_EQ(main->messageBox == main->canvasCheckin, !c.rewarded) << c.what;
    if (!c.rewarded) of<ui::Button>(gift->ButtonCollect)->press();  // collect still pays, once
    world.run(3.0);
    EXPECT_EQ(main->GetGold(), before + (c.rewarded ? 250 : 125)) << c.what;
    EXPECT_EQ(main->messageBox, nullptr) << c.what;
  }
}

// The cases share one scene, so the daily gift has to come last: it ignores the back key and stays
// open, and a case after it would start with a dialog still up.
TEST_F(DialogsTest, TheBackKeyClosesEachDialogButTheGift) {
  struct Case {
    const char* what;
    std::function<void()> open;
    engine::Handle<engine::GameObject> dialog;
    bool closes;
  };
  const Case cases[] = {
      {"settings", [this] { main->ShowCanvasSettings(); }, main->canvasSettings, true},
      {"rate", [this] { main->ShowCanvasRate(true); }, main->canvasRate, true},
      {"free coins", [this] { main->ShowCanvasFreeCoins(); }, main->canvasFreeCoins, true},
      {"daily gift", [this] { main->ShowCanvasCheckin(); }, main->canvasCheckin, false},
  };
  for (const Case& c : cases) {
    c.open();
    world.run(0.5);
    ASSERT_EQ(main->messageBox, c.dialog) << c.what;
    back();
    EXPECT_EQ(main->messageBox == c.dialog, !c.closes) << c.what;
  }
  // Each back press must be used up by the dialog that is open, including the gift that refuses to
  // close; none may go on to quit the app.
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(DialogsTest, FreeCoinsPayForARewardedVideoAndCloseHalfASecondAfterEveryVideo) {
  main->ShowCanvasFreeCoins();
  world.run(0.5);
  EXPECT_TRUE(free->imageVideo->activeSelf());
  EXPECT_FALSE(free->imageClaim->activeSelf());
  // No video is ready here: the video button leaves the dialog as it is.
  of<ui::Button>(free->buttonVideo)->press();
  world.run(0.5);
  EXPECT_FALSE(free->isInvoking("ShowRewardVideo"));
  EXPECT_GT(main->canvasFreeCoins->transform()->localScale().x, 0.0f);

  const int before = main->GetGold();
  // These two calls stand for the reports of a rewarded video: the first notes the reward, the
  // second that the video has gone. The dialog is still open 0.4 s later and closed at 0.6 s,
  // which brackets the half second.
  free->SetIsShowImageClaim();
  free->SetIsBack();
  world.run(0.4);
  EXPECT_EQ(main->messageBox, main->canvasFreeCoins);
  world.run(0.2);
  EXPECT_EQ(main->messageBox, nullptr);
  world.run(3.0);
  EXPECT_EQ(main->GetGold(), before + services::GameConfig::video_reward_coins);
  // The claim half's caption is written when it first shows.
  free->SetImageClaim();
  world.run(kFrame);
  EXPECT_EQ(textOf(free->imageClaim->findChild("TextCoins")), "+25");
  free->SetImageVideo();

  // A late report finds another screen current and closes nothing.
  main->ShowCanvasSettings();
  free->SetIsBack();
  world.run(1.0);
  EXPECT_EQ(main->messageBox, main->canvasSettings);
}

TEST_F(DialogsTest, TopBarCounterAndItsTwoButtons) {
  auto* bar = of<CanvasButtonShop>(main->canvasButtonShop);
  auto* side = of<CanvasButtonBack>(main->canvasButtonBack);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(CanvasButtonShop::Instance, bar);
  // The counter follows the balance.
  main->Bonus(45);
  EXPECT_EQ(textOf(bar->textGold), std::to_string(main->GetGold()));
  // The counter shows the number it is given, whatever the balance is; following the balance is
  // the work of the Bonus call above.
  bar->SetGold(345);
  EXPECT_EQ(textOf(bar->textGold), "345");
  bar->SetInteractable(false);
  EXPECT_FALSE(of<ui::Button>(bar->buttonShop)->interactable());
  // Disabling the button also takes its image out of hit testing, so both must change together.
  // Display brings the button back into use.
  EXPECT_FALSE(of<ui::Image>(bar->buttonShop)->raycastTarget);
  bar->Display();
  EXPECT_TRUE(of<ui::Button>(bar->buttonShop)->interactable());

  // The coin button closes the free-coins dialog and nothing else.
  main->ShowCanvasSettings();
  world.run(0.3);
  of<ui::Button>(bar->buttonShop)->press();
  EXPECT_EQ(main->messageBox, main->canvasSettings);
  main->CanvasBack();
  main->ShowCanvasFreeCoins();
  world.run(0.3);
  of<ui::Button>(bar->buttonShop)->press();
  EXPECT_EQ(main->messageBox, nullptr);

  // The back picture still opens the settings.
  puzzle::ControlGame::isShowMessageBox = true;
  // The flag is raised by hand with no dialog open, which separates the picture from the action:
  // the picture follows the flag, yet a press still opens the settings. The flag is static, and
  // DialogWorld's destructor lowers it again.
  side->Display();
  EXPECT_EQ(of<ui::Image>(side->realButton)->sprite(), "icon_back");
  of<ui::Button>(side->buttonBack)->press();
  EXPECT_EQ(main->messageBox, main->canvasSettings);
}

// The free-coins dialog over the real ad facade and a scripted ad client, whose reports the tests
// raise as a network would, or never raise.
class FreeCoinsVideoTest : public DialogsTest {
 protected:
  // Runs after DialogsTest has reached play. The client must be in place before LoadRewardVideo,
  // which sets up the reward listener the tests later raise reports on. The client member is
  // declared at the end of the class but is still built before this body runs.
  FreeCoinsVideoTest() {
    services::MainThreadQueue::Ensure();
    client->initialize();
    services::ControlAds::configClient = client;
    services::ControlAds::LoadRewardVideo();
  }
  // Runs before the base class lets go of its world, so the facade's static state and the queue
  // are cleared while the scene still exists, and nothing of this client reaches the next test.
  ~FreeCoinsVideoTest() override {
    services::ControlAds::ResetStatics();
    services::MainThreadQueue::Reset();
  }

  // Readiness is held in two places, by the client and by the facade, and both are set here. A
  // test can then take back the client's half alone, as a video that expires between the tap and
  // the request.
  void videoReady() {
    client->rewardReady = true;
    services::ControlAds::admob_video_ok = true;
  }
  // The dialog's pop: where its scale is headed (the canvas holds the drawn size of a root canvas).
  const UIScale& pop() const { return *of<UIScale>(main->canvasFreeCoins); }
  // Compares the target and not the current scale, so this is true from the moment the shrinking
  // begins. The exact comparison works because the target is a value that was set, not one reached
  // by steps.
  bool shrunk() const { return pop().targetScale.x == 0.0f; }
  bool shownWhole() const { return pop().targetScale.x >= pop().RestingScale(); }
  // The reward is raised before the dismissal, because the dismissal starts the closing of the
  // dialog and the reward has to be known by then.
  void reportClosed(bool rewarded) {
    if (rewarded) client->raise(client->rewardListener->OnFinishWithReward);
    client->raise(client->rewardListener->OnDismiss);
  }

  std::shared_ptr<services::testing::ScriptedClient> client =
      std::make_shared<services::testing::ScriptedClient>();
};

// Each case walks the same path: open, tap, wait for the delayed request, then report or stay
// silent. The offer must end either closed or usable again, and coins come only with a reward. All
// cases share one scene, so balance and show count are taken as differences.
TEST_F(FreeCoinsVideoTest, TheOfferComesBackOrClosesWhateverTheVideoDoesAndPaysOnlyForAReward) {
  enum class Report { None, Closed, Rewarded };
  struct Case {
    const char* what;
    bool readyAtRequest;  // still ready when the request goes out, 0.3 s after the tap
    bool showStarts;
    Report report;
    double backAfter;  // seconds after the request when the offer is back; negative: it closes
    int coins;
  };
  const int reward = services::GameConfig::video_reward_coins;
  const Case cases[] = {
      {"watched to its reward", true, true, Report::Rewarded, -1.0, reward},
      {"closed before its reward", true, true, Report::Closed, -1.0, 0},
      {"the client could not start it", true, false, Report::None, -1.0, 0},
      {"no longer ready at the request", false, true, Report::None, 0.0, 0},
      {"shown, and the network never answers", true, true, Report::None, CanvasFreeCoins::kNoAnswerDelay, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = main->GetGold();
    const int showsBefore = client->rewardShows;
    main->ShowCanvasFreeCoins();
    world.run(0.5);
    videoReady();
    client->showStarts = c.showStarts;
    of<ui::Button>(free->buttonVideo)->press();
    // Stops one frame short of the request: 0.3 s is 18 frames of a sixtieth, so after 17 the call
    // must still be pending. Two more frames carry it past the moment, clear of rounding.
    world.run(CanvasFreeCoins::kVideoDelay - kFrame);
    ASSERT_TRUE(free->isInvoking("ShowRewardVideo"));
    // Taken away after the tap but before the request, so the dialog has already begun to shrink
    // when it finds no video and has to bring the offer back.
    if (!c.readyAtRequest) client->rewardReady = false;
    world.run(2 * kFrame);
    ASSERT_FALSE(free->isInvoking("ShowRewardVideo"));
    // A show counts as soon as the client is asked, even when it then fails to start, so only the
    // case that was no longer ready expects none.
    EXPECT_EQ(client->rewardShows - showsBefore, c.readyAtRequest ? 1 : 0);
    if (c.report != Report::None) reportClosed(c.report == Report::Rewarded);

    if (c.backAfter < 0.0) {
      world.run(CanvasFreeCoins::kBackDelay + 0.1);
      EXPECT_EQ(main->messageBox, nullptr);
    } else {
      if (c.backAfter > 0.0) {
        // Looks shortly before the waiting time is over, when the dialog must still be shrunk; the
        // half second that follows goes past that point and leaves time for the offer to return.
        world.run(c.backAfter - 0.1);
        EXPECT_TRUE(shrunk()) << "waiting for the report";
      }
      world.run(0.5);
      EXPECT_TRUE(shownWhole());
      EXPECT_EQ(main->messageBox, main->canvasFreeCoins);
      // Usable again: the video button asks once more.
      videoReady();
      of<ui::Button>(free->buttonVideo)->press();
      EXPECT_TRUE(free->isInvoking("ShowRewardVideo"));
      // Closes the dialog with the second request still pending. The waits after it let that
      // request run out, so the next case starts from a closed dialog with a settled show count.
      main->CanvasBack();
      world.run(0.5);
    }
    world.run(3.0);
    EXPECT_EQ(main->GetGold(), before + c.coins);
  }
}

TEST_F(FreeCoinsVideoTest, AVideoThatReportsAfterTheOfferCameBackPaysOnceAndCloses) {
  const int before = main->GetGold();
  main->ShowCanvasFreeCoins();
  world.run(0.5);
  videoReady();
  of<ui::Button>(free->buttonVideo)->press();
  // A second tap while the dialog shrinks asks for no second video.
  world.run(0.1);
  of<ui::Button>(free->buttonVideo)->press();
  // Counted from the second tap, this reaches past the request and the whole waiting time for an
  // answer, with 0.3 s to spare. Had the second tap been taken, the show count below would be 2.
  world.run(CanvasFreeCoins::kVideoDelay + CanvasFreeCoins::kNoAnswerDelay + 0.3);
  EXPECT_EQ(client->rewardShows, 1);
  ASSERT_TRUE(shownWhole());
  // The report comes after the dialog gave up waiting and returned. It must still pay and close,
  // since the player did watch the video.
  reportClosed(true);
  world.run(CanvasFreeCoins::kBackDelay + 0.1);
  EXPECT_EQ(main->messageBox, nullptr);
  reportClosed(false);  // a repeated close report of the same video
  world.run(3.0);
  EXPECT_EQ(main->GetGold(), before + services::GameConfig::video_reward_coins);
}

TEST_F(DialogsTest, TheBackButtonShowsBackWhileADialogIsOpenAndSettingsOtherwise) {
  auto* side = of<CanvasButtonBack>(main->canvasButtonBack);
  ASSERT_NE(side, nullptr);
  auto picture = [&] { return of<ui::Image>(side->realButton)->sprite(); };
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"settings", [this] { main->ShowCanvasSettings(); }},
      {"rate", [this] { main->ShowCanvasRate(true); }},
      {"update", [this] { main->ShowCanvasRate(false); }},
      {"daily gift", [this] { main->ShowCanvasCheckin(); }},
  };
  ASSERT_EQ(picture(), side->settingSprite);
  for (const Case& c : cases) {
    c.open();
    // One frame after opening the picture must already have changed, and half a second later it
    // must still be the same, so neither a delay nor the opening animation may disturb it.
    world.run(kFrame);
    EXPECT_EQ(picture(), side->backSprite) << c.what;
    world.run(0.5);
    EXPECT_EQ(picture(), side->backSprite) << c.what;
    // Closes through CanvasBack and not through the back key, because the daily gift ignores the
    // key.
    main->CanvasBack();
    world.run(kFrame);
    EXPECT_EQ(picture(), side->settingSprite) << c.what << " closed";
  }
}

// The two cases give music and sound opposite values, so a mix-up of the two switches or of their
// sources would show. The values are saved before the start, because it is their effect at start
// that is tested first.
TEST(SettingsSwitches, SavedSwitchesApplyAtStartAndEachFlipIsSavedAtOnce) {
  struct Case {
    const char* what;
    int savedMusic, savedSound;
  };
  for (const Case c : {Case{"music off, sound on", 0, 1}, Case{"music on, sound off", 1, 0}}) {
    DialogWorld world;
    prefs().setInt("music", c.savedMusic);
    prefs().setInt("sound", c.savedSound);
    EXPECT_TRUE(prefs().flush());
    ControlMain* main = world.start();
    world.run(kFrame);
    auto* settings = of<CanvasSettings>(main->canvasSettings);
    ControlSound* sound = ControlSound::Instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(settings->music, c.savedMusic == 1) << c.what;
    EXPECT_EQ(settings->sound, c.savedSound == 1) << c.what;
    EXPECT_EQ(ControlSound::SourceOf(sound->MusicMain)->mute, c.savedMusic == 0) << c.what;
    EXPECT_EQ(ControlSound::SourceOf(sound->Click)->mute, c.savedSound == 0) << c.what;
    EXPECT_EQ(textOf(settings->buttonMusic), c.savedMusic ? "On" : "Off") << c.what;

    of<ui::Button>(settings->buttonMusic)->press();
    of<ui::Button>(settings->buttonSound)->press();
    // Straight from the file, as the next run reads it.
    const storage::PreferenceStore onDisk(storage::PrivateFolder::current().root() /
                                          storage::PreferenceStore::kFileName);
    // The default of -1 matches neither switch position, so a key missing from the file fails here
    // and is not taken for "off". The flip is expected as 1 minus the saved value: 0 becomes 1 and
    // 1 becomes 0.
    EXPECT_EQ(onDisk.getInt("music", -1), 1 - c.savedMusic) << c.what;
    EXPECT_EQ(onDisk.getInt("sound", -1), 1 - c.savedSound) << c.what;
    EXPECT_EQ(ControlSound::SourceOf(sound->MusicMain)->mute, c.savedMusic == 1) << c.what;
    EXPECT_EQ(textOf(settings->buttonMusic), c.savedMusic ? "Off" : "On") << c.what;
  }
}

TEST_F(DialogsTest, StarsShowTheirCountAndRatingSavesTheOnceFlag) {
  main->ShowCanvasRate(true);

  world.run(0.3);
  const engine::Handle<engine::GameObject> row[] = {rate->button1, rate->button2, rate->button3,
                                                    rate->button4, rate->button5};
  // No button stands for zero stars, so that step calls Star0 directly, while n stars are set by
  // pressing the button at index n - 1. With n = 3 the buttons at indexes 0, 1 and 2 are full and
  // the last two empty.
  for (int n = 0; n <= 5; ++n) {
    if (n == 0) {
      rate->Star0();
    } else {
      of<ui::Button>(row[n - 1])->press();
    }
    EXPECT_EQ(rate->stars, n);
    EXPECT_EQ(rate->isFiveStar, n == 5);
    EXPECT_EQ(rate->isNoStar, n == 0);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(of<ui::Image>(row[i])->sprite(), i < n ? "star" : "star_empty") << n;
  }

  struct Case {
    const char* what;
    int stars;
    bool android;
    bool saves;
  };
  const Case cases[] = {
      {"no star shakes the row", 0, true, false},
      {"five stars off Android do nothing", 5, false, false},
      {"three stars off Android", 3, false, true},
      {"one star", 1, true, true},
      {"five stars on Android open the store first", 5, true, true},
  };
  for (const Case& c : cases) {
    // The cases share one world, and a saved flag keeps the rate dialog from opening, so it is
    // cleared before each case.
    prefs().setInt("rted", 0);
    world.phone->android = c.android;
    world.phone->intents.clear();
    main->ShowCanvasRate(true);

    world.run(0.3);
    ASSERT_EQ(main->messageBox, main->canvasRate) << c.what;
    const std::size_t events = world.analytics->count("RateStar");
    if (c.stars == 0) {
      rate->Star0();
    } else {
      of<ui::Button>(row[c.stars - 1])->press();
    }
    of<ui::Button>(rate->buttonRate)->press();
    // Saving the flag, sending the event and closing the dialog go together: a case has all three
    // or none. The intent is separate: only five stars on Android send one.
    EXPECT_EQ(prefs().getInt("rted"), c.saves ? 1 : 0) << c.what;
    EXPECT_EQ(world.analytics->count("RateStar"), events + (c.saves ? 1 : 0)) << c.what;
    EXPECT_EQ(main->messageBox == main->canvasRate, !c.saves) << c.what;
    EXPECT_EQ(world.phone->intents.size(), c.stars == 5 && c.android ? 1u : 0u) << c.what;
    if (c.stars == 0) {
      // The animator needs a frame to enter the state that the press asked for.
      world.run(kFrame);
      EXPECT_TRUE(of<ui::Animator>(rate->gameObjectButtons)->isInState("Vibration")) << c.what;
    }
    if (c.saves) {
      const auto last = world.analytics->events().back();
      EXPECT_EQ(last.parameters, (sdk::AnalyticsParameters{{"stars", std::to_string(c.stars)}})) << c.what;
      // Rated: the rate dialog never opens again.
      main->ShowCanvasRate(true);
      EXPECT_EQ(main->messageBox, nullptr) << c.what;
    } else {
      // A case that saved nothing left the dialog open, so it is closed here for the next one.
      main->CanvasBack();
    }
  }
}

TEST(UpdatePrompt, ShownOncePerRunUpToItsReminderCount) {
  struct Case {
    const char* what;
    std::vector<int> versions;
    std::vector<bool> shownPerRun;
  };
  const Case cases[] = {
      {"this build listed, two reminders", {69, 70}, {true, true, false}},
      {"this build not listed", {69, 71}, {false, false, false}},
  };
  for (const Case& c : cases) {
    // One world serves all runs of a case, so the saved reminder count carries over from run to
    // run, while each start begins a new run. With two reminders allowed, the first run takes the
    // count to 1, the second to 2, and the third is refused.
    DialogWorld world;
    for (std::size_t run = 0; run < c.shownPerRun.size(); ++run) {
      services::GameConfig::update_type = 1;
      services::GameConfig::update_times = 2;
      services::GameConfig::update_versions = c.versions;
      ControlMain* main = world.start();
      EXPECT_EQ(main->IsShowUpdateDialog(), c.shownPerRun[run]) << c.what << " run " << run;
      // Asking again in the same run must answer no and must not use up a reminder; the final
      // count of 2 after three runs with two questions each confirms that.
      EXPECT_FALSE(main->IsShowUpdateDialog()) << c.what << " run " << run << ": asked once per run";
    }
    EXPECT_EQ(prefs().getInt("updateremindtimes"), c.shownPerRun[0] ? 2 : 0) << c.what;
  }
}

// The optional case comes first because a forced update stays open to the end and would be in the
// way of a case after it. The store address is built from the configured package, not from the
// package the phone reports.
TEST_F(DialogsTest, AForcedUpdateHasNoCloseAndStaysOpenAfterTheStore) {
  struct Case {
    const char* what;
    int type;
  };
  for (const Case c : {Case{"optional", 1}, Case{"forced", 2}}) {
    services::GameConfig::update_type = c.type;
    services::GameConfig::update_package = "com.vkd.tessalo.next";
    world.phone->intents.clear();
    main->ShowCanvasRate(false);

    world.run(0.3);
    const bool forced = c.type == 2;
    EXPECT_FALSE(rate->rateDialog->activeSelf()) << c.what;
    EXPECT_TRUE(rate->updateDialog->activeSelf()) << c.what;
    EXPECT_EQ(rate->updateClose->activeSelf(), !forced) << c.what;
    EXPECT_EQ(CanvasRate::Disable_Escape, forced) << c.what;
    of<ui::Button>(rate->buttonUpdate)->press();
    ASSERT_EQ(world.phone->intents.size(), 1u) << c.what;
    EXPECT_EQ(world.phone->intents[0].uri, "market://details?id=com.vkd.tessalo.next") << c.what;
    // Opening the store closes an optional prompt, but a forced one stays, so coming back without
    // updating leads to the same dialog. The back key may not remove it either.
    EXPECT_EQ(main->messageBox == main->canvasRate, forced) << c.what;
    back();
    EXPECT_EQ(main->messageBox == main->canvasRate, forced) << c.what << ": the back key";
  }
}

TEST_F(DialogsTest, EachDialogDrawsItsCardAndTexts) {
  struct Case {
    const char* file;
    std::function<void()> open;
    std::string caption;
  };
  const Case cases[] = {
      {"dialog_gift.png", [this] { openAndPick(0.6f); }, "x100"},
      {"dialog_free_coins.png", [this] { main->ShowCanvasFreeCoins(); }, "Watch"},
      {"dialog_settings.png", [this] { main->ShowCanvasSettings(); }, "Contact us"},
      {"dialog_rate.png",
       [this] {
         main->ShowCanvasRate(true);
         rate->Star3();
       },
       "Rate us"},
      {"dialog_update.png", [this] { main->ShowCanvasRate(false); }, "New version"},
  };
  for (const Case& c : cases) {
    c.open();
    world.run(1.0);
    const engine::Handle<engine::GameObject> open = main->messageBox;
    ASSERT_TRUE(open) << c.file;
    bool found = false;
    // Only active texts are searched, so a caption in a hidden half of the dialog, such as the
    // rate texts while the update part is shown, does not count as found.
    for (const ui::Text* text : open->getComponentsInChildren<ui::Text>(false))
      found = found || text->text() == c.caption;
    EXPECT_TRUE(found) << c.file << " shows " << c.caption;
    const render::Bitmap picture = world.picture(c.file);
    // The cream card lies over the game, a margin of it beside the texts and buttons.
    const core::Color middle = render::unpackColor(picture.at(140, 1200));
    EXPECT_GT(middle.r + middle.g + middle.b, 2.4f) << c.file;
    main->CanvasBack();
    // Some dialog may still be current after the first close; a second one clears it, so that the
    // next case opens over the bare game.
    if (main->messageBox) main->CanvasBack();
    world.run(0.5);
  }
}

}  // namespace
}  // namespace tessalo::shell

namespace tessalo::shell {
namespace {

TEST_F(DialogsTest, TheMenuPlaysTheCurrentLevelAndPopsItsButtonIn) {
  // Levels are counted from 0 inside and from 1 on screen: index 2 is shown as "Level 3", and
  // pressing the button must save index 2 again.
  main->SetLevel(2);
  auto* menu = of<CanvasMain>(dialog_screens::BuildCanvasMain(main));
  world.run(kFrame);
  menu->Display();
  EXPECT_EQ(menu->levelUnlock, 2);
  // The button starts at scale zero and is brought in by a delayed call, so right after Display it
  // is still invisible and the call is pending. Half a second later it must have grown past half
  // size.
  EXPECT_EQ(menu->buttonLevel->transform()->localScale().x, 0.0f);
  EXPECT_TRUE(menu->isInvoking("DisplayLevel"));
  world.run(0.5);
  EXPECT_GT(menu->buttonLevel->transform()->localScale().x, 0.5f);
  EXPECT_EQ(textOf(menu->buttonLevelText), "Level 3");
  menu->SetTheme(true);
  EXPECT_EQ(of<ui::Graphic>(menu->imageNew)->alpha(), 1.0f);
  menu->SetTheme(false);
  EXPECT_EQ(of<ui::Graphic>(menu->imageNew)->alpha(), 0.0f);
  // The play button enters the level it shows, not level 0.
  of<ui::Button>(menu->buttonLevel)->press();
  EXPECT_EQ(puzzle::LevelSave::current().LoadGameLevel(), 2);
}

}  // namespace
}  // namespace tessalo::shell

namespace tessalo::shell {
namespace {

TEST_F(DialogsTest, BoosterGiftsAddOneToTheirCountAndShowTimesOne) {
  struct Case {
    int kind;
    std::function<int()> count;
  };
  const Case cases[] = {{0, [this] { return main->GetMagnifierCount(); }},
                        {1, [this] { return main->GetHintCount(); }},
                        {2, [this] { return main->GetResetCount(); }}};
  for (const Case& c : cases) {
    const int gold = main->GetGold();
    const int before = c.count();
    gift->randomValue = [] { return 0.0f; };
    main->ShowCanvasCheckin();
    // Set after the dialog has opened and before a box is pressed, so the pick hands out this kind
    // and not the 25 coins that a draw of 0 stands for.
    gift->rewardMode = c.kind;  // never drawn, but handled
    world.run(kFrame);
    of<ui::Button>(gift->ButtonGiftGreen)->press();
    world.run(1.0);
    // The two escapes are the UTF-8 bytes of the multiplication sign. The digit stands in a
    // literal of its own because a hex escape takes in every hex digit that follows, so a 1
    // directly after it would become part of the escape.
    EXPECT_EQ(textOf(gift->textReward),
              "\xC3\x97"
              "1")
        << c.kind;
    of<ui::Button>(gift->ButtonCollect)->press();
    world.run(2.0);
    EXPECT_EQ(c.count(), before + 1) << c.kind;
    EXPECT_EQ(main->GetGold(), gold) << c.kind;
  }
}

TEST_F(DialogsTest, SupportMailAndPrivacyPageFromTheSettings) {
  main->ShowCanvasSettings();
  world.run(0.3);
  of<ui::Button>(settings->buttonSupport)->press();
  ASSERT_EQ(world.phone->intents.size(), 1u);
  // Refers to an element inside the phone's list, which the second press on the support button
  // makes longer and may move, so the mail is checked only before that press.
  const ScreenIntent& mail = world.phone->intents[0];
  EXPECT_EQ(mail.action, "android.intent.action.SEND");
  EXPECT_EQ(mail.email, std::vector<std::string>{screen_platform::SupportAddress()});
  // The mail opens with 20 empty lines for the player's own words and then an asterisk, 21
  // characters in all. The device details follow; the model and the app version among them are the
  // ones RecordingPhone reports.
  EXPECT_EQ(mail.text.substr(0, 21), std::string(20, '\n') + "*");
  EXPECT_NE(mail.text.find("\n.Maker Phone 7\n.1080-1920\n.us\n.1\n.1.7.0\n"), std::string::npos);
  EXPECT_TRUE(services::ControlAds::applicationPauseByAd);

  // No mail app: the app is not left, so no later pause is taken for the mail's.
  services::ControlAds::applicationPauseByAd = false;
  world.phone->handles = false;
  of<ui::Button>(settings->buttonSupport)->press();
  EXPECT_FALSE(services::ControlAds::applicationPauseByAd);

  of<ui::Button>(settings->buttonPrivacy)->press();
  EXPECT_EQ(world.phone->urls, std::vector<std::string>{screen_platform::PrivacyPageUrl()});
  EXPECT_EQ(main->messageBox, main->canvasSettings);
}

}  // namespace
}  // namespace tessalo::shell
