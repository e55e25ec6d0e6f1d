// SequencePlayer: the base of the players that run clips back to back on one audio source.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::audio {
class AudioSource;
}

namespace tessalo::shell {

// Each frame while a run is going and the source has gone quiet: the next clip plays, or the run
// ends after the last index. The last index is the player's own (5 or 4) but never past the end of
// its clip array, so a scene with fewer clips plays what it has. A muted source still steps, since
// "playing" follows the clip's length on the clock.
class SequencePlayer : public engine::Component {
 public:
  engine::Handle<audio::AudioSource> source;  // taken from the object at creation
  int count = 0;                              // index of the clip playing
  bool isStart = false;

  // Stops what plays, then plays clip 0 and starts the run.
  void Play();
  // The last clip index of a run: min(the player's own, clips - 1); -1 without clips.
  int LastIndex() const;

 protected:
  SequencePlayer() = default;
  virtual const std::vector<std::shared_ptr<const audio::AudioClip>>& clips() const = 0;
  virtual int fixedLastIndex() const = 0;
  void awake() override;
  void update() override;

 private:
  bool playClip(int index);
};

}  // namespace tessalo::shell
