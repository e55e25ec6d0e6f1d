// VideoCoinAdd: "+" and the coins of a video.
#include "shell/screens/video_coin_add.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/ui/text.hpp"
#include "services/config/game_config.hpp"

namespace tessalo::shell {

void VideoCoinAdd::start() {
  if (auto* text = gameObject()->getComponent<ui::Text>()) {
    text->setText("+" + std::to_string(services::GameConfig::video_reward_coins));
  }
}

}  // namespace tessalo::shell
