// A sound clip: the WAV bytes of one resource and the facts read from its header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessalo::audio {

struct AudioClip final {
  std::string name;
  int frequency = 0;       // samples per second
  int channels = 0;
  int bitsPerSample = 0;
  std::size_t frames = 0;  // samples per channel
  float length = 0.0f;     // seconds
  std::vector<std::uint8_t> wavBytes;  // the whole file, for the mixer

  // Reads a PCM WAV file (RIFF, "fmt " and "data" chunks in any order, other chunks skipped).
  // Anything else, or a file cut short, gives nothing.
  static std::optional<AudioClip> fromWav(std::string name, std::vector<std::uint8_t> bytes);
};

}  // namespace tessalo::audio
