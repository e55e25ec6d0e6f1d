// The synthesiser's voices, filters and room.
#include "tools/sound_synth/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessalo::tools {
namespace {

// Builds a clip by summing tones and filtered noise into one float buffer, then optionally adds
// echoes and sets the level. The shape functions only fill in a Tone; Sound::add turns it into
// samples. Both add overloads share the envelope and write through addSample, which decides
// whether a sound past the end wraps or is cut. Sums are not clipped on the way, so finish belongs
// last: anything added after it can exceed the peak and disturb the silent ends.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Attack, exponential decay and a raised-cosine release that reaches exactly zero at the end.
float envelope(float t, float duration, float attack, float decay, float release) {
  // The end itself is excluded, so a note of 0.2 s is already silent at t = 0.2.
  if (t < 0.0f || t >= duration) return 0.0f;
  float level = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  // The decay starts from full level when the attack ends and keeps running under the release,
  // which multiplies it.
  if (decay > 0.0f && t > attack) level *= std::exp(-(t - attack) / decay);
  const float releaseStart = duration - release;
  if (release > 0.0f && t > releaseStart) {
    // x runs from 0 to 1 across the release; halfway, the cosine is 0 and the factor is 0.5.
    const float x = (t - releaseStart) / release;
    level *= 0.5f * (1.0f + std::cos(std::numbers::pi_v<float> * x));
  }
  return level;
}

// Fractions are dropped and negative times count as 0: 0.005 s is 110.25 samples and gives 110.
std::size_t sampleCount(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kSampleRate));
}

}  // namespace

float noteFrequency(float midiNote) {
  return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

Tone bell(float frequency, float duration, float gain) {
  Tone t;
  t.frequency = frequency;
  t.duration = duration;
  t.attack = 0.004f;
  t.decay = duration * 0.35f;
  // The release is capped by a share of the duration so that it fits short notes: 0.2 s gives 0.06
  // s, while 1 s gives the full 0.08 s.
  t.release = std::min(0.08f, duration * 0.3f);
  t.gain = gain;
  t.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.12f, 0.4f}, {4.2f, 0.05f, 0.25f}};
  return t;
}

Tone pluck(float frequency, float duration, float gain) {
  Tone t;
  t.frequency = frequency;
  t.duration = duration;
  t.attack = 0.003f;
  t.decay = duration * 0.25f;
  t.release = std::min(0.05f, duration * 0.3f);
  t.gain = gain;
  t.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.4f, 0.5f}, {3.0f, 0.15f, 0.3f}};
  return t;
}

Tone wood(float frequency, float duration, float gain) {
  Tone t;
  t.frequency = frequency;
  t.duration = duration;
  t.attack = 0.002f;
  t.decay = duration * 0.22f;
  t.release = std::min(0.03f, duration * 0.3f);
  t.gain = gain;
  t.partials = {{1.0f, 1.0f, 1.0f}, {3.98f, 0.25f, 0.2f}, {9.1f, 0.06f, 0.1f}};
  return t;
}

Tone pad(float frequency, float duration, float gain) {
  Tone t;
  t.frequency = frequency;
  t.duration = duration;
  t.attack = std::min(0.6f, duration * 0.3f);
  // No decay: the note holds its level between attack and release, which take at most 70% of the
  // duration together.
  t.decay = 0.0f;
  t.release = std::min(0.9f, duration * 0.4f);
  t.gain = gain;
  t.vibratoDepth = 0.04f;
  t.vibratoRate = 4.5f;
  // The partial at 1.003 beats slowly against the fundamental, about 1.3 times a second at 440 Hz.
  t.partials = {{1.0f, 1.0f, 1.0f}, {1.003f, 0.6f, 1.0f}, {2.0f, 0.18f, 1.0f}, {3.0f, 0.06f, 1.0f}};
  return t;
}

Tone softBass(float frequency, float duration, float gain) {
  Tone t;
  t.frequency = frequency;
  t.duration = duration;
  t.attack = 0.01f;
  t.decay = duration * 0.6f;
  t.release = std::min(0.15f, duration * 0.3f);
  t.gain = gain;
  t.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 0.7f}};
  return t;
}

Sound::Sound(float seconds, bool loop) : samples_(sampleCount(seconds), 0.0f), loop_(loop) {}

void Sound::addSample(std::size_t index, float value) {
  // An empty clip would make the modulo below divide by zero.
  if (samples_.empty()) return;
  // In a clip of 100 samples, index 130 lands on 30 when looping and is dropped otherwise.
  if (loop_) {
    samples_[index % samples_.size()] += value;
  } else if (index < samples_.size()) {
    samples_[index] += value;
  }
}

void Sound::add(float at, const Tone& tone) {
  const std::size_t start = sampleCount(at);
  const std::size_t count = sampleCount(tone.duration);
  const float dt = 1.0f / static_cast<float>(kSampleRate);
  // The logarithm makes the glide even in pitch: from 440 to 880 Hz, the halfway point is about
  // 622 Hz, not 660. Without an end frequency it is 0 and the pitch stays put.
  const float glide = tone.endFrequency > 0.0f ? std::log(tone.endFrequency / tone.frequency) : 0.0f;
  std::vector<float> phases(tone.partials.size(), 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    float f = tone.frequency * std::exp(glide * t / tone.duration);
    if (tone.vibratoDepth > 0.0f)
      f *= std::pow(2.0f, tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.0f);
    float value = 0.0f;
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
      const Partial& partial = tone.partials[p];
      const float pf = f * partial.ratio;
      if (pf >= static_cast<float>(kSampleRate) * 0.45f) continue;  // nothing above the band
      // The phase is accumulated because the frequency changes from sample to sample; computing it
      // from t alone would make the wave jump. Wrapping at a full turn keeps the float precise in
      // long notes.
      phases[p] = std::fmod(phases[p] + kTwoPi * pf * dt, kTwoPi);
      const float level =
          envelope(t, tone.duration, tone.attack, tone.decay * partial.decayScale, tone.release);
      value += partial.gain * level * std::sin(phases[p]);
    }
    // The factor swings between 1 and 1 - tremoloDepth, so tremolo only ever lowers the level.
    if (tone.tremoloDepth > 0.0f)
      value *= 1.0f - tone.tremoloDepth * 0.5f * (1.0f + std::sin(kTwoPi * tone.tremoloRate * t));
    addSample(start + i, value * tone.gain);
  }
}

void Sound::add(float at, const Noise& noise) {
  const std::size_t start = sampleCount(at);
  const std::size_t count = sampleCount(noise.duration);
  const float dt = 1.0f / static_cast<float>(kSampleRate);
  // Zero is a fixed point of the shifts below: the state would never change and the noise would be
  // a constant.
  std::uint32_t state = noise.seed == 0 ? 1u : noise.seed;
  float low = 0.0f;
  float low2 = 0.0f;
  float high = 0.0f;
  const float highCoeff = std::exp(-kTwoPi * noise.highPass * dt);
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
    const float t = static_cast<float>(i) * dt;
    // The cutoff moves by equal ratios, so from 4000 to 1000 Hz it passes 2000 Hz halfway. Both
    // ends must be above zero.
    const float cutoff =
        noise.lowPassStart * std::pow(noise.lowPassEnd / noise.lowPassStart, t / noise.duration);
    // The share of the gap to the input closed in each sample: about 0.68 at 4000 Hz, less for
    // lower cutoffs.
    const float a = 1.0f - std::exp(-kTwoPi * cutoff * dt);
    low += a * (white - low);
    low2 += a * (low - low2);  // two poles: a softer, rounder hiss
    // This follows only what lies below highPass; subtracting it from low2 leaves the band above.
    high = highCoeff * high + (1.0f - highCoeff) * low2;
    const float band = low2 - high;
    addSample(start + i, band * noise.gain * 2.0f *
                             envelope(t, noise.duration, noise.attack, noise.decay, noise.release));
  }
}

void Sound::room(float wet) {
  if (samples_.empty()) return;
  static constexpr float kCombSeconds[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
  static constexpr float kCombFeedback = 0.72f;
  const std::size_t n = samples_.size();
  std::vector<std::vector<float>> combs;
  // Each comb is a ring buffer as long as its delay, here 654, 818, 906 and 963 samples; the
  // unequal lengths keep the echoes from falling together.
  for (float s : kCombSeconds) combs.emplace_back(sampleCount(s), 0.0f);
  std::vector<float> allPass(sampleCount(0.005f), 0.0f);
  std::vector<float> out(n, 0.0f);
  std::vector<std::size_t> pos(combs.size(), 0);
  std::size_t apPos = 0;
  float damp = 0.0f;
  // A loop runs twice round so the room heard at its start is the tail of its end.
  const std::size_t passes = loop_ ? 2 : 1;
  for (std::size_t k = 0; k < n * passes; ++k) {
    const float in = samples_[k % n];
    float sum = 0.0f;
    for (std::size_t c = 0; c < combs.size(); ++c) {
      float& cell = combs[c][pos[c]];
      // The old value is read before it is overwritten, so what goes in comes out one buffer
      // length later.
      const float y = cell;
      damp = 0.7f * y + 0.3f * damp;
      cell = in + kCombFeedback * damp;
      pos[c] = (pos[c] + 1) % combs[c].size();
      sum += y;
    }
    float& apCell = allPass[apPos];
    // The all-pass smears the echoes in time without favouring a frequency, which needs the same
    // 0.5 in both lines.
    const float apOut = apCell - 0.5f * sum;
    apCell = sum + 0.5f * apOut;
    apPos = (apPos + 1) % allPass.size();
    // Only the last pass is kept: with n = 100 and two passes, recording starts at k = 100. The
    // dry samples stay untouched until the loop is done, so both passes hear the same input.
    if (k + n >= n * passes) out[k % n] = apOut;
  }
  for (std::size_t i = 0; i < n; ++i) samples_[i] += wet * 0.25f * out[i];
}

void Sound::finish(float peak) {
  if (samples_.empty()) return;
  float mean = 0.0f;
  for (float s : samples_) mean += s;
  mean /= static_cast<float>(samples_.size());
  float maxAbs = 0.0f;
  for (float& s : samples_) {
    // The mean must go before the peak is measured, since removing it shifts the extremes.
    s -= mean;  // no offset: a clip that starts or stops mid-offset clicks
    maxAbs = std::max(maxAbs, std::abs(s));
  }
  // A silent clip is left as it is, avoiding a division by zero.
  if (maxAbs > 0.0f) {
    for (float& s : samples_) s *= peak / maxAbs;
  }
  if (loop_) return;
  // Half the length is the limit, so the two ramps never overlap in a very short clip.
  const std::size_t fade = std::min(samples_.size() / 2, sampleCount(0.005f));
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    samples_[i] *= g;
    samples_[samples_.size() - 1 - i] *= g;
  }
}

}  // namespace tessalo::tools
