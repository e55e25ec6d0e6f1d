// The level-complete chest: its clips, and one payout per opening however many asks arrive.
#include "shell/gift/game_object_gift.hpp"

#include <gtest/gtest.h>

#include "platform/engine/game_object.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "tests/shell/coins/coin_world.hpp"

namespace tessalo::shell {
namespace {

using testing::CoinWorld;

GameObjectGift* makeChest() {
  engine::GameObject* o = engine::GameObject::create("GameObjectGift");
  auto* clips = o->addComponent<ui::Animation>();
  for (const char* clip : {"GiftInit", "Gift", "Bonus2"}) clips->addClip(clip, 0.5f);
  return o->addComponent<GameObjectGift>();
}

TEST(GameObjectGiftTest, PaysOnceWhenTheCollectTapAndALateVideoRewardBothArrive) {
  CoinWorld coins;
  GameObjectGift* chest = makeChest();
  chest->PlayInit();
  EXPECT_TRUE(chest->Pay(25));   // the collect tap
  EXPECT_FALSE(chest->Pay(50));  // the video's reward, reported after the tap
  EXPECT_FALSE(chest->Pay(25));  // a second tap
  coins.run(2.5);
  EXPECT_EQ(coins.credited(), 25);

  // The next level's chest opens again and may pay again.
  chest->PlayInit();
  EXPECT_TRUE(chest->Pay(50));
  coins.run(2.5);
  EXPECT_EQ(coins.credited(), 75);
}

TEST(GameObjectGiftTest, EachPlayRestartsItsClip) {
  CoinWorld coins;
  GameObjectGift* chest = makeChest();
  ASSERT_TRUE(chest->giftAnimation);
  chest->PlayInit();
  EXPECT_TRUE(chest->giftAnimation->isPlaying("GiftInit"));
  chest->Play();
  EXPECT_TRUE(chest->giftAnimation->isPlaying("Gift"));
  chest->PlayBonus();
  EXPECT_TRUE(chest->giftAnimation->isPlaying("Bonus2"));
  EXPECT_FALSE(chest->giftAnimation->isPlaying("Gift"));
}

}  // namespace
}  // namespace tessalo::shell
