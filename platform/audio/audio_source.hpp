// An audio source on an object: one clip played from the start, one-shots on top, loop, mute,
// volume and pitch. Whether it plays follows the clip's length on the engine's clock, so it
// behaves the same with a sound device or without one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::audio {

class AudioSource final : public engine::Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  // The clip by name from the sound folder; a missing name leaves no clip (logged once).
  void setClip(const std::string& name);

  float volume = 1.0f;
  // Speeds the clip's clock (the mixer plays at the recorded pitch).
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float spatialBlend = 0.0f;

  // Plays the clip from its start (stopping what this source played before).
  void play();
  // Plays the clip from its start `seconds` from now on the source's clock (stopping what it played
  // before). While it waits it counts as playing, so "play unless playing" each frame does not push
  // the start back; pause() holds the wait, play() starts at once and stop() cancels it.
  void playDelayed(float seconds);
  void stop();
  void pause();
  void unPause();
  // Plays a clip over whatever plays; it does not count for isPlaying and stop does not end it.
  void playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
  void playOneShot(const std::string& name, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;

 protected:
  void awake() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  float effectiveVolume() const;
  double now() const;
  void startVoice();
  int voice_ = -1;
  bool playing_ = false;
  bool paused_ = false;
  bool waiting_ = false;    // scheduled by playDelayed, its voice not started yet
  double startedAt_ = 0.0;  // unscaled engine time, seconds; ahead of now while waiting
  double pausedAt_ = 0.0;
  float appliedVolume_ = -1.0f;
};

// The listener: one global volume over every source, and a global pause.
class AudioListener final : public engine::Component {
 public:
  static float volume();
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool paused);
};

}  // namespace tessalo::audio
