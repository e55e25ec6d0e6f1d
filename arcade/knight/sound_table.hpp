// The knight and aircraft scenes' one table of named sounds: an audio source per entry, played,
// restarted, delayed and paused by name.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace tessalo::audio {
class AudioSource;
}

namespace tessalo::arcade::knight {

// One entry of the table, set in the scene.
struct Sound final {
  std::string name;  // what callers ask for
  std::string clip;  // the clip's name in the sound system
  bool loop = false;
  float spatialBlend = 0.8f;  // mostly positional
  float pitch = 1.0f;
  audio::AudioSource* source = nullptr;  // made by the table
};

class AudioManager final : public engine::Component {
 public:
  explicit AudioManager(std::vector<Sound> entries = {});

  std::vector<Sound> sounds;
  float volume = 1.0f;  // applied to every entry

  // Starts the first entry of that name unless it plays already (a start still waiting counts).
  void Play(const std::string& name);
  // The same, the start `time` seconds from now.
  void PlayDelayed(const std::string& name, float time);
  // Starts the entry from its beginning whether it plays or not.
  void PlayCountinuous(const std::string& name);
  // A paused entry no longer counts as playing.
  void Pause(const std::string& name);
  bool isPlaying(const std::string& name) const;

  // The scene's table (the one found last while it stays in the scene): callers work without one
  // (nothing sounds).
  static AudioManager* find();

 protected:
  void awake() override;
  void start() override;

 private:
  Sound* entry(const std::string& name);
  const Sound* entry(const std::string& name) const;
};

// The callers' way in: the scene's table if it has one, else nothing.
namespace sounds {
void play(const std::string& name);
void playDelayed(const std::string& name, float time);
void restart(const std::string& name);
void pause(const std::string& name);
}  // namespace sounds

}  // namespace tessalo::arcade::knight
