// 16-bit PCM WAV encoding and a strict reader for checking the clips.
#include "tools/sound_synth/wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tessalo::tools {
namespace {

// Turns float samples into a WAV byte image and parses such an image back, with separate helpers
// moving the bytes to and from disk. Numbers are put together byte by byte, low byte first, so the
// result does not depend on the machine's byte order. The get helpers and tagIs do no bounds
// checks; parseWav must establish that the bytes exist before calling them.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so shorter tags need padding, as in "fmt
// " with its space.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::uint32_t get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
  return get16(b, at) | (get16(b, at + 2) << 16);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
  // give 200 data bytes, 236 here and a file of 244.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both signs symmetric and in range: 1 gives 32767, -1 gives -32767 and
    // 0.5 rounds to 16384.
    const auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

std::optional<WavInfo> parseWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) return std::nullopt;
  WavInfo info;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Comparing with the bytes left, rather than adding size to body, cannot overflow; the loop
    // condition ensures body is within the file.
    if (size > bytes.size() - body) return std::nullopt;
    if (tagIs(bytes, at, "fmt ")) {
      if (size < 16 || get16(bytes, body) != 1) return std::nullopt;
      info.channels = static_cast<int>(get16(bytes, body + 2));
      info.sampleRate = static_cast<int>(get32(bytes, body + 4));
      info.bitsPerSample = static_cast<int>(get16(bytes, body + 14));
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      // The format must come before the data, because it decides how the samples are read.
      if (!haveFormat || info.bitsPerSample != 16 || info.channels < 1) return std::nullopt;
      info.samples.resize(size / 2);
      for (std::size_t i = 0; i < info.samples.size(); ++i) {
        info.samples[i] = static_cast<std::int16_t>(get16(bytes, body + i * 2));
      }
      return info;
    }
    // A chunk of 5 bytes with its body at 20 ends at 25, so the next header is at 26.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  return std::nullopt;
}

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // If the open failed, the write does nothing and the stream's failed state becomes the false
  // result.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// An empty file gives an empty vector; only a failed open gives none.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tessalo::tools
