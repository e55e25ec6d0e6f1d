// The legacy clip animation stand-in: named clips with a length, played, stopped and timed, with
// events at set times.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace tessalo::ui {

class Animation final : public engine::Component {
 public:
  enum class WrapMode { Once, Loop, ClampForever };

  // Scene data: a clip of `length` seconds, and events at times within it.
  void addClip(const std::string& name, float length, WrapMode wrap = WrapMode::Once);
  void addEvent(const std::string& clip, float time, std::function<void()> callback);
  bool hasClip(const std::string& name) const { return clips_.contains(name); }

  // The clip played by play() and at start when playAutomatically is set.
  std::string clip;
  bool playAutomatically = false;

  // Stops every other clip and plays this one from its start; false for an unknown clip.
  bool play(const std::string& name);
  bool play();
  void stop();
  void stop(const std::string& name);
  bool isPlaying() const;
  bool isPlaying(const std::string& name) const;
  // Per-clip speed (1 by default) and time in seconds.
  void setSpeed(const std::string& name, float speed);
  float speed(const std::string& name) const;
  float time(const std::string& name) const;
  void rewind(const std::string& name);

 protected:
  void start() override;
  void update() override;

 private:
  struct Clip {
    float length = 0.0f;
    WrapMode wrap = WrapMode::Once;
    float speed = 1.0f;
    float time = 0.0f;
    bool playing = false;
    std::vector<std::pair<float, std::function<void()>>> events;
  };
  std::map<std::string, Clip> clips_;
};

}  // namespace tessalo::ui
