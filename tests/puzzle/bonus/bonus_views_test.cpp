// The bonus-word views on a hand clock: the panel's list, the button's fill and animations, and the
// word-meaning dialog with and without a meanings document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/bonus/bonus_templates.hpp"
#include "puzzle/bonus/button_bonus_word.hpp"
#include "puzzle/bonus/button_text_word.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "puzzle/bonus/canvas_word.hpp"
#include "puzzle/bonus/word_meanings.hpp"
#include "puzzle/canvases/canvas_templates.hpp"
#include "shell/localization/language_code.hpp"

namespace tessalo::puzzle {
namespace {

// Each test gets its own engine and a fresh 1080 by 1920 root. The views and the meanings are
// reached through statics that outlive a test, so the constructor resets them before anything is
// built, and the destructor drops the meanings and the language override for whatever runs next.
class BonusViewsTest : public ::testing::Test {
 protected:
  BonusViewsTest() {
    CanvasBonusWord::Instance = nullptr;
    ButtonBonusWord::Instance = nullptr;
    CanvasWord::Instance = nullptr;
    WordMeanings::Clear();
    shell::LanguageCode::setOverride("us");
    tween::attach(engine);
    root = engine::GameObject::create<ui::RectTransform>("Canvas");
    ui::RectTransform::of(root)->setSizeDelta({1080.0f, 1920.0f});
  }
  ~BonusViewsTest() override {
    WordMeanings::Clear();
    shell::LanguageCode::setOverride(std::nullopt);
  }

  // Reads the labels from the objects under the word list rather than from ListedWords, so a test
  // can compare the panel's own record with what its items really say.
  std::vector<std::string> itemTexts(const CanvasBonusWord& panel) const {
    std::vector<std::string> out;
    for (const ui::Text* text : panel.rectWordList->gameObject()->getComponentsInChildren<ui::Text>(true))
      out.push_back(text->text());
    return out;
  }

  engine::Engine engine;
  engine::GameObject* root = nullptr;
};

TEST_F(BonusViewsTest, ThePanelListsTheLevelsBonusWordsInOrderAndClearsThemAfterClosing) {
  CanvasBonusWord* panel = BonusTemplates::BuildPanel(root);
  EXPECT_EQ(CanvasBonusWord::Instance, panel);
  // The 34 is a margin of 17 on each side: a panel 1080 wide has a box 1046 wide.
  EXPECT_FLOAT_EQ(panel->rectBox->sizeDelta().x, ui::RectTransform::of(panel)->rect().width - 34.0f);
  EXPECT_FLOAT_EQ(panel->rectBox->sizeDelta().y, 850.0f);

  panel->Open({"RAT", "MOTH", "THORN"});
  EXPECT_EQ(panel->ListedWords(), (std::vector<std::string>{"RAT", "MOTH", "THORN"}));
  EXPECT_EQ(itemTexts(*panel), (std::vector<std::string>{"RAT", "MOTH", "THORN"}));
  EXPECT_EQ(panel->canvas->sortingOrder(), 200);

  // Opened again, the list is built anew: no word twice.
  panel->Open({"RAT", "MOTH", "THORN", "NOTE"});
  // One frame passes before the labels are read, so that items of the first list still waiting to
  // be removed are not counted beside the new ones.
  engine.step(1.0 / 60.0);
  EXPECT_EQ(itemTexts(*panel), (std::vector<std::string>{"RAT", "MOTH", "THORN", "NOTE"}));

  panel->Hide();
  // Hide does not empty the list at once. At 60 frames a second the words are still there after 11
  // frames (0.183 s) and gone after 13 (0.217 s), which puts the clearing near 0.2 s.
  engine.runFrames(11);
  EXPECT_EQ(panel->ListedWords().size(), 4u);
  engine.runFrames(2);
  EXPECT_TRUE(panel->ListedWords().empty());
  EXPECT_TRUE(itemTexts(*panel).empty());
}

TEST_F(BonusViewsTest, TheBoxIsCentredAcrossThePanelOnNarrowAndWideScreens) {
  for (const float width : {1080.0f, 1440.0f}) {
    ui::RectTransform::of(root)->setSizeDelta({width, 1920.0f});
    CanvasBonusWord* panel = BonusTemplates::BuildPanel(root);
    // Corner 0 lies on the left and corner 2 on the right, so the two gaps of 17 prove the
    // centring, which the width check of the test above cannot do.
    const auto box = panel->rectBox->worldCorners();
    const auto whole = ui::RectTransform::of(panel)->worldCorners();
    EXPECT_NEAR(box[0].x - whole[0].x, 17.0f, 0.01f) << width;
    EXPECT_NEAR(whole[2].x - box[2].x, 17.0f, 0.01f) << width;
    // The next width needs a panel of its own. The old one is destroyed and given a frame to go,
    // so two panels never share the root.
    engine::GameObject::destroy(panel->gameObject());
    engine.step(1.0 / 60.0);
  }
}

TEST_F(BonusViewsTest, OpeningRightAfterAClosingKeepsTheNewList) {
  CanvasBonusWord* panel = BonusTemplates::BuildPanel(root);
  panel->Open({"RAT"});
  panel->Hide();
  // Three frames fall well inside the delay between Hide and the clearing. The 30 frames after the
  // second Open run past it, so a clearing left over from the first closing would wipe RAT and
  // HORN.
  engine.runFrames(3);
  panel->Open({"RAT", "HORN"});
  engine.runFrames(30);
  EXPECT_EQ(panel->ListedWords(), (std::vector<std::string>{"RAT", "HORN"}));
}

TEST_F(BonusViewsTest, AWordOfTheListOpensItsMeaningAndTheCloseButtonHidesThePanel) {
  // The panel is never handed this dialog, so a pressed word has to find it by itself. Only
  // textWord is set here; the meaning label stays unassigned.
  engine::GameObject* dialogObject = engine::GameObject::create<ui::RectTransform>("CanvasWord", root);
  auto* dialog = dialogObject->addComponent<CanvasWord>();
  dialog->textWord =
      engine::GameObject::create<ui::RectTransform>("TextWord", dialogObject)->addComponent<ui::Text>();
  CanvasBonusWord* panel = BonusTemplates::BuildPanel(root);
  panel->Open({"MOTH", "HORN"});
  // Items stand in the order of the words given to Open, so index 1 is HORN.
  panel->items[1]->button->press();
  EXPECT_EQ(dialog->textWord->text(), "HORN");

  panel->buttonClose->press();
  engine.runFrames(13);
  EXPECT_TRUE(panel->ListedWords().empty());
  // The panel is filled again because the bonus button inside it is a second way to close, and it
  // must empty the list after the same delay as the close button.
  panel->Open({"MOTH"});
  panel->buttonBonusWord2->button->press();
  engine.runFrames(13);
  EXPECT_TRUE(panel->ListedWords().empty());
}

TEST_F(BonusViewsTest, TheButtonsFillIsSetAtOnceOrEasedAndItsPingPongWaitsForThePayout) {
  engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("ButtonBonusWord", root);
  o->addComponent<ui::CanvasGroup>();
  auto* clips = o->addComponent<ui::Animation>();
  clips->addClip("PingPong", 0.5f);
  clips->addClip("Bonus", 1.0f);
  auto* button = o->addComponent<ui::Button>();
  engine::GameObject* fill = engine::GameObject::create<ui::RectTransform>("Fill", o);
  auto* image = fill->addComponent<ui::Image>();
  // Added after the canvas group, the clips and the button. The test assigns only the fill image
  // and the clips, so the component must find the button on its own object for Disappear and
  // Display to switch it.
  auto* bonus = o->addComponent<ButtonBonusWord>();
  bonus->imageProgress = image;
  bonus->animation = clips;
  EXPECT_EQ(ButtonBonusWord::Instance, bonus);

  // SetAmount jumps: 3 of 5 is 0.6 and stays there through ten frames. SetTarget eases: towards 4
  // of 5 the fill lies strictly between 0.6 and 0.8 after one frame and is within 0.001 of 0.8
  // about a second later.
  bonus->SetAmount(3, 5);
  engine.runFrames(10);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
  bonus->SetTarget(4, 5);
  engine.runFrames(1);
  EXPECT_GT(image->fillAmount(), 0.6f);
  EXPECT_LT(image->fillAmount(), 0.8f);
  engine.runFrames(60);
  EXPECT_NEAR(image->fillAmount(), 0.8f, 1e-3f);
  // A need of zero has no ratio, and the fill must come out as an empty bar instead of the result
  // of dividing by zero.
  bonus->SetAmount(0, 0);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

  bonus->Disappear();
  EXPECT_FALSE(button->interactable());
  bonus->Display();
  EXPECT_TRUE(button->interactable());

  // While the one-second Bonus clip plays, a request for PingPong is turned down. 73 frames are
  // about 1.2 s, enough to outlast the clip, and then the same call starts PingPong.
  bonus->PlayAnimationBonus();
  bonus->PlayAnimation();
  EXPECT_FALSE(clips->isPlaying("PingPong"));
  engine.runFrames(73);
  bonus->PlayAnimation();
  EXPECT_TRUE(clips->isPlaying("PingPong"));
}

// The booster row's bonus button, made as the game scene makes it (the component added to the
// template without wiring): its badge and its star follow the bar through a level start, bonus
// words, the full bar and the empty bar after the payout.
TEST_F(BonusViewsTest, TheBoosterRowsBonusButtonReadsTheBarsWordsFoundOverWordsNeeded) {
  const GameCanvasObjects row = CanvasTemplates::BuildCanvasGame(root);
  ASSERT_NE(row.buttonBonusWord, nullptr);
  auto* bonus = row.buttonBonusWord->addComponent<ButtonBonusWord>();
  ASSERT_TRUE(bonus->textCount);
  ASSERT_TRUE(bonus->imageProgress);
  EXPECT_EQ(bonus->textCount->text(), "");

  struct Step {
    int count, need;
    bool atOnce;
    const char* badge;
  };
  // Saved files read at a start, two bonus words, the fifth filling the bar, then the emptied bar.
  const Step steps[] = {{3, 5, true, "3/5"},   {4, 5, false, "4/5"},   {5, 5, false, "5/5"},
                        {0, 10, true, "0/10"}, {1, 10, false, "1/10"}, {12, 20, true, "12/20"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.badge);
    step.atOnce ? bonus->SetAmount(step.count, step.need) : bonus->SetTarget(step.count, step.need);
    // The badge is read before any frame runs: its text changes at once even where the fill is
    // eased. The fill itself gets 60 frames to arrive.
    EXPECT_EQ(bonus->textCount->text(), step.badge);
    engine.runFrames(60);
    EXPECT_NEAR(bonus->imageProgress->fillAmount(), BonusFill(step.count, step.need), 1e-3f);
  }
}

TEST(CanvasWordTest, TheWordShowsItsFirstLettersAndAQuestionMarkForEachHiddenOne) {
  struct Case {
    const char* word;
    int shown;
    const char* text;
  };
  // A count beyond the word's length shows the whole word, and an empty word stays empty. The
  // Cyrillic case proves that letters are counted, not bytes: each of its letters takes two bytes
  // in UTF-8, so a byte count would split the first one and add too many question marks.
  const Case cases[] = {
      {"THORN", 0, "?????"}, {"THORN", 2, "TH???"}, {"THORN", 5, "THORN"},
      {"THORN", 9, "THORN"}, {"ЛЕС", 1, "Л??"},     {"", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanvasWord::MaskedWord(c.word, c.shown), c.text) << c.word << " " << c.shown;
}

TEST_F(BonusViewsTest, WithoutAMeaningsDocumentTheDialogShowsTheWordAndOneEmptyLine) {
  engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("CanvasWord", root);
  engine::GameObject* word = engine::GameObject::create<ui::RectTransform>("TextWord", o);
  engine::GameObject* mean = engine::GameObject::create<ui::RectTransform>("TextMean", o);
  auto* dialog = o->addComponent<CanvasWord>();
  dialog->textWord = word->addComponent<ui::Text>();
  dialog->textMean = mean->addComponent<ui::Text>();

  // With nothing loaded the word comes back in the casing it was asked with, along with one empty
  // meaning, so a caller that reads the first meaning still finds one.
  const WordMean none = WordMeanings::GetWordMean("Thorn");
  EXPECT_EQ(none.word, "Thorn");
  EXPECT_EQ(none.means, std::vector<std::string>{""});
  // No in-game controller: a bonus word shows all its letters.
  CanvasWord::Prepare("THORN");
  EXPECT_EQ(dialog->textWord->text(), "THORN");
  EXPECT_EQ(dialog->textMean->text(), "\n\n\n");
  EXPECT_EQ(dialog->textMean->transform()->localPosition(), core::Vector3(0.0f, -100.0f, 0.0f));
}

TEST_F(BonusViewsTest, AMeaningsDocumentListsNamedGroupsFirstMostMeaningsFirst) {
  ASSERT_TRUE(WordMeanings::LoadMeansAsync(R"([
    {"Word": "thorn", "PartOfSpeechMeanings": [
      {"MeaningList": ["a letter"]},
      {"PartOfSpeech": "n", "MeaningList": ["a <strong>sharp</strong> point"]},
      {"PartOfSpeech": "v", "MeaningList": ["to prick", "to annoy"]},
      {"PartOfSpeech": "", "MeaningList": ["a bother"]}]},
    {"Word": "moth", "PartOfSpeechMeanings": [{"PartOfSpeech": "n", "MeaningList": ["an insect"]}]}
  ])"));
  // Groups with a part of speech come first, the larger before the smaller: v has two meanings, n
  // has one. The group with an empty part of speech follows, then the one lacking the field,
  // though it stands first in the document. Numbering runs on across groups, and strong tags
  // become b tags.
  const WordMean mean = WordMeanings::GetWordMean("THORN");
  EXPECT_EQ(mean.word, "thorn");
  EXPECT_EQ(mean.means, (std::vector<std::string>{"1.(v)to prick", "2.(v)to annoy",
                                                  "3.(n)a <b>sharp</b> point", "4.a bother", "5.a letter"}));
  // Once a document is loaded, a word it lacks has no meanings at all, unlike the single empty one
  // given when there is no document.
  EXPECT_TRUE(WordMeanings::GetWordMean("rat").means.empty());

  // The top level must be a list, so this object is refused. The failed load also drops the
  // earlier document: thorn falls back to the answer given when nothing is loaded.
  EXPECT_FALSE(WordMeanings::LoadMeansAsync("{\"Word\": 3}"));
  EXPECT_EQ(WordMeanings::GetWordMean("thorn").means, std::vector<std::string>{""});
}

// A Turkish or Azerbaijani player plays the English words: "LIGHT" is looked up as "light", not with
// the dotless i of Turkish casing.
TEST_F(BonusViewsTest, AMeaningIsLookedUpByTheCasingOfTheWordsLanguage) {
  ASSERT_TRUE(WordMeanings::LoadMeansAsync(R"([
    {"Word": "light", "PartOfSpeechMeanings": [{"PartOfSpeech": "n", "MeaningList": ["what the sun gives"]}]}
  ])"));
  for (const char* language : {"us", "tr", "az"}) {
    // The document is loaded once and only the language changes, so each lookup has to choose its
    // casing when it is called.
    shell::LanguageCode::setOverride(std::string(language));
    const WordMean mean = WordMeanings::GetWordMean("LIGHT");
    EXPECT_EQ(mean.word, "light") << language;
    EXPECT_EQ(mean.means, std::vector<std::string>{"1.(n)what the sun gives"}) << language;
  }
  shell::LanguageCode::setOverride(std::nullopt);
  EXPECT_FALSE(WordMeanings::LoadMeansAsync("{\"Word\": 3}"));
}

}  // namespace
}  // namespace tessalo::puzzle
