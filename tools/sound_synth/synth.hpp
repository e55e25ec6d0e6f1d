// A small additive synthesiser: tones with partials and glides, filtered noise and a small room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessalo::tools {

inline constexpr int kSampleRate = 22050;

// Equal temperament, 69 = A4 = 440 Hz.
float noteFrequency(float midiNote);

struct Partial final {
  float ratio = 1.0f;  // of the tone's frequency
  float gain = 1.0f;
  float decayScale = 1.0f;  // upper partials usually die sooner: < 1
};

// One note. The level rises linearly over `attack`, falls exponentially with time constant
// `decay` (0: holds), and fades to exact silence over the last `release` seconds, so no note ends
// in a click.
struct Tone final {
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // > 0: glides there (exponentially) over the note
  float duration = 0.2f;      // seconds, release included
  float attack = 0.005f;
  float decay = 0.0f;
  float release = 0.03f;
  float gain = 0.5f;
  float vibratoDepth = 0.0f;  // semitones
  float vibratoRate = 5.0f;   // Hz
  float tremoloDepth = 0.0f;  // 0..1
  float tremoloRate = 6.0f;   // Hz
  std::vector<Partial> partials{Partial{}};
};

// White noise through a band: a low-pass whose cutoff moves from `lowPassStart` to `lowPassEnd`
// and a gentle high-pass at `highPass`. Seeded, so the clips come out the same on every run.
struct Noise final {
  float duration = 0.2f;
  float attack = 0.005f;
  float decay = 0.0f;
  float release = 0.03f;
  float gain = 0.3f;
  float lowPassStart = 4000.0f;
  float lowPassEnd = 4000.0f;
  float highPass = 200.0f;
  std::uint32_t seed = 1;
};

// Tone shapes used across the clips.
Tone bell(float frequency, float duration, float gain);
Tone pluck(float frequency, float duration, float gain);
Tone wood(float frequency, float duration, float gain);
Tone pad(float frequency, float duration, float gain);
Tone softBass(float frequency, float duration, float gain);

// A mono clip being built. A looping sound wraps everything that runs past its end back to its
// start (notes and room alike), so its last sample flows into its first.
class Sound final {
 public:
  Sound(float seconds, bool loop);

  void add(float at, const Tone& tone);
  void add(float at, const Noise& noise);
  // A short room (parallel combs into an all-pass), mixed in at `wet`.
  void room(float wet);
  // Scales to the peak (full scale 1) and, unless looping, makes the first and last 5 ms silent.
  void finish(float peak);

  const std::vector<float>& samples() const { return samples_; }
  bool loops() const { return loop_; }

 private:
  void addSample(std::size_t index, float value);

  std::vector<float> samples_;
  bool loop_;
};

}  // namespace tessalo::tools
