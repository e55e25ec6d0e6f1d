// The older single-coin flight on a hand clock: it credits just before it lands, fades and goes, and
// credits once when the app pauses first.
#include "shell/coins/image_gold.hpp"

#include <gtest/gtest.h>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/shell/coins/coin_world.hpp"

namespace tessalo::shell {
namespace {

using testing::CoinWorld;

ImageGold* makeCoin(int gold) {
  engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("ImageGold");
  o->addComponent<ui::Image>();
  o->addComponent<ui::CanvasGroup>();
  auto* coin = o->addComponent<ImageGold>();
  coin->targetPosition = {2.0f, 3.0f, 0.0f};
  coin->gold = gold;
  return coin;
}

TEST(ImageGoldTest, CreditsATenthOfASecondBeforeItLandsThenFadesAndGoes) {
  CoinWorld coins;
  ImageGold* coin = makeCoin(5);
  engine::Handle<ImageGold> alive(coin);
  coin->Move(1);  // starts after 0.1 s, flies 0.66 s, credits at 0.66 s, goes 0.2 s later
  EXPECT_EQ(coin->getComponent<ui::Image>()->alpha(), 0.0f);
  coins.frames(38);
  EXPECT_EQ(coins.credited(), 0);
  EXPECT_TRUE(coin->canMove);
  coins.frames(3);
  EXPECT_EQ(coins.credited(), 5);
  EXPECT_TRUE(coin->canHide);
  coins.frames(9);
  EXPECT_TRUE(alive.alive());
  EXPECT_LT(coin->group->alpha, 1.0f);
  coins.frames(4);
  EXPECT_FALSE(alive.alive());
  EXPECT_EQ(coins.credited(), 5);
}

TEST(ImageGoldTest, ACoinOnItsWayWhenTheAppPausesIsCreditedOnce) {
  CoinWorld coins;
  ImageGold* coin = makeCoin(8);
  coin->Move(3);
  coins.frames(10);
  coins.world.engine.setPaused(true);
  EXPECT_EQ(coins.credited(), 8);
  coins.world.engine.setPaused(false);
  coins.run(1.5);
  EXPECT_EQ(coins.credited(), 8);
}

}  // namespace
}  // namespace tessalo::shell
