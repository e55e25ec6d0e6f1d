// Where sound goes: the mixer on the desktop, or nowhere when no audio device could be opened.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"

namespace tessalo::audio {

// A voice is one playing clip. The backend owns the device; clips are held by the caller for as
// long as a voice plays them.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // True when sound reaches a device.
  virtual bool available() const = 0;
  // Starts a clip; returns a voice id, or -1 when it cannot play (the caller still times it).
  virtual int play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void setMasterVolume(float volume) = 0;
};

// No device: every call succeeds and nothing is heard.
class SilentBackend final : public AudioBackend {
 public:
  bool available() const override { return false; }
  int play(const std::shared_ptr<const AudioClip>&, float, bool) override { return -1; }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void setMasterVolume(float) override {}
};

}  // namespace tessalo::audio
