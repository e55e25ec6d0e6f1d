// The in-game video button: flags set from another thread take effect at the next frame; an earned
// reward pays the configured coins once.
#include "puzzle/game/button_reward_video.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "services/config/game_config.hpp"
#include "tests/puzzle/game/game_world.hpp"

namespace tessalo::puzzle {
namespace {

using testing::GameWorld;

TEST(ButtonRewardVideoTest, AdThreadFlagsApplyAtTheNextFrameAndTheRewardPaysOnce) {
  GameWorld world({testing::level({{"CA", "T"}})});
  auto* button = world.game->buttonRewardVideo->addComponent<ButtonRewardVideo>();
  EXPECT_FALSE(button->IsShown());
  services::GameConfig::video_reward_coins = 25;
  const int gold = world.main->GetGold();

  std::thread([button] { button->Display(); }).join();
  EXPECT_FALSE(button->IsShown());
  world.run(GameWorld::kFrame);
  EXPECT_TRUE(button->IsShown());

  std::thread([button] {
    button->Play();
    button->Disappear();
  }).join();
  world.run(GameWorld::kFrame);
  EXPECT_FALSE(button->IsShown());
  world.run(5.0);
  EXPECT_EQ(world.main->GetGold(), gold + 25);
  world.run(1.0);
  EXPECT_EQ(world.main->GetGold(), gold + 25);
}

}  // namespace
}  // namespace tessalo::puzzle
