// WAV header reading for sound clips.
#include "platform/audio/audio_clip.hpp"

#include <cstring>

namespace tessalo::audio {

namespace {

// Checks a WAV file held in memory and works out its format, frame count and length without
// decoding samples. After the 12-byte header it walks the chunks, noting the format fields and the
// data size, and builds the clip only if both were found and usable. Numbers are assembled byte by
// byte, so host byte order and alignment don't matter.
std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<AudioClip> AudioClip::fromWav(std::string name, std::vector<std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  bool haveFormat = false;
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::optional<std::size_t> dataSize;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::size_t chunkSize = le32(chunk + 4);
    const std::size_t body = pos + 8;
    // `body` is at most `size` here, so the subtraction cannot wrap.
    if (chunkSize > size - body) {
      // A data chunk whose size runs past the end is a cut file: refuse it rather than guess.
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
      format = le16(bytes.data() + body);
      channels = le16(bytes.data() + body + 2);
      rate = static_cast<int>(le32(bytes.data() + body + 4));
      bits = le16(bytes.data() + body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataSize = chunkSize;
    }
    // Chunks start on even offsets: a 5-byte body is followed by one pad byte, so the walk moves
    // 6.
    pos = body + chunkSize + (chunkSize & 1u);
  }
  // 1 is integer PCM, 3 IEEE float, 0xFFFE the extensible header that wraps either.
  const bool pcm = format == 1 || format == 3 || format == 0xFFFE;
  if (!haveFormat || !dataSize || !pcm || channels <= 0 || rate <= 0 || bits <= 0 || bits % 8 != 0) {
    return std::nullopt;
  }
  AudioClip clip;
  clip.name = std::move(name);
  clip.frequency = rate;
  clip.channels = channels;
  clip.bitsPerSample = bits;
  // For 16-bit stereo a frame is 4 bytes, so 176400 data bytes give 44100 frames, or 1 second at
  // 44100 Hz. A trailing partial frame is not counted.
  clip.frames = *dataSize / (static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8));
  clip.length = static_cast<float>(static_cast<double>(clip.frames) / rate);
  clip.wavBytes = std::move(bytes);
  return clip;
}

}  // namespace tessalo::audio
