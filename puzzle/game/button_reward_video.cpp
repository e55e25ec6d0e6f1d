// The in-game video button: flags from the ad facade applied once per frame.
#include "puzzle/game/button_reward_video.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "services/config/game_config.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle {

ButtonRewardVideo::ButtonRewardVideo() = default;

ButtonRewardVideo::~ButtonRewardVideo() {
  if (Instance == this) Instance = nullptr;
}

void ButtonRewardVideo::awake() {
  Instance = this;
  show(false);
}

void ButtonRewardVideo::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ButtonRewardVideo::Display() {
  flag = true;
  action = true;
}

void ButtonRewardVideo::Disappear() {
  flag = false;
  action = true;
}

void ButtonRewardVideo::Play() {
  isPlay = true;
  action = true;
}

void ButtonRewardVideo::update() {
  // Taken before the other flags are read, so a flag set after this frame's read waits for the next.
  if (!action.exchange(false)) return;
  if (isPlay.exchange(false)) {
    const int reward = services::GameConfig::video_reward_coins;
    if (shell::CoinSpawner* burst = shell::CoinSpawner::Create(transform()->position())) {
      burst->SetGold(reward).Play();
    } else if (auto* main = shell::ControlMain::Instance) {
      // Without the burst template nothing would land: the reward is credited at once instead.
      main->Bonus(reward);
    }
    if (auto* sound = shell::ControlSound::Instance) sound->PlayCollectCoin();
  }
  show(flag.load());
}

void ButtonRewardVideo::show(bool visible) {
  shown_ = visible;
  if (auto* alpha = getComponent<shell::UIAlpha>()) {
    if (visible) {
      alpha->Display();
    } else {
      alpha->Disappear();
    }
  }
  if (background) background->setActive(visible);
  if (imagePress) imagePress->setActive(visible);
}

}  // namespace tessalo::puzzle
