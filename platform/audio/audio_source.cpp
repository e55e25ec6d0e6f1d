// Audio sources: voices on the backend and playing time on the engine clock.
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::audio {

// Keeps the playing state on the engine's unscaled clock and mirrors it to a backend voice.
// playDelayed records a start time, startVoice hands the clip to the backend, and update starts
// waiting voices, retires finished ones and forwards volume changes. Position and end are worked
// out from startedAt_, the clip's length and the pitch, without asking the backend. stop is the
// common reset behind a new start, a disable and a destroy.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() {
  if (voice_ >= 0) AudioSystem::instance().backend().stop(voice_);
}

void AudioSource::setClip(const std::string& name) {
  clip = AudioSystem::instance().clip(name);
}

// Sources run on unscaled time: a paused game (time scale 0) does not hold its sounds.
double AudioSource::now() const {
  return engine::Engine::exists() ? engine::Time::unscaledTime() : 0.0;
}

float AudioSource::effectiveVolume() const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::awake() {
  if (playOnAwake && clip) play();
}

void AudioSource::play() {
  playDelayed(0.0f);
  // waiting_ is still false when there is no clip, because playDelayed returns early, so no voice
  // is started for a null clip.
  if (waiting_) startVoice();
}

void AudioSource::playDelayed(float seconds) {
  stop();
  if (!clip) return;
  playing_ = true;
  waiting_ = true;
  startedAt_ = now() + std::max(0.0, static_cast<double>(seconds));
}

void AudioSource::startVoice() {
  waiting_ = false;
  appliedVolume_ = effectiveVolume();
  voice_ = AudioSystem::instance().backend().play(clip, appliedVolume_, loop);
}

void AudioSource::stop() {
  if (voice_ >= 0) AudioSystem::instance().backend().stop(voice_);
  voice_ = -1;
  playing_ = false;
  paused_ = false;
  waiting_ = false;
}

void AudioSource::pause() {
  if (!isPlaying() || paused_) return;
  paused_ = true;
  pausedAt_ = now();
  AudioSystem::instance().backend().setVolume(voice_, 0.0f);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  // Moving the start forward by the length of the pause keeps the position: started at 10, paused
  // at 12 and resumed at 20, the start becomes 18 and the clip is still 2 seconds in.
  startedAt_ += now() - pausedAt_;
  AudioSystem::instance().backend().setVolume(voice_, effectiveVolume());
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  // The voice is not kept, so its volume is fixed here: source volume 0.5 with scale 0.5 plays at
  // 0.25, and muting this source later does not change it.
  AudioSystem::instance().backend().play(oneShot, effectiveVolume() * std::clamp(volumeScale, 0.0f, 1.0f),
                                         false);
}

void AudioSource::playOneShot(const std::string& name, float volumeScale) {
  playOneShot(AudioSystem::instance().clip(name), volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (paused_) return false;
  if (loop) return true;
  const float speed = std::abs(pitch);
  if (speed < 1e-4f) return true;  // a stopped tape never reaches its end
  // At pitch 2 a clip of 3 seconds ends after 1.5 seconds of clock time. Before a delayed start
  // the difference is negative, which is how a waiting source counts as playing.
  return now() - startedAt_ < static_cast<double>(clip->length) / speed;
}

float AudioSource::time() const {
  if (!playing_ || !clip || clip->length <= 0.0f) return 0.0f;
  // The lower bound holds a waiting source at 0 until its start time.
  const double at = std::max(0.0, (paused_ ? pausedAt_ : now()) - startedAt_);
  const double t = at * std::abs(pitch);
  // With a clip of 3 seconds and 7 seconds played, a loop reports 1 and a single run stays at 3.
  if (loop) return static_cast<float>(std::fmod(t, static_cast<double>(clip->length)));
  return static_cast<float>(std::min(t, static_cast<double>(clip->length)));
}

void AudioSource::update() {
  // A delayed start is heard from the first frame at or after its time (a frame late at most).
  if (waiting_ && !paused_ && now() >= startedAt_) {
    if (isPlaying()) {
      startVoice();
    } else {
      waiting_ = false;  // the whole clip fell inside one frame
    }
  }
  // isPlaying is also false during a pause, so paused_ is checked too; otherwise pausing would
  // drop the voice and unPause could not bring it back.
  if (playing_ && !loop && !isPlaying() && !paused_) {
    playing_ = false;
    voice_ = -1;
    return;
  }
  const float v = effectiveVolume();
  if (voice_ >= 0 && !paused_ && v != appliedVolume_) {
    AudioSystem::instance().backend().setVolume(voice_, v);
    appliedVolume_ = v;
  }
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

float AudioListener::volume() {
  return AudioSystem::instance().listenerVolume();
}
void AudioListener::setVolume(float v) {
  AudioSystem::instance().setListenerVolume(v);
}
bool AudioListener::pause() {
  return AudioSystem::instance().listenerPaused();
}
void AudioListener::setPause(bool paused) {
  AudioSystem::instance().setListenerPaused(paused);
}

}  // namespace tessalo::audio
