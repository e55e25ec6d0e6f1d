// Legacy clip playback on game time.
#include "platform/ui/legacy_animation.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::ui {

// Keeps named clips as timers and calls their events as time passes them; it moves nothing itself.
// Playing a clip clears the playing flag of the rest, resets its time and raises the events at its
// start, and update then advances it by scaled game time and applies its wrap mode at the end.
// Adding a name again changes its length and wrap mode but keeps its events, speed and playing
// state.
void Animation::addClip(const std::string& name, float length, WrapMode wrap) {
  Clip& c = clips_[name];
  c.length = std::max(0.0f, length);
  c.wrap = wrap;
  if (clip.empty()) clip = name;
}

void Animation::addEvent(const std::string& name, float time, std::function<void()> callback) {
  // An unknown name creates a clip of length zero, so events may be added before addClip sets the
  // length.
  clips_[name].events.emplace_back(time, std::move(callback));
}

bool Animation::play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    core::Log::warning("[Animation]no clip \"" + name + "\" on " + this->name());
    return false;
  }
  // Other clips stop but keep their time, unlike with stop(), which also resets it.
  for (auto& [n, c] : clips_) c.playing = false;
  it->second.playing = true;
  it->second.time = 0.0f;
  // Events at time 0 belong to the start.
  const auto events = it->second.events;
  for (const auto& [t, cb] : events) {
    if (t <= 0.0f && cb) cb();
  }
  return true;
}

bool Animation::play() { return !clip.empty() && play(clip); }

void Animation::stop() {
  for (auto& [n, c] : clips_) {
    c.playing = false;
    c.time = 0.0f;
  }
}

void Animation::stop(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) {
    it->second.playing = false;
    it->second.time = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (const auto& [n, c] : clips_) {
    if (c.playing) return true;
  }
  return false;
}

bool Animation::isPlaying(const std::string& name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.playing;
}

void Animation::setSpeed(const std::string& name, float s) { clips_[name].speed = s; }

// Looks the name up without creating it, unlike setSpeed; an unknown clip reads as the default 1.
float Animation::speed(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 1.0f : it->second.speed;
}

float Animation::time(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.0f : it->second.time;
}

void Animation::rewind(const std::string& name) {
  // Leaves the playing state alone, and events at time 0 are not raised again.
  if (auto it = clips_.find(name); it != clips_.end()) it->second.time = 0.0f;
}

void Animation::start() {
  if (playAutomatically) play();
}

void Animation::update() {
  const float dt = engine::Time::deltaTime();
  // Callbacks may add clips during this loop, as inserting into a std::map keeps its iterators and
  // references valid.
  for (auto& [name, c] : clips_) {
    if (!c.playing) continue;
    const float before = c.time;
    c.time += dt * c.speed;
    const auto events = c.events;  // a callback may add events or play another clip
    for (const auto& [t, cb] : events) {
      // Open at the start and closed at the end: a step from 0.48 to 0.52 raises an event at 0.5,
      // and a next step starting exactly on an event's time does not repeat it.
      if (t > before && t <= c.time && cb) cb();
    }
    // A callback may have stopped this clip or played another, and then the wrap below must not
    // touch its time.
    if (!c.playing) continue;
    if (c.time >= c.length) {
      switch (c.wrap) {
        case WrapMode::Once:
          c.playing = false;
          c.time = 0.0f;
          break;
        case WrapMode::Loop:
          // Keeps the overshoot so the rhythm holds: length 2 at time 2.3 goes on from 0.3. Zero
          // length is caught because fmod by zero gives NaN.
          c.time = c.length > 0.0f ? std::fmod(c.time, c.length) : 0.0f;
          break;
        case WrapMode::ClampForever:
          // Still counts as playing, so isPlaying stays true until the clip is stopped or another
          // is played.
          c.time = c.length;
          break;
      }
    }
  }
}

}  // namespace tessalo::ui
