// The flying coin and the coin burst on a hand clock: credits per coin, when they land, coins in the
// air when the app pauses or quits, and the burst's life.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/coins/gold_coin.hpp"
#include "tests/shell/coins/coin_world.hpp"

namespace tessalo::shell {
namespace {

using core::Vector3;
using testing::CoinWorld;

GoldCoin* takeCoin() {
  static engine::Handle<GoldCoin> origin;
  if (!origin) {
    engine::GameObject* o = engine::Templates::instantiate(GoldCoin::kTemplatePath);
    o->setActive(false);
    origin = o->getComponent<GoldCoin>();
  }
  return common::GameObjectPoolManager::Instance().GetRecycleableObject<GoldCoin>(origin.get());
}

TEST(CoinSpawnerTest, ABurstOfTwentyThreeCreditsFiveCoinsOfFourAsTheyLand) {
  CoinWorld coins;
  // A rise of 890 canvas units: each coin flies for 0.5 s.
  CoinSpawner* burst = CoinSpawner::Create({0.0f, 0.0f, 0.0f});
  ASSERT_NE(burst, nullptr);
  engine::Handle<CoinSpawner> alive(burst);
  burst->SetTarget({0.0f, CoinWorld::canvasUnits(890.0f), 0.0f}).SetGold(23).Play();
  EXPECT_FLOAT_EQ(burst->duration, 0.5f);
  EXPECT_EQ((*burst->points)[1], Vector3(0.0f, CoinWorld::canvasUnits(890.0f), 0.0f));

  // Coins leave at 0.1 s and then every 0.1 s (frames 6, 12, ...) and land 30 frames later.
  coins.frames(35);
  EXPECT_EQ(coins.credited(), 0);
  coins.frames(1);
  EXPECT_EQ(coins.credited(), 4);
  coins.frames(5);
  EXPECT_EQ(coins.credited(), 4);
  coins.frames(1);
  EXPECT_EQ(coins.credited(), 8);
  coins.frames(18);
  // 23 / 5 rounds down: five coins of 4, 20 in all.
  EXPECT_EQ(coins.credited(), 20);
  // Gone at 0.5 + 0.5 + 1 s (frame 120); its five coins are back in the pool by then.
  coins.frames(59);
  EXPECT_TRUE(alive.alive());
  coins.frames(1);
  EXPECT_FALSE(alive.alive());
  EXPECT_EQ(common::GameObjectPoolManager::Instance().QueuedCount("GoldCoin"), 5u);
  EXPECT_EQ(coins.credited(), 20);
}

TEST(CoinSpawnerTest, WithoutATargetTheCoinsFlyToTheCoinIconAsItIsAtPlay) {
  CoinWorld coins;
  engine::GameObject* icon = engine::GameObject::create("ImageGold");
  icon->transform()->setPosition({1.0f, CoinWorld::canvasUnits(445.0f), 0.0f});
  CoinSpawner::coinIcon = icon;
  CoinSpawner* burst = CoinSpawner::Create({-1.0f, 0.0f, 0.0f});
  burst->SetGold(10).Play();
  icon->transform()->setPosition({5.0f, 5.0f, 0.0f});
  EXPECT_EQ((*burst->points)[2], Vector3(1.0f, CoinWorld::canvasUnits(445.0f), 0.0f));
  EXPECT_EQ((*burst->points)[1], Vector3(-1.0f, CoinWorld::canvasUnits(445.0f), 0.0f));
  EXPECT_FLOAT_EQ(burst->duration, 0.25f);
  coins.run(1.0);
  EXPECT_EQ(coins.credited(), 10);
  CoinSpawner::coinIcon.reset();
}

TEST(CoinSpawnerTest, ABurstAtTheTargetsHeightLandsAtOnceAndNoCoinsMeansNoCredit) {
  CoinWorld coins;
  CoinSpawner* level = CoinSpawner::Create({0.0f, 0.0f, 0.0f});
  level->SetTarget({2.0f, 0.0f, 0.0f}).SetGold(5).Play();
  EXPECT_EQ(level->duration, 0.0f);
  coins.run(0.14);
  EXPECT_EQ(coins.credited(), 1);
  for (GoldCoin* coin : engine::GameObject::findObjectsOfType<GoldCoin>()) {
    const Vector3 at = coin->transform()->position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
  }

  CoinSpawner* none = CoinSpawner::Create({0.0f, 0.0f, 0.0f});
  engine::Handle<CoinSpawner> alive(none);
  none->SetCount(0).SetTarget({0.0f, 0.0f, 0.0f}).SetGold(50).Play();
  coins.run(1.05);
  EXPECT_TRUE(alive.alive());
  coins.run(0.1);
  EXPECT_FALSE(alive.alive());
  EXPECT_EQ(coins.credited(), 5);
}

TEST(GoldCoinTest, TakenFromThePoolItIsReadyToFly) {
  CoinWorld coins;
  GoldCoin* coin = takeCoin();
  ASSERT_NE(coin, nullptr);
  coin->imageCoin->setAlpha(0.0f);
  coin->imageLight->transform()->setLocalScale({1.5f, 1.5f, 1.5f});
  common::GameObjectPoolManager::Instance().RecycleObject(coin);
  EXPECT_EQ(coin->transform()->position(), GoldCoin::kParkPosition);
  EXPECT_EQ(coin->canvasGroup->alpha, 0.0f);
  EXPECT_TRUE(coin->gameObject()->activeSelf());  // a pooled coin stays active, out of sight

  EXPECT_EQ(takeCoin(), coin);
  EXPECT_EQ(coin->transform()->position(), Vector3::zero());
  EXPECT_EQ(coin->imageCoin->color(), core::Color::white());
  EXPECT_EQ(coin->imageLight->transform()->localScale(), Vector3::one());
}

TEST(GoldCoinTest, ItsImageFadesBeforeItLandsAndItIsBackInThePoolHalfASecondAfter) {
  CoinWorld coins;
  GoldCoin* coin = takeCoin();
  coin->Play({Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}, Vector3{1.0f, 1.0f, 0.0f}}, 1.0f, 3);
  // The image fades from 0.9 s; the coin lands on the first frame with 1 s of flight after its
  // one-frame wait (frame 61), and is given back when its glow has faded 0.5 s later.
  coins.frames(53);
  EXPECT_FLOAT_EQ(coin->imageCoin->alpha(), 1.0f);
  coins.frames(3);
  EXPECT_LT(coin->imageCoin->alpha(), 1.0f);
  coins.frames(4);
  EXPECT_EQ(coins.credited(), 0);
  coins.frames(1);
  EXPECT_EQ(coins.credited(), 3);
  EXPECT_EQ(coin->transform()->position(), Vector3(1.0f, 1.0f, 0.0f));
  coins.frames(28);
  EXPECT_EQ(common::GameObjectPoolManager::Instance().QueuedCount("GoldCoin"), 0u);
  coins.frames(4);
  EXPECT_EQ(common::GameObjectPoolManager::Instance().QueuedCount("GoldCoin"), 1u);
  EXPECT_EQ(coins.credited(), 3);
}

TEST(GoldCoinTest, ACoinInTheAirIsCreditedWhenTheAppPausesOrQuitsAndNotAgainOnLanding) {
  struct Case {
    const char* name;
    void (*leave)(engine::Engine&);
  };
  const Case cases[] = {
      {"pause", [](engine::Engine& e) { e.setPaused(true); }},
      {"quit", [](engine::Engine& e) { e.applicationQuit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinWorld coins;
    GoldCoin* coin = takeCoin();
    coin->Play({Vector3::zero(), Vector3{0.0f, 1.0f, 0.0f}, Vector3{1.0f, 1.0f, 0.0f}}, 1.0f, 7);
    coins.run(0.5);
    EXPECT_EQ(coins.credited(), 0);
    c.leave(coins.world.engine);
    EXPECT_EQ(coins.credited(), 7);
    EXPECT_FALSE(coin->IsOwing());
    coins.world.engine.setPaused(false);
    coins.run(1.2);
    EXPECT_EQ(coins.credited(), 7);
    EXPECT_EQ(common::GameObjectPoolManager::Instance().QueuedCount("GoldCoin"), 1u);
  }
}

}  // namespace
}  // namespace tessalo::shell
