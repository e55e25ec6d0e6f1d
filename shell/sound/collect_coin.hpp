// CollectCoin: the run of clips played as coins arrive.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "shell/sound/sequence_player.hpp"

namespace tessalo::shell {

// Coins arriving: five clips.
class CollectCoin final : public SequencePlayer {
 public:
  std::vector<std::shared_ptr<const audio::AudioClip>> CollectCoins;

 protected:
  const std::vector<std::shared_ptr<const audio::AudioClip>>& clips() const override { return CollectCoins; }
  int fixedLastIndex() const override { return 4; }
};

}  // namespace tessalo::shell
