// TileDrop: the run of clips played while a level's bubbles drop in.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "shell/sound/sequence_player.hpp"

namespace tessalo::shell {

// The bubbles of a level dropping in: six clips.
class TileDrop final : public SequencePlayer {
 public:
  std::vector<std::shared_ptr<const audio::AudioClip>> TileDrops;

 protected:
  const std::vector<std::shared_ptr<const audio::AudioClip>>& clips() const override { return TileDrops; }
  int fixedLastIndex() const override { return 5; }
};

}  // namespace tessalo::shell
