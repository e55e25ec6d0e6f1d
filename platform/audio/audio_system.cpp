// Clip loading and the global listener settings.
#include "platform/audio/audio_system.hpp"

#include <fstream>
#include <iterator>

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"

namespace tessalo::audio {

// Caches clips by name and applies the listener settings to the backend. A lookup tries the loaded
// clips, then the names that already failed, and only then the disk, so a missing file is not
// opened again on every request. Volume and pause are stored apart and combined into one master
// volume when either of them or the backend changes.
AudioSystem& AudioSystem::instance() {
  static AudioSystem system;
  return system;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentBackend>()) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  // A null argument falls back to the silent backend, so backend_ is never null and backend() can
  // dereference it.
  backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
  backend_->setMasterVolume(listenerPaused_ ? 0.0f : listenerVolume_);
}

void AudioSystem::setSoundFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // A name that failed in the old folder may exist in the new one. Clips already loaded stay and
  // win over files of the same name there.
  missing_.clear();
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (missing_.contains(name)) return nullptr;
  // Clip names come from scene data; one with a path separator or a parent step would read
  // outside the sound folder, so such a name is simply not found.
  const bool safeName = !name.empty() && name.find('/') == std::string::npos &&
                        name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
  std::optional<AudioClip> loaded;
  if (safeName) {
    std::ifstream in(folder_ / (name + ".wav"), std::ios::binary);
    if (in) {
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      loaded = AudioClip::fromWav(name, std::move(bytes));
    }
  }
  if (!loaded) {
    missing_.insert(name);
    core::Log::warning("[Audio]no sound clip \"" + name + "\" in " + folder_.string());
    return nullptr;
  }
  auto shared = std::make_shared<const AudioClip>(std::move(*loaded));
  clips_.emplace(name, shared);
  return shared;
}

void AudioSystem::addClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  missing_.erase(clip->name);
  clips_[clip->name] = std::move(clip);
}

void AudioSystem::clearClips() {
  clips_.clear();
  missing_.clear();
}

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = core::mathf::clamp01(volume);
  backend_->setMasterVolume(listenerPaused_ ? 0.0f : listenerVolume_);
}

void AudioSystem::setListenerPaused(bool paused) {
  listenerPaused_ = paused;
  // The stored volume survives a pause: set to 0.5 while paused, the master stays at 0 and becomes
  // 0.5 on resume.
  backend_->setMasterVolume(listenerPaused_ ? 0.0f : listenerVolume_);
}

}  // namespace tessalo::audio
