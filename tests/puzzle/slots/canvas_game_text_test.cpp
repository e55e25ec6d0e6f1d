// The game-text canvas on a hand clock: laying out and clearing slots, slot positions for the
// flying letters, found-word buttons, letter hints, the selection display, and the panel's timeline.
#include "puzzle/slots/canvas_game_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/button_complete.hpp"
#include "puzzle/slots/button_next.hpp"
#include "puzzle/slots/canvas_game_text_panel.hpp"
#include "puzzle/slots/image_can_remove.hpp"
#include "puzzle/slots/image_complete.hpp"
#include "puzzle/slots/image_select.hpp"
#include "puzzle/slots/slot_layout.hpp"
#include "services/config/game_config.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/main/canvas_background.hpp"
#include "tests/puzzle/board/board_scene.hpp"

namespace tessalo::puzzle {
namespace {

using core::Vector3;
using testing::BoardScene;
using testing::wordsFrom;

class CanvasGameTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    words = wordsFrom({"ab", "a|bc", "ab|cd", "ab|cde"});
    for (const auto& w : words) texts.push_back(w.content);
    canvas = scene.gameText;
  }

  int liveSlots() const {
    int n = 0;
    for (auto* slot : engine::GameObject::findObjectsOfType<ImageComplete>(true))
      n += slot->isDestroying() ? 0 : 1;
    return n;
  }

  BoardScene scene;
  std::vector<WordData> words;
  std::vector<std::string> texts;
  CanvasGameText* canvas = nullptr;
};

TEST_F(CanvasGameTextTest, LaysOutOneSlotPerLetterAndReplacesAnEarlierLayout) {
  canvas->SetCompleteText(texts);
  EXPECT_EQ(CanvasGameText::Instance, canvas);
  EXPECT_EQ(canvas->completes, (std::vector<std::string>{"ab", "abc", "abcde", "abcd"}));
  ASSERT_EQ(canvas->GetImages(2).size(), 4u);
  const auto* first = ui::RectTransform::of(canvas->GetImages(3)[0]);
  EXPECT_EQ(first->anchorMin(), core::Vector2(0.5f, 1.0f));
  EXPECT_FLOAT_EQ(first->anchoredPosition().x, 72.0f);
  EXPECT_FLOAT_EQ(first->anchoredPosition().y, -285.0f);
  EXPECT_EQ(liveSlots(), 14);
  for (ImageCanRemove* badge : canvas->canRemoves) EXPECT_FALSE(badge->IsShown());
  for (ButtonComplete* button : canvas->buttons) EXPECT_EQ(button->group->alpha, 0.0f);

  // A second layout (a resume that failed after laying out) leaves exactly one on screen.
  canvas->SetCompleteText(texts);
  scene.step();
  EXPECT_EQ(liveSlots(), 14);
  EXPECT_EQ(engine::GameObject::findObjectsOfType<ButtonComplete>(true).size(), 4u);

  canvas->ClearCompleteText();
  scene.run(0.15);
  EXPECT_EQ(liveSlots(), 14);
  scene.run(0.1);
  EXPECT_EQ(liveSlots(), 0);
  EXPECT_TRUE(canvas->buttons.empty());
  EXPECT_TRUE(canvas->GetImages(0).empty());
}

TEST_F(CanvasGameTextTest, SlotPositionsForTheFlyingLetters) {
  canvas->SetCompleteText(texts);
  scene.step();
  std::vector<Vector3> positions{{1, 2, 3}};
  const float size = canvas->GetCharPositionAndSize(3, positions);
  EXPECT_FLOAT_EQ(size, 90.0f);
  ASSERT_EQ(positions.size(), 5u);
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    EXPECT_NEAR(positions[i + 1].x - positions[i].x, 90.0f / 192.0f, 1e-4f);
    EXPECT_FLOAT_EQ(positions[i + 1].y, positions[i].y);
  }
  EXPECT_EQ(canvas->GetCharPositionAndSize(7, positions), 0.0f);
  EXPECT_TRUE(positions.empty());
  EXPECT_EQ(canvas->GetIndex(-1), -1);
}

TEST_F(CanvasGameTextTest, SlotsAreLightOnlyOnBackgroundsFiveAndTen) {
  engine::GameObject* background = engine::GameObject::create("Background");
  auto* looks = background->addComponent<shell::CanvasBackground>();
  canvas->canvasBackground = background;
  for (int no : {4, 5, 10, 11}) {
    looks->currentNo = no;
    canvas->SetCompleteText(texts);
    EXPECT_EQ(canvas->GetImages(0)[0]->IsWhite(), no == 5 || no == 10) << no;
  }
}

TEST_F(CanvasGameTextTest, FoundWordButtonFadesInAsTheLettersLand) {
  canvas->SetCompleteText(texts);
  ButtonComplete* button = canvas->buttons[static_cast<std::size_t>(canvas->GetIndex(2))];
  canvas->ShowButton(2, false, 0.25f);
  EXPECT_EQ(button->no, 2);
  scene.run(0.2);
  EXPECT_FALSE(button->anim->getBool("Before"));
  scene.run(0.1);
  EXPECT_TRUE(button->anim->getBool("Before"));
  EXPECT_FALSE(button->anim->getBool("Show"));
  EXPECT_EQ(button->targetAlpha, 0.0f);
  scene.run(0.6);
  EXPECT_TRUE(button->anim->getBool("Show"));
  scene.run(0.5);
  EXPECT_GT(button->group->alpha, 0.95f);

  ButtonComplete* resumed = canvas->buttons[static_cast<std::size_t>(canvas->GetIndex(0))];
  canvas->ShowButton(0, true, 0.0f);
  EXPECT_EQ(resumed->group->alpha, 1.0f);
  EXPECT_FALSE(resumed->anim->getBool("Before"));
  EXPECT_TRUE(resumed->anim->getTrigger("Normal"));
}

// A found word's button stands over its empty slots: the word looks the same whether or not the
// slots lie beneath it. Drawn beneath the button the dark slots would show through; drawn above it
// they would grey the word out between dark squares.
TEST_F(CanvasGameTextTest, AFoundWordCoversItsEmptySlots) {
  canvas->SetCompleteText(texts);
  canvas->Display();
  canvas->ShowButton(3, true, 0.0f);
  scene.run(0.5);
  const std::vector<ImageComplete*> slots = canvas->GetImages(3);
  ASSERT_EQ(slots.size(), 5u);
  // The middle half of each slot, in screen pixels: the button's rounded ends and the slots' own
  // rims stay out of the comparison.
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (ImageComplete* slot : slots) {
    const auto corners = ui::RectTransform::of(slot)->worldCorners();
    const core::Vector2 low = scene.referenceOf(corners[0]);
    const core::Vector2 high = scene.referenceOf(corners[2]);
    const float qx = (high.x - low.x) / 4.0f, qy = (low.y - high.y) / 4.0f;
    boxes.push_back({static_cast<int>(low.x + qx), static_cast<int>(high.y + qy),
                     static_cast<int>(high.x - qx), static_cast<int>(low.y - qy)});
  }
  const auto out = std::filesystem::path(TESSALO_BIN_DIR) / "test-output";
  const auto withSlots = scene.render(out / "found_word.png");
  ASSERT_EQ(withSlots.size(), 1080u * 1920u);
  for (ImageComplete* slot : slots) slot->gameObject()->setActive(false);
  const auto withoutSlots = scene.render(out / "found_word_no_slots.png");

  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "slot " << i);
    int differing = 0, total = 0;
    for (int y = boxes[i].y0; y < boxes[i].y1; ++y) {
      for (int x = boxes[i].x0; x < boxes[i].x1; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * 1080u + static_cast<std::size_t>(x);
        const core::Color a = render::unpackColor(withSlots[at]);
        const core::Color b = render::unpackColor(withoutSlots[at]);
        // The face is all but opaque: a faint trace of the slot may come through.
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.08f) ++differing;
        ++total;
      }
    }
    ASSERT_GT(total, 100);
    EXPECT_EQ(differing, 0) << differing << " of " << total << " pixels show the slot";
  }
}

TEST_F(CanvasGameTextTest, LetterHintFillsTheNextEmptySlot) {
  canvas->SetCompleteText(texts);
  const auto& slots = canvas->GetImages(1);
  int hinted = -1;
  canvas->ShowCompleteWordHint(words, 1, hinted, false);
  EXPECT_EQ(hinted, 1);
  EXPECT_EQ(slots[0]->GetText(), "a");
  EXPECT_FALSE(slots[1]->HasText());
  // The stored hint word wins over the word asked for.
  canvas->ShowCompleteWordHint(words, 3, hinted, false);
  canvas->ShowCompleteWordHint(words, 3, hinted, false);
  EXPECT_EQ(slots[2]->GetText(), "c");
  canvas->ShowCompleteWordHint(words, 3, hinted, false);
  for (ImageComplete* slot : canvas->GetImages(3)) EXPECT_FALSE(slot->HasText());

  // A hinted word from a save that is not a word of this level: the word asked for instead.
  int stale = 17;
  canvas->ShowCompleteWordHint(words, 0, stale, false);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(canvas->GetImages(0)[0]->GetText(), "a");
}

TEST_F(CanvasGameTextTest, SelectionDisplayShowsAndHides) {
  canvas->SetCompleteText(texts);
  auto* select = canvas->imageSelect->getComponent<ImageSelect>();
  canvas->SetSelectText("abc");
  scene.run(0.3);
  EXPECT_EQ(select->text->text(), "abc");
  EXPECT_NEAR(select->group->alpha, 1.0f, 1e-4f);

  canvas->HideSelectText();
  scene.run(0.4);
  canvas->SetSelectText("abcd");  // a new selection before the hide: the hide is cancelled
  scene.run(0.5);
  EXPECT_NEAR(select->group->alpha, 1.0f, 1e-4f);
  canvas->HideSelectText();
  scene.run(0.45);
  EXPECT_NEAR(select->group->alpha, 1.0f, 1e-4f);
  scene.run(0.3);
  EXPECT_NEAR(select->group->alpha, 0.0f, 1e-4f);

  canvas->SetSelectText("ab");
  scene.run(0.3);
  canvas->SetSelectText("");
  scene.run(0.2);
  EXPECT_NEAR(select->group->alpha, 0.0f, 1e-4f);
}

// However many pieces are selected, the letters stay on their pill and clear of its clear button, and
// the pill stays on the screen: four pieces once ran off the pill onto the button.
TEST_F(CanvasGameTextTest, TheSelectionStaysOnItsPillLeftOfTheClearButton) {
  canvas->SetCompleteText(texts);
  auto* select = canvas->imageSelect->getComponent<ImageSelect>();
  auto* pill = ui::RectTransform::of(select);
  auto* clear = ui::RectTransform::of(select->buttonClear.get());
  const auto* screen = ui::RectTransform::of(canvas);
  for (const char* selection : {"AB", "CHEEENCY", "CHEEENCYOUCIMENT", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"}) {
    SCOPED_TRACE(selection);
    canvas->SetSelectText(selection);
    scene.run(0.3);
    if (std::string(selection).size() == 16) {
      scene.render(std::filesystem::path(TESSALO_BIN_DIR) / "test-output" / "selection_four_pieces.png");
    }
    ui::Canvas::updateAllLayouts();
    const auto pillCorners = pill->worldCorners();
    const auto clearCorners = clear->worldCorners();
    const auto screenCorners = screen->worldCorners();
    float inkLeft = 1e9f, inkRight = -1e9f;
    for (int i = 0; i < select->text->characterCount(); ++i) {
      const auto corners = select->text->characterCorners(i);
      ASSERT_TRUE(corners);
      inkLeft = std::min(inkLeft, (*corners)[0].x);
      inkRight = std::max(inkRight, (*corners)[2].x);
    }
    EXPECT_GT(inkLeft, pillCorners[0].x) << "the first letter is on the pill";
    EXPECT_LT(inkRight, clearCorners[0].x) << "the last letter is left of the clear button";
    EXPECT_LE(clearCorners[2].x, pillCorners[2].x + 1e-3f) << "the clear button is on the pill";
    EXPECT_GE(pillCorners[0].x, screenCorners[0].x - 1e-3f);
    EXPECT_LE(pillCorners[2].x, screenCorners[2].x + 1e-3f);
  }
}

class PanelTest : public CanvasGameTextTest {
 protected:
  void SetUp() override {
    CanvasGameTextTest::SetUp();
    services::GameConfig::interad_delay = 0;
    canvas->SetCompleteText(texts);
    canvas->isLevelUp = true;
  }
  ButtonNext* next() const { return canvas->buttonNext->getComponent<ButtonNext>(); }
  std::string textOf(const engine::Handle<engine::GameObject>& o) const {
    return o->getComponent<ui::Text>()->text();
  }
};

TEST_F(PanelTest, SeventhLevelShowsProgressThenANextButton) {
  canvas->ShowNext(7);
  EXPECT_EQ(textOf(canvas->textProgress), "7/10");
  scene.step();
  EXPECT_EQ(liveSlots(), 0);
  EXPECT_TRUE(canvas->isDown);
  scene.run(1.45);
  EXPECT_FALSE(next()->displayFlag);
  scene.run(0.1);
  EXPECT_TRUE(next()->displayFlag);
  EXPECT_FALSE(canvas->GetButtonNextInteractable());
  scene.run(1.0);
  EXPECT_TRUE(canvas->GetButtonNextInteractable());

  canvas->PressButtonNext();
  EXPECT_FALSE(canvas->GetButtonNextInteractable());
  EXPECT_TRUE(canvas->isInvoking("EnterNext"));
  canvas->PressButtonNext();  // a second press (the back key) does nothing more
  scene.run(0.2);
  EXPECT_FALSE(canvas->isInvoking("EnterNext"));
  scene.run(1.0);
  EXPECT_FALSE(canvas->isDown);
}

TEST_F(PanelTest, ALevelEnteredBeforeTheMoveBackUpKeepsItsLayoutInPlace) {
  scene.run(1.5);  // the canvas has started and settled, as in play
  canvas->ShowNext(7);
  scene.run(3.0);
  ASSERT_TRUE(canvas->isDown);
  canvas->PressButtonNext();
  scene.run(0.2);
  // The next level lays out its words while the panel's move back up is still due.
  canvas->SetCompleteText(texts);
  scene.step();
  const auto placed = [this] {
    std::vector<float> ys{ui::RectTransform::of(canvas->textGameTipsText.get())->anchoredPosition().y};
    for (ButtonComplete* button : canvas->buttons) ys.push_back(ui::RectTransform::of(button)->anchoredPosition().y);
    return ys;
  };
  const std::vector<float> before = placed();
  scene.run(1.5);
  EXPECT_EQ(placed(), before);
  EXPECT_FALSE(canvas->isDown);
}

TEST_F(PanelTest, TenthLevelShowsTheChestAndPaysOnce) {
  canvas->ShowNext(10);
  EXPECT_EQ(textOf(canvas->textProgress), "10/10");
  scene.run(3.9);
  EXPECT_FALSE(canvas->buttonCollect->getComponent<ui::Button>()->interactable());
  scene.run(0.15);
  EXPECT_FALSE(next()->displayFlag);  // no Next button on a chest level
  auto* collect = canvas->buttonCollect->getComponent<ui::Button>();
  EXPECT_TRUE(collect->interactable());
  EXPECT_EQ(ui::RectTransform::of(canvas->buttonCollect.get())->anchoredPosition(),
            core::Vector2(0.0f, -124.0f));

  collect->press();
  EXPECT_EQ(canvas->collectGold, 25);
  canvas->FinishReward();  // a video that ends after the collect pays nothing more
  scene.step();
  EXPECT_EQ(canvas->collectGold, 25);
  scene.run(1.05);
  EXPECT_TRUE(canvas->IsLeaving());
  scene.run(0.2);
  // A reward long after the panel was left is dropped as well.
  canvas->FinishReward();
  EXPECT_FALSE(canvas->isFinishReward);
}

TEST_F(PanelTest, VideoRewardPaysFiftyOnTheNextFrame) {
  canvas->ShowNext(20);
  scene.run(4.1);
  canvas->FinishReward();
  EXPECT_TRUE(canvas->isFinishReward);
  scene.step();
  EXPECT_EQ(canvas->collectGold, 50);
  EXPECT_FALSE(canvas->buttonCollect->getComponent<ui::Button>()->interactable());
  scene.run(1.1);
  EXPECT_TRUE(canvas->IsLeaving());
}

// Which of the panel's moments asks for an interstitial, by interad_delay, on a plain level (7) and
// on a chest level (10): the request's own log line says which moment it was.
TEST_F(PanelTest, InterstitialMomentsFollowTheConfiguredDelay) {
  const std::string beforeNext = "<Admob InterDelay> delay ad before next : 1";
  const std::string afterPop = "<Admob InterDelay> delay ad after next : 2";
  const std::string atCollect = "<Admob InterDelay> delay ad before next : 1 2";
  const std::string afterEnter = "<Admob InterDelay> delay ad after next : 4";
  struct Case {
    int delay, level;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{{0, 7, {}},           {1, 7, {beforeNext}}, {2, 7, {afterPop}},
                                {3, 7, {}},           {4, 7, {afterEnter}}, {9, 7, {}},
                                {1, 10, {atCollect}}, {2, 10, {atCollect}}, {4, 10, {afterEnter}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "interad_delay " << c.delay << ", level " << c.level);
    core::LogCapture log;
    services::GameConfig::interad_delay = c.delay;
    canvas->SetCompleteText(texts);
    canvas->ShowNext(c.level);
    scene.run(4.5);
    if (c.level % 10 == 0) {
      canvas->buttonCollect->getComponent<ui::Button>()->press();
      scene.run(1.2);
    } else {
      canvas->PressButtonNext();
      scene.run(0.2);
    }
    std::vector<std::string> heard;
    for (const auto& record : log.records()) {
      if (record.message.rfind("<Admob InterDelay>", 0) == 0) heard.push_back(record.message);
    }
    EXPECT_EQ(heard, c.expected);
    scene.run(1.2);
  }
}

TEST_F(PanelTest, LeavingEarlyCancelsEveryPendingStep) {
  canvas->ShowNext(10);
  scene.run(0.7);
  canvas->PressButtonNext();
  scene.run(5.0);
  EXPECT_FALSE(next()->displayFlag);
  EXPECT_FALSE(canvas->buttonCollect->getComponent<ui::Button>()->interactable());
}

bool overlap(const core::Rect& a, const core::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

core::Rect worldRectOf(const engine::GameObject* o) {
  return ui::RectTransform::of(o)->worldRect();
}

// Levels of three to eight words of up to twelve letters, on a plain level and on a chest level:
// once the panel has opened, its caption, bar, chest and buttons stand clear of the found words and
// of the tips text above them, and inside the screen; so do the word banner's tiles above them, for
// the shortest and the longest word of the shipped languages (the shortest has the tallest tiles).
TEST_F(PanelTest, ThePanelStandsClearOfTheFoundWordsForEveryLevelSize) {
  struct Case {
    std::vector<std::string> words;
    int level;
  };
  const std::string twelve = "abcdefghijkl";
  const std::vector<Case> cases{
      {{"cur", "lion", "puppy"}, 10},
      {{"ab", "cd", "ef"}, 7},
      {{"abc", "abc", "abc", "abc", "abc", "abc", "abc", "abc"}, 7},
      {{twelve, twelve, twelve}, 7},
      {std::vector<std::string>(8, twelve), 10},
      // The most rows of slots a level of the first twenty can take.
      {{"abcdefghi", "abcdefghi", "abcdefghi", "abcdefghi", "abcdefghi"}, 10},
      {{"ab", "abcde", "abcdef", "abcdefgh", "abcdefghij", "abcdefghijk", twelve}, 17},
  };
  const core::Rect screen = worldRectOf(canvas->gameObject());
  // The panel hid itself when the canvas was first enabled; its move back up, a second later, is
  // over before the first win (a level takes longer than that to start).
  scene.run(1.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.words.size() << " words, level " << c.level);
    canvas->SetCompleteText(c.words);
    canvas->ShowNext(c.level);
    scene.run(4.5);
    std::vector<const engine::GameObject*> panel{canvas->textLevelComplete.get(),
                                                 canvas->imageProgress1.get(), canvas->textProgress.get()};
    if (c.level % 10 == 0) {
      panel.push_back(canvas->gameObjectGift.get());
      panel.push_back(canvas->buttonCollect.get());
    } else {
      panel.push_back(canvas->buttonNext.get());
    }
    std::vector<core::Rect> above{worldRectOf(canvas->textGameTipsText.get())};
    for (const ButtonComplete* button : canvas->buttons) above.push_back(worldRectOf(button->gameObject()));
    for (const engine::GameObject* part : panel) {
      SCOPED_TRACE(part->name());
      const core::Rect r = worldRectOf(part);
      for (const core::Rect& word : above) EXPECT_FALSE(overlap(r, word));
      EXPECT_GE(r.yMin(), screen.yMin());
      EXPECT_LE(r.xMax(), screen.xMax());
    }
    shell::ImageLanguageAnimationNew* banner = shell::ImageLanguageAnimationNew::Instance;
    ASSERT_NE(banner, nullptr);
    for (const char* word : {"SUPER", "GEWELDIG"}) {
      SCOPED_TRACE(word);
      banner->SetWord(word);
      ASSERT_FALSE(banner->allBlocks.empty());
      for (const auto& tile : banner->allBlocks) {
        const core::Rect r = worldRectOf(tile.get());
        for (const core::Rect& found : above) EXPECT_FALSE(overlap(r, found));
        EXPECT_GE(r.xMin(), screen.xMin());
        EXPECT_LE(r.xMax(), screen.xMax());
        EXPECT_LE(r.yMax(), screen.yMax());
      }
    }
    canvas->PressButtonNext();
    scene.run(1.5);
  }
}

// Every level size of both slot-size rules leaves the whole panel on the screen below the words.
TEST_F(PanelTest, EveryLevelSizeLeavesThePanelOnTheScreen) {
  const auto* caption = ui::RectTransform::of(canvas->textLevelComplete.get());
  const float captionTop = caption->anchoredPosition().y + caption->sizeDelta().y * 0.5f;
  float lowest = 0.0f;
  for (const auto& part : {canvas->gameObjectGift, canvas->buttonNext, canvas->buttonCollect}) {
    const auto* r = ui::RectTransform::of(part.get());
    lowest = std::min(lowest, r->anchoredPosition().y - r->sizeDelta().y * 0.5f);
  }
  const float panelHeight = captionTop - lowest;
  const float screenHeight = ui::RectTransform::of(canvas->gameObject())->rect().height;
  float deepest = 0.0f;
  for (int level : {0, 25}) {
    for (int n = 3; n <= 8; ++n) {
      // Word lengths in the order the level's words are sorted, shorter first.
      std::vector<int> lengths(static_cast<std::size_t>(n), 2);
      std::function<void(std::size_t, int)> each = [&](std::size_t i, int from) {
        if (i == lengths.size()) {
          std::vector<std::string> list;
          for (int l : lengths) list.push_back(std::string(static_cast<std::size_t>(l), 'a'));
          const SlotLayout layout = SlotLayout::Compute(list, level);
          float bottom = 0.0f;
          for (const auto& w : layout.words) bottom = std::min(bottom, w.buttonPosition.y - layout.P * 0.5f);
          deepest = std::min(deepest, bottom - canvas->moveOffset - LevelCompletePlace::kGap - panelHeight);
          return;
        }
        for (int l = from; l <= 12; ++l) {
          lengths[i] = l;
          each(i + 1, l);
        }
      };
      each(0, 2);
    }
  }
  EXPECT_GT(deepest, -screenHeight);
}

}  // namespace
}  // namespace tessalo::puzzle
