// What a player sees of the booster row in the scene "Game" as built: the price of a booster without
// free uses, and badges that keep their whole count; texts judged by the scripts' visibility rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/preference_store.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"
#include "puzzle/game/booster_button.hpp"
#include "puzzle/game/control_game.hpp"
#include "services/config/game_config.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell::scenes {
namespace {

using testing::DialogWorld;

void expectShown(const std::string& text) {
  const auto search = ui::searchShownText(text);
  EXPECT_TRUE(search.found.has_value()) << search.why;
}

TEST(BoosterRowView, ABoosterWithoutFreeUsesShowsItsPriceAndACountFromAHundredReads99Plus) {
  DialogWorld world;
  services::GameConfig::shuffle_coins = 5;
  // A returning player's counts (no first-install gift).
  storage::PreferenceStore::current().setInt("firstlevel0", 1);
  storage::PreferenceStore::current().setInt("reset", 0);
  storage::PreferenceStore::current().setInt("hint", 150);
  storage::PreferenceStore::current().setInt("magnifier", 7);
  ASSERT_TRUE(storage::PreferenceStore::current().flush());
  ASSERT_NE(world.startInPlay(), nullptr);
  puzzle::ControlGame* game = puzzle::ControlGame::Instance;
  ASSERT_NE(game, nullptr);
  world.picture("booster_prices.png");

  auto* reset = game->buttonReset->getComponent<puzzle::ButtonReset>();
  auto* hint = game->buttonHint->getComponent<puzzle::ButtonHint>();
  auto* magnifier = game->buttonMagnifier->getComponent<puzzle::ButtonMagnifier>();
  ASSERT_TRUE(reset && hint && magnifier);

  // The shuffle's price and coin, and no badge.
  ASSERT_TRUE(reset->textPrice);
  EXPECT_EQ(reset->textPrice->text(), "5");
  const ui::TextSight price = ui::sightOf(*reset->textPrice);
  EXPECT_TRUE(price.seen()) << price.why;
  ASSERT_TRUE(reset->imageCoin);
  EXPECT_EQ(reset->imageCoin->alpha(), 1.0f);
  EXPECT_TRUE(reset->imageCoin->gameObject()->activeInHierarchy());
  EXPECT_FALSE(ui::sightOf(*reset->textCount).seen());
  // The boosters with free uses show no price.
  for (const puzzle::BoosterButton* b :
       {static_cast<puzzle::BoosterButton*>(hint), static_cast<puzzle::BoosterButton*>(magnifier)}) {
    ASSERT_TRUE(b->textPrice);
    EXPECT_FALSE(ui::sightOf(*b->textPrice).seen());
    EXPECT_EQ(b->imageCoin->alpha(), 0.0f);
  }

  // 150 letter hints: the whole "99+" on its badge.
  EXPECT_EQ(hint->textCount->text(), "99+");
  const ui::TextSight badge = ui::sightOf(*hint->textCount);
  EXPECT_TRUE(badge.seen()) << badge.why;
  expectShown("99+");
  expectShown("7");
}

}  // namespace
}  // namespace tessalo::shell::scenes
