// Reading and writing 16-bit mono PCM WAV files, the format of the game's sound clips.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessalo::tools {

struct WavInfo final {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved when channels > 1
};

// Samples in -1..1 are scaled to 16 bits; anything outside is clipped rather than wrapped.
std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate);
// A RIFF/WAVE file with a "fmt " chunk (PCM) and a "data" chunk; other chunks are skipped.
// None for anything else, a truncated file included.
std::optional<WavInfo> parseWav(std::span<const std::uint8_t> bytes);

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);

}  // namespace tessalo::tools
