// FreeCoinsNum: the offer text's insert.
#include "shell/screens/free_coins_num.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "services/config/game_config.hpp"
#include "shell/localization/text_localization.hpp"

namespace tessalo::shell {

// Reads the configured video reward once at start and hands it over as digits; without a
// TextLocalization beside it, nothing happens.
void FreeCoinsNum::start() {
  if (auto* text = gameObject()->getComponent<TextLocalization>()) {
    text->SetInsertStrings({std::to_string(services::GameConfig::video_reward_coins)});
  }
}

}  // namespace tessalo::shell
