// The sound service: the backend in use, the clips by name and the listener's global volume.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"

namespace tessalo::audio {

class AudioSystem final {
 public:
  static AudioSystem& instance();

  // The backend; a silent one until a backend that opened a device is set.
  AudioBackend& backend() { return *backend_; }
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // Clips are read from <folder>/<name>.wav on first use and kept.
  void setSoundFolder(std::filesystem::path folder);
  const std::filesystem::path& soundFolder() const { return folder_; }
  // The clip of that name, or nullptr (logged once per name) when the file is missing or unreadable.
  std::shared_ptr<const AudioClip> clip(const std::string& name);
  // Registers a clip made in memory (tests, generated sounds).
  void addClip(std::shared_ptr<const AudioClip> clip);
  void clearClips();

  // The listener's volume, 0 to 1, applied on top of every source.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  // Pausing the listener silences everything without stopping the clocks of the sources.
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool paused);

 private:
  AudioSystem();
  std::unique_ptr<AudioBackend> backend_;
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> missing_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
};

}  // namespace tessalo::audio
