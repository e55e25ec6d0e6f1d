// A mono 16-bit wave file built byte by byte, then read as any clip is.
#include "arcade/shared/tones.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/random.hpp"

namespace tessalo::arcade {

// Synthesises a sound by writing a wave header and then one sample per frame into a byte vector,
// which the clip loader parses. The header states the data size up front, so the frame count is
// fixed before the loop starts.
std::shared_ptr<audio::AudioClip> tone(const std::string& name, float seconds, float from, float to, float noise) {
  constexpr int kRate = 22050;
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<std::uint8_t> wav;
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto put16 = [&](std::uint16_t v) { wav.push_back(static_cast<std::uint8_t>(v)); wav.push_back(static_cast<std::uint8_t>(v >> 8)); };
  for (char c : std::string("RIFF")) wav.push_back(static_cast<std::uint8_t>(c));
  // Counts the bytes after this field: 36 of header plus 2 per frame, so one second gives 36 +
  // 44100 = 44136.
  put32(static_cast<std::uint32_t>(36 + frames * 2));
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
  put32(16); put16(1); put16(1); put32(kRate); put32(kRate * 2); put16(2); put16(16);
  for (char c : std::string("data")) wav.push_back(static_cast<std::uint8_t>(c));
  put32(static_cast<std::uint32_t>(frames * 2));
  core::Random random(7);
  float phase = 0.0f;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // Adding up the phase lets the pitch slide without jumps in the wave.
    phase += 6.2831853f * (from + (to - from) * t) / kRate;
    // The fade and the 0.6 keep the peak at 19200, inside the 16-bit range.
    const float s = (std::sin(phase) * (1.0f - noise) + random.range(-1.0f, 1.0f) * noise) * (1.0f - t) * 0.6f;
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32000.0f)));
  }
  auto clip = audio::AudioClip::fromWav(name, std::move(wav));
  return clip ? std::make_shared<audio::AudioClip>(*clip) : nullptr;
}

}  // namespace tessalo::arcade
