// The theme picker, its price dialog, the chapter list and the language screen in the real scene
// "Game". Play never opens them, so each test stands in for the empty show operations (scale the
// screen to 1, DisplayUI for the dialog), drives the screen through the UI event system and looks at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/input/control_input.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/main/canvas_background.hpp"
#include "shell/screens/canvas_language.hpp"
#include "shell/screens/canvas_level.hpp"
#include "shell/screens/canvas_theme.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell {
namespace {

using testing::DialogWorld;
using testing::kFrame;

// Gives null both when the handle holds no object and when the object lacks the component. The
// tests use the result directly, so they rely on the real scene holding the screens they ask for.
template <class T>
T* of(const engine::Handle<engine::GameObject>& object) {
  return object ? object->getComponent<T>() : nullptr;
}

// The -1 for a missing root, child or image lies outside the alpha range, so a renamed or absent
// child fails a check against 0 or 1 instead of passing as transparent.
float alphaOf(engine::GameObject* root, const char* child) {
  engine::Transform* t = root ? root->transform()->find(child) : nullptr;
  auto* image = t ? t->gameObject()->getComponent<ui::Image>() : nullptr;
  return image ? image->color().a : -1.0f;
}

std::string textOf(engine::GameObject* root, const char* child) {
  engine::Transform* t = root ? root->transform()->find(child) : nullptr;
  auto* text = t ? t->gameObject()->getComponent<ui::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// The screen under test, on show and driven by taps and drags in screen pixels.
class Screens {
 public:
  // The world member is already constructed when this body runs, and the levels go into the static
  // list before start(), so the scene starts with the full list. Tips are numbered from 5 because
  // four levels are there already: with 56 extra ones the last is "Tip 60", at index 59.
  explicit Screens(int extraLevels = 0) {
    for (int n = 0; n < extraLevels; ++n) {
      std::vector<puzzle::WordData> level{{"CAT", 0, std::vector<std::string>{"CAT"}}};
      ControlMain::listStrings.push_back(level, "Tip " + std::to_string(n + 5));
    }
    main = world.start();
    world.run(1.0);
  }

  // Layouts are brought up to date first, as a test may have scaled or moved something since the
  // last frame. The conversion goes through the root canvas, since the nearest one may be nested.
  // An object outside any canvas gives the screen origin.
  core::Vector2 screenOf(const engine::GameObject* object) {
    ui::Canvas::updateAllLayouts();
    auto* canvas = object->getComponentInParent<ui::Canvas>();
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    return canvas ? canvas->worldToScreen(object->transform()->position()) : core::Vector2{};
  }

  // Only the object's position is used: whatever the event system finds at that point gets the
  // tap, so a hidden or covered button is not pressed just because it was named. Press and release
  // fall in separate frames so that each is processed, and the point is fixed before the press.
  void tap(const engine::GameObject* object) {
    const core::Vector2 at = screenOf(object);
    input::Input::instance().pointerDown(at);
    step();
    input::Input::instance().pointerUp(at);
    step();
  }

  // A drag of `pixels` upward (negative: downward) in steps of 40 px, one frame each, then a hold
  // so that no inertia carries on; `perFrame` runs after every frame.
  template <class F>
  void drag(core::Vector2 from, float pixels, F perFrame) {
    input::Input& in = input::Input::instance();
    in.pointerDown(from);
    step();
    perFrame();
    // The cast drops any remainder: 1200 px make 30 moves, 840 px make 21, and fewer than 40 px
    // make none. For 1200 px perFrame runs 37 times: once after the press, 30 times while moving,
    // 5 while holding and once after the release.
    const int steps = static_cast<int>(std::fabs(pixels) / 40.0f);
    core::Vector2 at = from;
    for (int k = 0; k < steps; ++k) {
      at.y += pixels > 0 ? 40.0f : -40.0f;
      in.pointerMove(at);
      step();
      perFrame();
    }
    for (int k = 0; k < 5; ++k) {
      step();
      perFrame();
    }
    // Released where the last move ended, so letting go adds no movement of its own.
    in.pointerUp(at);
    step();
    perFrame();
  }

  void step() { world.world.engine.step(kFrame); }
  void run(double s) { world.run(s); }

  DialogWorld world;
  ControlMain* main = nullptr;
};

// The scale of a screen on show: its canvas's natural one.
core::Vector3 shown() { return core::Vector3::one() * ControlInput::CanvasScale; }

// A count above the total is cut to it, so the flags always have one entry per theme.
std::vector<bool> firstUnlocked(int n, int total) {
  std::vector<bool> flags(static_cast<std::size_t>(total), false);
  for (int i = 0; i < n && i < total; ++i) flags[static_cast<std::size_t>(i)] = true;
  return flags;
}

// The screen is scaled up and its slots are made before the frames run, because slots take their
// buttons in their own updates. After the 0.3 s the slots in view can be read through buttonTheme.
// Themes 0 to 3 are unlocked, and `current` is passed on unchecked, so a test may give one out of
// range.
CanvasTheme* openThemes(Screens& s, int themes, int current) {
  auto* theme = of<CanvasTheme>(s.main->canvasTheme);
  theme->transform()->setLocalScale(shown());
  theme->SetThemes(themes, current, firstUnlocked(4, themes));
  theme->ResetPlaneTheme();
  theme->EnableAutoAll();
  s.run(0.3);
  return theme;
}

TEST(ThemePicker, ElevenThemesGiveFourRowsWithTheComingSoonSlotLast) {
  Screens s;
  auto* theme = openThemes(s, 11, 0);
  // Eleven themes and the closing "coming soon" slot make twelve, three to a row.
  ASSERT_EQ(theme->themeControls.size(), 12u);
  EXPECT_TRUE(theme->slot(11)->isComingSoon);
  EXPECT_FALSE(theme->slot(10)->isComingSoon);
  const auto* first = ui::RectTransform::of(theme->themeControls[0].get());
  const auto* tenth = ui::RectTransform::of(theme->themeControls[10].get());
  // Index 10 falls in row 10 / 3 = 3, column 10 % 3 = 1: one column to the right of the first slot
  // and three rows below it.
  EXPECT_FLOAT_EQ(tenth->anchoredPosition().x - first->anchoredPosition().x, 360.0f);
  EXPECT_FLOAT_EQ(tenth->anchoredPosition().y - first->anchoredPosition().y, -3 * 628.0f);
  // Four rows are three row steps apart, plus 793 for the rest of the plane: 1884 + 793 = 2677.
  EXPECT_FLOAT_EQ(theme->planeRect->sizeDelta().y, 3 * 628.0f + 793.0f);
}

TEST(ThemePicker, OnlySlotsInTheBandHoldButtonsWhileTheViewScrollsEndToEnd) {
  // With the extra slot these make 15 and 45 slots, so 5 and 15 rows. The same limit on live
  // buttons must hold for both, which shows that it follows the band and not the number of themes.
  for (const int themes : {14, 44}) {
    Screens s;
    auto* theme = openThemes(s, themes, 1);
    const float band = theme->top - theme->bottom;
    // The most row centres that fit in the band: a band 2.5 rows high can hold three of them, at
    // 0, 1 and 2 row heights from its edge. Three columns then give the limit on buttons.
    const int rowsInBand = static_cast<int>(std::floor(band / CanvasTheme::kRowHeight)) + 1;
    int most = 0;
    bool comingSoonShown = false;
    bool firstDropped = false;
    const auto check = [&] {
      const int live = theme->liveButtons();
      most = std::max(most, live);
      EXPECT_LE(live, rowsInBand * 3) << themes;
      for (int i = 0; i < static_cast<int>(theme->themeControls.size()); ++i) {
        ThemeControl* slot = theme->slot(i);
        // A slot looks at the band in its update; the drag may move it on by one step after that.
        const float y = viewHeight(theme->rect.get(), slot->gameObject());
        // Checked one way only: a slot with a button must be near the band, while a slot in the
        // band may still be waiting for its button. The 41 covers one 40 px drag step and a little
        // rounding.
        if (slot->buttonTheme) {
          EXPECT_TRUE(y > slot->bottom - 41.0f && y < slot->top + 41.0f) << themes << " slot " << i << " at " << y;
        }
      }
      // Themes are numbered from 0, so the index equal to their count is the "coming soon" slot.
      // Both flags, once set, stay set, as the slots come and go during the drag.
      comingSoonShown = comingSoonShown || static_cast<bool>(theme->slot(themes)->buttonTheme);
      firstDropped = firstDropped || !theme->slot(0)->buttonTheme;
    };
    // Each drag starts 600 px to one side of this point and ends 600 px to the other. Eight passes
    // make 9600 px each way, and overshooting does no harm because the plane must stop at its
    // ends.
    const core::Vector2 middle = s.screenOf(theme->rect->gameObject());
    // Up past the far end, then back down past the start: the plane stops at both ends.
    for (int pass = 0; pass < 8; ++pass) s.drag(middle - core::Vector2{0.0f, 600.0f}, 1200.0f, check);
    const float lowest = theme->planeRect->anchoredPosition().y;
    // Half the plane less half the view is as far as a centred plane can move before its edge
    // comes inside the view. The other end is the same distance with the opposite sign.
    EXPECT_FLOAT_EQ(lowest, theme->planeRect->sizeDelta().y / 2.0f - theme->rect->rect().height / 2.0f);
    EXPECT_TRUE(comingSoonShown) << themes;
    EXPECT_TRUE(firstDropped) << themes;
    for (int pass = 0; pass < 8; ++pass) s.drag(middle + core::Vector2{0.0f, 600.0f}, -1200.0f, check);
    EXPECT_FLOAT_EQ(theme->planeRect->anchoredPosition().y,
                    -(theme->planeRect->sizeDelta().y / 2.0f - theme->rect->rect().height / 2.0f));
    // Back at the top the first slot holds its button again, with the marks it keeps.
    ASSERT_TRUE(theme->slot(1)->buttonTheme);
    // Fetched only now, because a button taken before the scrolling may have been given up by its
    // slot. The marks must come from the slot, which outlives its buttons.
    auto* current = theme->slot(1)->buttonTheme->getComponent<ButtonTheme>();
    EXPECT_TRUE(current->isCurrent);
    EXPECT_FLOAT_EQ(current->ImageCurrent->color().a, 1.0f);
    EXPECT_FLOAT_EQ(theme->slot(0)->buttonTheme->getComponent<ButtonTheme>()->ImageUnlock->color().a, 0.0f);
    // Without this the upper limit would also hold for a picker that never made a button.
    EXPECT_GT(most, 0);
  }
}

TEST(ThemePicker, ThemesPastTheBackgroundTableShowNothingAndBadNumbersAreIgnored) {
  Screens s;
  // The current theme, 30, is past the 20 themes on purpose; the picker must still open and fill
  // its slots.
  auto* theme = openThemes(s, 20, 30);
  ASSERT_TRUE(theme->slot(2)->buttonTheme);
  auto* known = theme->slot(2)->buttonTheme->getComponent<ButtonTheme>();
  EXPECT_EQ(known->TextName->text(), "Night Sky");
  EXPECT_EQ(known->TextLevel->text(), "Reach level 21");
  EXPECT_FALSE(known->ImageTheme->sprite().empty());
  // Slot 16 is in row 16 / 3 = 5, which lies 5 * 628 = 3140 below the first row, so the plane is
  // moved up to bring it into view. No frame runs before the assertion below, so the button must
  // be there without a further update.
  theme->planeRect->setAnchoredPosition(theme->planeRect->anchoredPosition() + core::Vector2{0.0f, 2600.0f});
  theme->MovePlane(0);
  theme->transform()->setLocalScale(shown());
  ASSERT_TRUE(theme->slot(16)->buttonTheme);
  auto* past = theme->slot(16)->buttonTheme->getComponent<ButtonTheme>();
  EXPECT_EQ(past->TextName->text(), "");
  EXPECT_EQ(past->TextLevel->text(), "");
  EXPECT_EQ(past->TextPrice->text(), "");
  EXPECT_FALSE(past->ImageTheme->enabled());
  // The slots run from 0 to 20, so these four numbers fall off one end or the other. The flag
  // lists after them are shorter than the slot list, and only the entries they have may be read.
  theme->SetCurrent(99);
  theme->SetNew(-3);
  theme->SetUnlock(400);
  theme->SetUnlock(-1);
  theme->RefrenshThemeUnlock({true}, {false, true});
  EXPECT_TRUE(theme->slot(1)->isNew);
  EXPECT_TRUE(theme->slot(0)->isUnlock);
}

TEST(ThemePicker, ChoosingANewThemeClearsItsNewMarkAndTheBottomButtonRoomIsGivenBack) {
  Screens s;
  // The new mark is kept twice, in the slot and in this list of the main control. The list is
  // sized for all 14 themes so that index 2 exists, and choosing the theme must clear both.
  s.main->newTheme.assign(14, false);
  auto* theme = openThemes(s, 14, 0);
  theme->SetNew(2);
  s.main->newTheme[2] = true;
  ButtonTheme* third = theme->slot(2)->buttonTheme->getComponent<ButtonTheme>();
  EXPECT_FLOAT_EQ(third->ImageNew->color().a, 1.0f);
  theme->SetCurrent(2);
  EXPECT_FALSE(theme->slot(2)->isNew);
  EXPECT_FLOAT_EQ(third->ImageNew->color().a, 0.0f);
  EXPECT_FALSE(s.main->newTheme[2]);
  EXPECT_TRUE(theme->slot(2)->isCurrent);
  EXPECT_FALSE(theme->slot(0)->isCurrent);
  EXPECT_FLOAT_EQ(theme->slot(0)->buttonTheme->getComponent<ButtonTheme>()->ImageCurrent->color().a, 0.0f);
  const core::Vector2 place = theme->rect->anchoredPosition();
  const core::Vector2 size = theme->rect->sizeDelta();
  theme->MoveBottomButton(150.0f);
  // The centre rises by half of what the height loses: the top edge stays put (+75 - 75) and the
  // bottom edge comes up by 150. The reset has to be given the same amount to undo this exactly.
  EXPECT_EQ(theme->rect->anchoredPosition(), place + core::Vector2(0.0f, 75.0f));
  EXPECT_EQ(theme->rect->sizeDelta(), size - core::Vector2(0.0f, 150.0f));
  theme->ResetBottomButton(150.0f);
  EXPECT_EQ(theme->rect->anchoredPosition(), place);
  EXPECT_EQ(theme->rect->sizeDelta(), size);
}

// One purchase attempt against a price of 500; `what` names the case in a failure message.
struct PriceCase {
  const char* what;
  int gold;
  bool pays;
};

TEST(ThemePriceDialog, YesPaysWithEnoughCoinsAndDoesNothingWithTooFew) {
  // Each case builds its own scene, so coins and recorded events do not carry over. 500 and 499
  // sit on either side of the limit: paying the exact price is allowed and leaves 0.
  for (const PriceCase c : {PriceCase{"enough coins", 900, true}, PriceCase{"exactly the price", 500, true},
                            PriceCase{"too few coins", 499, false}}) {
    Screens s;
    s.main->gold = c.gold;
    auto* dialog = of<CanvasBuyTheme>(s.main->canvasBuyTheme);
    dialog->transform()->setLocalScale(shown());
    dialog->SetCount(5);
    dialog->SetPrice(500);
    dialog->DisplayUI();
    // Long enough for the fade to finish, as both the alpha check and the tap depend on the dialog
    // being fully shown.
    s.run(0.6);
    EXPECT_EQ(dialog->TextThemePrice->getComponent<ui::Text>()->text(), "500");
    EXPECT_NEAR(dialog->ImageButton->getComponent<ui::Image>()->color().a, 0.5f, 0.02f) << c.what;
    s.tap(dialog->ButtonYes.get());
    EXPECT_EQ(s.main->gold, c.pays ? c.gold - 500 : c.gold) << c.what;
    const auto events = s.world.analytics->events();
    const auto unlock = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "UnlockTheme"; });
    // An assertion rather than an expectation, because the lines below read the event found; a
    // missing one must end the test first. When nothing is paid, no event may be recorded either.
    ASSERT_EQ(unlock != events.end(), c.pays) << c.what;
    if (c.pays) {
      EXPECT_EQ(unlock->parameters, (sdk::AnalyticsParameters{{"theme", "5"}})) << c.what;
    }
  }
}

TEST(ThemePriceDialog, NoAndTheHiddenDialogTakeNoCoins) {
  Screens s;
  // 900 coins cover the price, so any tap that reached the yes button would show up as 400 left.
  s.main->gold = 900;
  auto* dialog = of<CanvasBuyTheme>(s.main->canvasBuyTheme);
  dialog->SetPrice(500);
  // Scaled away and faded out, the dialog's buttons are not there to tap.
  s.tap(dialog->ButtonYes.get());
  EXPECT_EQ(s.main->gold, 900);
  dialog->transform()->setLocalScale(shown());
  dialog->DisplayUI();
  s.run(0.6);
  s.tap(dialog->ButtonNo.get());
  EXPECT_EQ(s.main->gold, 900);
  dialog->DisappearUI();
  s.run(0.6);
  s.tap(dialog->ButtonYes.get());
  EXPECT_EQ(s.main->gold, 900);
}

TEST(ThemePriceDialog, ThePreviewKeepsTheShownBackgroundToComeBackTo) {
  Screens s;
  auto* background = of<CanvasBackground>(s.main->canvasBackground);
  // Differs from the previewed 7, so the check can tell the background shown before from the one
  // being previewed.
  background->currentNo = 3;
  of<CanvasBuyTheme>(s.main->canvasBuyTheme)->SetImagePreview(7);
  EXPECT_EQ(background->recoverNo, 3);
}

TEST(ThemePicker, ScrolledToItsMiddleWithThePriceDialogOpen) {
  Screens s;
  auto* theme = openThemes(s, 14, 0);
  theme->SetNew(6);
  const core::Vector2 middle = s.screenOf(theme->rect->gameObject());
  s.drag(middle, 840.0f, [] {});
  s.run(0.5);
  auto* dialog = of<CanvasBuyTheme>(s.main->canvasBuyTheme);
  dialog->transform()->setLocalScale(shown());
  dialog->SetCount(7);
  dialog->SetPrice(900);
  dialog->DisplayUI();
  s.run(0.6);
  const render::Bitmap picture = s.world.picture("theme_picker_price.png");
  // 14 themes make five rows, so the plane is 4 * 628 + 793 = 3305 high and starts at -(1652.5 -
  // 810) = -842.5. It must now be above -242.5, that is, have moved more than 600 under the 840 px
  // drag.
  EXPECT_GT(theme->planeRect->anchoredPosition().y, -(theme->planeRect->sizeDelta().y / 2.0f - 810.0f) + 600.0f);
  // The dialog's card and its yes button are on screen, over the picker.
  for (engine::GameObject* part : {dialog->ImageLogoBig.get(), dialog->ButtonYes.get()}) {
    const core::Vector2 at = s.screenOf(part);
    // Screen y counts upward while the picture's rows count downward from the top, hence 1919 - y
    // in a picture 1080 wide. The sample is taken 60 px to the right of the part's centre.
    const std::uint32_t px = picture.pixels[static_cast<std::size_t>(1919 - static_cast<int>(at.y)) * 1080 +
                                            static_cast<std::size_t>(at.x + 60)];
    // The three colour channels must average more than 90 out of 255.
    EXPECT_GT(((px >> 16) & 0xff) + ((px >> 8) & 0xff) + (px & 0xff), 3u * 90u) << part->name();
  }
}

// ---- chapter list ----

CanvasLevel* openChapters(Screens& s, int chapters) {
  auto* list = of<CanvasLevel>(s.main->canvasLevel);
  // The rows are made here, so this has to come before anything that asks for a row. The frames
  // run at the end let the rows in view take their cards.
  list->RefreshTexts(chapters, 0);
  list->transform()->setLocalScale(shown());
  list->EnableAutoAll();
  s.run(0.6);
  return list;
}

TEST(ChapterList, CardsShowTheFourLockStates) {
  Screens s(56);  // 60 levels: six chapters
  auto* list = openChapters(s, 6);
  ASSERT_EQ(list->chapters.size(), 6u);
  list->row(0)->SetLockAll();
  list->row(1)->SetLock(3);
  list->row(2)->SetUnlockAll();
  // What a card must show. A negative headerLock means that the header's images are not checked,
  // as for row 3, which is never given a lock state.
  struct Case {
    int row;
    float headerLock, medal;
    int openButtons;
  };
  // SetLock(3) names the last open level, counted from 0, so levels 0 to 3 make four open buttons.
  // The medal belongs only to the fully unlocked chapter.
  for (const Case c : {Case{0, 1.0f, 0.0f, 0}, Case{1, 0.0f, 0.0f, 4}, Case{2, 0.0f, 1.0f, 10}, Case{3, -2.0f, -2.0f, 0}}) {
    ChapterControl* row = list->row(c.row);
    ImageChapter* card = row->card();
    ASSERT_NE(card, nullptr) << c.row;
    engine::GameObject* header = card->buttonChapter.get();
    EXPECT_EQ(textOf(header, "TextChapter"), "Chapter " + std::to_string(c.row + 1));
    EXPECT_EQ(textOf(header, "TextChapterNo"),
              std::to_string(10 * c.row + 1) + "-" + std::to_string(10 * c.row + 10));
    if (c.headerLock >= 0.0f) {
      EXPECT_FLOAT_EQ(alphaOf(header, "ImageUnlock"), c.headerLock) << c.row;
      EXPECT_FLOAT_EQ(alphaOf(header, "ImageMedal"), c.medal) << c.row;
    }
    int open = 0;
    for (int k = 0; k < ImageChapter::kLevels; ++k) {
      engine::GameObject* button = card->buttonChapters[static_cast<std::size_t>(k)].get();
      const bool unlocked = card->buttonUnlocks[static_cast<std::size_t>(k)];
      open += unlocked ? 1 : 0;
      // The open flags are still counted for such a row, but the look of its buttons is left
      // unchecked.
      if (row->unlockStatus < 0) continue;
      EXPECT_EQ(button->getComponent<ui::Button>()->interactable(), unlocked) << c.row << "/" << k;
      EXPECT_FLOAT_EQ(alphaOf(button, "ImageUnlock"), unlocked ? 0.0f : 1.0f) << c.row << "/" << k;
      // Counted from 0 over the whole game: row 1, button 3 is level 13, and its label reads "14:
      // Tip 14".
      const int level = 10 * c.row + k;
      EXPECT_EQ(textOf(button, "Text"), unlocked ? std::to_string(level + 1) + ": " +
                                                       std::string(ControlMain::listStrings.tip(level))
                                                 : std::string())
          << c.row << "/" << k;
    }
    EXPECT_EQ(open, c.openButtons) << c.row;
  }
}

TEST(ChapterList, OpeningAChapterPushesTheRowsBelowAndTakesTouchesAgainOnceTheListSettles) {
  Screens s(56);
  auto* list = openChapters(s, 6);
  for (int i = 0; i < 6; ++i) list->row(i)->SetUnlockAll();
  std::vector<float> before;
  for (int i = 0; i < 6; ++i) before.push_back(ui::RectTransform::of(list->row(i))->anchoredPosition().y);
  s.tap(list->row(0)->card()->buttonChapter.get());
  EXPECT_TRUE(list->row(0)->IsExpand());
  // Touches must be off right after the tap, before the list has moved, so that a second tap
  // cannot land on rows in motion.
  EXPECT_FALSE(list->takesTouches());
  s.run(1.5);
  EXPECT_TRUE(list->takesTouches());
  // Six closed rows of 210 and 1170 more for the open chapter: 2430.
  EXPECT_FLOAT_EQ(list->planeRect->sizeDelta().y, 6 * 210.0f + 1170.0f);
  EXPECT_FLOAT_EQ(list->row(0)->card()->height, 1200.0f);
  for (int i = 1; i < 6; ++i)
    EXPECT_FLOAT_EQ(ui::RectTransform::of(list->row(i))->anchoredPosition().y, before[i] - 1020.0f) << i;
  // Opening chapter 2 closes chapter 0: rows 1 and 2 end 1020 higher than now, the rest stay.
  std::vector<float> open0;
  for (int i = 0; i < 6; ++i) open0.push_back(ui::RectTransform::of(list->row(i))->anchoredPosition().y);
  // The card is opened first and the list told after; the list then closes the chapter that was
  // open, so only one stays expanded.
  list->row(2)->card()->Expand();
  list->SetExpand(2);
  s.run(1.5);
  EXPECT_FALSE(list->row(0)->IsExpand());
  EXPECT_TRUE(list->row(2)->IsExpand());
  for (int i = 0; i < 6; ++i) {
    // Rows 1 and 2 lose the push from chapter 0. Rows 3 to 5 lose it too but get the same 1020
    // from chapter 2, so they end where they were, and row 0 lies above both changes.
    const float expected = (i == 1 || i == 2) ? open0[i] + 1020.0f : open0[i];
    EXPECT_FLOAT_EQ(ui::RectTransform::of(list->row(i))->anchoredPosition().y, expected) << i;
  }
  // A level of the open chapter enters through the tips screen; a locked one does nothing.
  list->row(2)->SetLock(4);
  // With SetLock(4) buttons 0 to 4 are open. Button 6 would be level 2 * 10 + 6 = 26 and must not
  // be entered, while button 3 gives level 23.
  s.tap(list->row(2)->card()->buttonChapters[6].get());
  EXPECT_NE(s.main->level, 26);
  s.tap(list->row(2)->card()->buttonChapters[3].get());
  EXPECT_EQ(s.main->level, 23);
}

TEST(ChapterList, ChaptersPastTheLevelListAreNotMade) {
  Screens s(16);  // 20 levels: two chapters
  auto* list = of<CanvasLevel>(s.main->canvasLevel);
  list->RefreshTexts(1000, 0);
  EXPECT_EQ(list->chapters.size(), 2u);
  list->RefreshTexts(-4, 0);
  EXPECT_TRUE(list->chapters.empty());
  // Filling the list must not show the screen: it keeps the tiny scale that hides it.
  EXPECT_FLOAT_EQ(list->transform()->localScale().x, 0.0001f * ControlInput::CanvasScale);
}

TEST(ChapterList, ScrollingEndToEndKeepsCardsToTheBandAndTheSpareCardsToThree) {
  Screens s(196);  // 200 levels: twenty chapters
  auto* list = openChapters(s, 20);
  const core::Vector2 middle = s.screenOf(list->rect->gameObject());
  int most = 0;
  const auto check = [&] {
    most = std::max(most, list->liveCards());
    // Checked on every frame, because cards are handed back while the list is moving, not just at
    // its end.
    EXPECT_LE(list->lp->size(), LevelPool::kSpares);
    for (int i = 0; i < 20; ++i) {
      const float y = viewHeight(list->rect.get(), list->row(i)->gameObject());
      if (list->row(i)->imageChapter) {
        EXPECT_TRUE(y > list->bottom - 41.0f && y < list->top + 41.0f) << i << " at " << y;
      }
    }
  };
  for (int pass = 0; pass < 6; ++pass) s.drag(middle - core::Vector2{0.0f, 600.0f}, 1200.0f, check);
  EXPECT_TRUE(list->row(19)->imageChapter);
  EXPECT_FALSE(list->row(0)->imageChapter);
  // Some chapters must have been without a card at every checked moment, or the cards would not be
  // shared at all.
  EXPECT_LT(most, 20);
}

TEST(ChapterPool, KeepsThreeSpareCardsAndDestroysAFourth) {
  Screens s;
  LevelPool pool;
  std::vector<engine::Handle<engine::GameObject>> cards;
  for (int k = 0; k < 4; ++k) cards.emplace_back(engine::GameObject::create("Card" + std::to_string(k)));
  for (const auto& c : cards) pool.SetObject(c.get());
  // Destruction takes effect with the frame; after it the handle to the fourth card reads as
  // empty, while the three spares stay alive.
  s.step();
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_FALSE(cards[3]) << "the fourth is destroyed";
  EXPECT_EQ(pool.GetObject(), cards[0].get()) << "the oldest spare first";
  pool.GetObject();
  pool.GetObject();
  // An empty pool answers null and makes no card itself, so its user has to create one.
  EXPECT_EQ(pool.GetObject(), nullptr);
}

TEST(ChapterList, WithOneChapterOpen) {
  Screens s(56);
  auto* list = openChapters(s, 6);
  // Every row is locked first, then two are changed, so each row has a definite state in the
  // picture.
  for (int i = 0; i < 6; ++i) list->row(i)->SetLockAll();
  list->row(0)->SetUnlockAll();
  // Levels 0 to 6 are open and the current one is the last of them, so button 5 is open too but
  // must not pulse.
  list->row(1)->SetLock(6);
  list->row(1)->SetCurrent(6);
  s.tap(list->row(1)->card()->buttonChapter.get());
  s.run(1.5);
  s.world.picture("chapter_list_open.png");
  ImageChapter* card = list->row(1)->card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsExpand());
  EXPECT_TRUE(card->buttonChapters[9]->activeInHierarchy());
  auto* pulse = card->buttonChapters[6]->getComponent<ButtonCurrent>();
  EXPECT_TRUE(pulse->isCurrent);
  EXPECT_GT(pulse->alpha, 0.0f);
  EXPECT_FALSE(card->buttonChapters[5]->getComponent<ButtonCurrent>()->isCurrent);
  // The coins a chapter pays show on its header.
  EXPECT_EQ(textOf(card->buttonChapter.get(), "TextCoins"), "25");
}

TEST(CurrentLevelPulse, EasesUpToHalfAndBackToNothingUntilCleared) {
  Screens s(56);
  auto* list = openChapters(s, 6);
  list->row(0)->SetUnlockAll();
  list->row(0)->SetCurrent(2);
  list->row(0)->card()->ExpandNow();
  auto* pulse = list->row(0)->card()->buttonChapters[2]->getComponent<ButtonCurrent>();
  float highest = 0.0f;
  bool cameBack = false;
  for (int f = 0; f < 60 * 12; ++f) {
    s.step();
    highest = std::max(highest, pulse->alpha);
    // Counts only after the peak has been reached; the pulse starts near nothing and would
    // otherwise pass at once.
    if (highest > 0.49f && pulse->alpha < 0.01f) cameBack = true;
  }
  EXPECT_NEAR(highest, 0.5f, 0.01f);
  EXPECT_LE(highest, 0.5f);
  EXPECT_TRUE(cameBack);
  // No frame runs before the checks, so clearing must take the highlight away itself, wherever the
  // pulse happens to be.
  list->row(0)->ClearCurrentAll();
  EXPECT_FALSE(pulse->isCurrent);
  EXPECT_FLOAT_EQ(pulse->imageCurrent->color().a, 0.0f);
}

// ---- language screen ----

TEST(LanguageScreen, MarkingTheButtonsCrossFadesTheTitleToAFreshCopy) {
  Screens s;
  auto* screen = of<CanvasLanguage>(s.main->canvasLanguage);
  screen->transform()->setLocalScale(shown());
  // A handle of its own, since the screen points textLanguage at the fresh copy. It also turns
  // empty once the old title is destroyed, which is checked further down.
  engine::Handle<engine::GameObject> old = screen->textLanguage;
  const core::Vector2 place = ui::RectTransform::of(old.get())->anchoredPosition();
  screen->SetCurrentLanguageButton();
  engine::GameObject* fresh = screen->textLanguage.get();
  ASSERT_NE(fresh, old.get());
  EXPECT_EQ(fresh->name(), "Text");
  EXPECT_EQ(fresh->parent(), screen->imageText.get());
  EXPECT_EQ(screen->imageText->children().front(), fresh);
  EXPECT_EQ(ui::RectTransform::of(fresh)->anchoredPosition(), place);
  for (const auto& b : screen->buttons) {
    auto* button = b->getComponent<ButtonLanguage>();
    EXPECT_TRUE(button->isCurrent);
    EXPECT_TRUE(of<ui::Animator>(button->current)->getBool("Current"));
  }
  // Half a second in, the fade is over but the old title still exists, so both alphas can be read.
  // The 0.6 s further down brings the total to 1.1 s, past its removal.
  s.run(0.5);
  EXPECT_NEAR(fresh->getComponent<ui::Text>()->color().a, 1.0f, 0.01f);
  EXPECT_EQ(fresh->getComponent<ui::Text>()->text(), "Language");
  ASSERT_TRUE(old);
  EXPECT_NEAR(old->getComponent<ui::Text>()->color().a, 0.0f, 0.01f);
  s.run(0.6);
  EXPECT_FALSE(old) << "the old title goes a second after the fade starts";
  // Marking again changes no mark and fades once more; a language tap changes nothing.
  screen->SetCurrentLanguageButton();
  s.run(1.2);
  // One child left means that the second marking also removed the title it replaced, so copies do
  // not pile up.
  EXPECT_EQ(screen->imageText->children().size(), 1u);
  s.tap(screen->buttons[1].get());
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "us");
}

}  // namespace
}  // namespace tessalo::shell
