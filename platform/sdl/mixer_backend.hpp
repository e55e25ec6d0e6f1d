// Sound on SDL2_mixer, when an audio device opens.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/engine/module.hpp"

struct Mix_Chunk;

namespace tessalo::sdl {

class MixerBackend final : public audio::AudioBackend {
 public:
  // The mixer when a device opens, else the silent backend: having no sound device is no error.
  static std::unique_ptr<audio::AudioBackend> open();
  ~MixerBackend() override;

  bool available() const override { return true; }
  int play(const std::shared_ptr<const audio::AudioClip>& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void setMasterVolume(float volume) override;

 private:
  MixerBackend() = default;
  Mix_Chunk* chunkFor(const std::shared_ptr<const audio::AudioClip>& clip);
  // Channel of a voice id, or -1 when the channel has been given to another sound since.
  int channelOf(int voice) const;

  static constexpr int kChannels = 32;
  std::map<const audio::AudioClip*, std::pair<std::shared_ptr<const audio::AudioClip>, Mix_Chunk*>> chunks_;
  std::vector<int> generation_ = std::vector<int>(kChannels, 0);
};

// The module "audio": the sound device through the mixer while the program runs (silence headless, or
// where no device opens); its end puts the silent backend back.
engine::Module audioModule();

}  // namespace tessalo::sdl
