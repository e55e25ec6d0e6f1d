// The booster buttons on the game scene's own buttons: the price at creation, the free-use badge,
// and the badge following the free uses as the level starts and the booster is used.
#include "puzzle/game/booster_button.hpp"

#include <gtest/gtest.h>

#include "platform/engine/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/config/game_config.hpp"
#include "tests/puzzle/game/game_world.hpp"

namespace tessalo::puzzle {
namespace {

using testing::GameWorld;

// Gives the scene's shuffle button its component, with a price text beside the badge.
ButtonReset* equip(engine::GameObject* root) {
  engine::GameObject* price = engine::GameObject::create<ui::RectTransform>("TextPrice", root);
  ButtonReset* button = nullptr;
  {
    engine::CreationBatch batch;
    button = root->addComponent<ButtonReset>();
    button->textPrice = price->addComponent<ui::Text>();
    button->imageBadge = root->findChild("Badge")->getComponent<ui::Image>();
    button->textCount = root->findChild("Badge/TextCount")->getComponent<ui::Text>();
  }
  return button;
}

TEST(BoosterButtonTest, BadgeShowsFreeUsesAndThePriceShowsWithoutThem) {
  GameWorld world({testing::level({{"CA", "T"}, {"HO", "ME"}})});
  services::GameConfig::shuffle_coins = 5;
  ButtonReset* button = equip(world.game->buttonReset.get());
  EXPECT_EQ(button->textPrice->text(), "5");

  struct Case {
    int n;
    const char* badge;  // "" when the price shows instead
  };
  for (const Case c : {Case{100, "99+"}, Case{99, "99"}, Case{7, "7"}, Case{0, ""}}) {
    button->SetCount(c.n);
    const bool free = *c.badge != '\0';
    EXPECT_EQ(button->textPrice->alpha(), free ? 0.0f : 1.0f) << c.n;
    EXPECT_EQ(button->imageBadge->alpha(), free ? 1.0f : 0.0f) << c.n;
    EXPECT_EQ(button->textCount->alpha(), free ? 1.0f : 0.0f) << c.n;
    if (free) {
      EXPECT_EQ(button->textCount->text(), c.badge) << c.n;
    }
  }

  world.main->SetResetCount(3);
  world.startLevel(0);
  EXPECT_EQ(button->textCount->text(), "3");
  world.settle();
  world.game->buttonReset->getComponent<ui::Button>()->onClick();  // the scene's button is wired
  EXPECT_EQ(button->textCount->text(), "2");
}

}  // namespace
}  // namespace tessalo::puzzle
