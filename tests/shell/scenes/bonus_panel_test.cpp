// What a player sees of the bonus-word list in the scene "Game" as built: texts judged by the
// visibility rule of the scripts, and pictures written under test-output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "puzzle/bonus/canvas_word.hpp"
#include "puzzle/game/control_game.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell::scenes {
namespace {

using testing::DialogWorld;
using testing::kFrame;

void expectShown(const std::string& text) {
  const auto search = ui::searchShownText(text);
  EXPECT_TRUE(search.found.has_value()) << search.why;
}

// A tap where a player would put the finger: on the visible text's element, through the input state.
void tapText(DialogWorld& world, const std::string& text) {
  const auto search = ui::searchTapTarget(text);
  ASSERT_TRUE(search.found.has_value()) << search.why;
  input::Input::instance().pressReference(search.found->referenceCentre);
  world.run(kFrame);
  input::Input::instance().releaseReference(search.found->referenceCentre);
  world.run(kFrame);
}

TEST(BonusPanelView, TheBonusWordListGrowsIntoViewWithItsWordsAndOpensTheirMeaning) {
  DialogWorld world;
  ASSERT_NE(world.startInPlay(), nullptr);
  puzzle::ControlGame* game = puzzle::ControlGame::Instance;
  ASSERT_NE(game, nullptr);
  const std::vector<std::string> words = {"NOTE", "TONE", "ONE", "TEN", "NET"};
  game->listBonusWords = words;

  game->buttonBonusWord->getComponent<ui::Button>()->press();
  world.run(1.0);
  world.picture("bonus_word_list.png");
  for (const std::string& word : words) expectShown(word);
  expectShown("Bonus words");
  expectShown(std::to_string(game->bonusGold));
  // At full size, not at the canvas's world scale.
  EXPECT_NEAR(ui::RectTransform::of(puzzle::CanvasBonusWord::Instance->rectBox.get())->localScale().x, 1.0f,
              0.01f);

  tapText(world, "TONE");
  world.run(1.0);
  world.picture("bonus_word_meaning.png");
  puzzle::CanvasWord* dialog = puzzle::CanvasWord::Instance;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->textWord->text(), "TONE");
  const ui::TextSight sight = ui::sightOf(*dialog->textWord);
  EXPECT_TRUE(sight.seen()) << sight.why;

  // Back from the meaning to the list, then the list closed: its words are gone from view.
  world.main->CanvasBack();
  world.run(1.0);
  expectShown("NET");
  puzzle::CanvasBonusWord::Instance->buttonClose->press();
  world.run(1.0);
  for (const std::string& word : words) EXPECT_FALSE(ui::isTextShown(word)) << word;
}

}  // namespace
}  // namespace tessalo::shell::scenes
