// The sound table: one audio source per entry, made when the table is created.
#include "arcade/knight/sound_table.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"

namespace tessalo::arcade::knight {

AudioManager::AudioManager(std::vector<Sound> entries) : sounds(std::move(entries)) {}

void AudioManager::awake() {
  for (Sound& s : sounds) {
    auto* source = gameObject()->addComponent<audio::AudioSource>();
    source->setClip(s.clip);
    source->volume = volume;
    source->pitch = s.pitch;
    source->loop = s.loop;
    source->spatialBlend = s.spatialBlend;
    s.source = source;
  }
}

void AudioManager::start() {
  const std::string scene = engine::SceneManager::activeScene().name;
  if (scene == "Level1") Play("DesertWind");
  else if (scene == "Level2") Play("Cemetery");
}

Sound* AudioManager::entry(const std::string& name) {
  for (Sound& s : sounds) {
    if (s.name == name) return s.source != nullptr ? &s : nullptr;
  }
  return nullptr;
}

const Sound* AudioManager::entry(const std::string& name) const {
  return const_cast<AudioManager*>(this)->entry(name);
}

bool AudioManager::isPlaying(const std::string& name) const {
  const Sound* s = entry(name);
  return s != nullptr && s->source->isPlaying();
}

void AudioManager::Play(const std::string& name) {
  if (Sound* s = entry(name); s != nullptr && !s->source->isPlaying()) s->source->play();
}

void AudioManager::PlayDelayed(const std::string& name, float time) {
  if (Sound* s = entry(name); s != nullptr && !s->source->isPlaying()) s->source->playDelayed(time);
}

void AudioManager::PlayCountinuous(const std::string& name) {
  if (Sound* s = entry(name)) s->source->play();
}

void AudioManager::Pause(const std::string& name) {
  if (Sound* s = entry(name)) s->source->pause();
}

AudioManager* AudioManager::find() {
  // Skeletons in reach ask for their slash every frame: the table found last is kept while it is
  // still one a search would find, so the scene is walked only when it went or was put away.
  static engine::Handle<AudioManager> last;
  if (last.usable() && last->gameObject()->activeInHierarchy()) return last.get();
  AudioManager* found = engine::GameObject::findObjectOfType<AudioManager>();
  last = found;
  return found;
}

namespace sounds {

void play(const std::string& name) {
  if (AudioManager* table = AudioManager::find()) table->Play(name);
}
void playDelayed(const std::string& name, float time) {
  if (AudioManager* table = AudioManager::find()) table->PlayDelayed(name, time);
}
void restart(const std::string& name) {
  if (AudioManager* table = AudioManager::find()) table->PlayCountinuous(name);
}
void pause(const std::string& name) {
  if (AudioManager* table = AudioManager::find()) table->Pause(name);
}

}  // namespace sounds

}  // namespace tessalo::arcade::knight
