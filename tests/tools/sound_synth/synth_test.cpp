// The synthesiser's envelopes end in silence and loops wrap their tails to the start.
#include "tools/sound_synth/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tessalo::tools {
namespace {

// Renders short sounds and judges the sample buffer by its loudest value in chosen windows, so the
// checks don't depend on a waveform's exact phase. Times become sample indexes through
// kSampleRate. The window is half open and stops at the buffer's end. An empty window gives 0,
// which would satisfy a silence check.
float peakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

TEST(SynthTest, NoteFrequencies) {
  EXPECT_FLOAT_EQ(noteFrequency(69), 440.0f);
  EXPECT_NEAR(noteFrequency(60), 261.63f, 0.01f);
  EXPECT_NEAR(noteFrequency(81), 880.0f, 0.01f);
}

TEST(SynthTest, ToneStopsAtItsDurationWithoutAStep) {
  Sound s(0.5f, false);
  Tone t = pluck(noteFrequency(72), 0.2f, 0.5f);
  t.decay = 0.0f;  // hold full level until the release, the hardest case for a click
  s.add(0.1f, t);
  const auto& x = s.samples();
  // The tone starts at 0.1 s and lasts 0.2 s, so it must be over at 0.3 s.
  const std::size_t end = static_cast<std::size_t>(0.3f * kSampleRate);
  EXPECT_GT(peakOf(x, end - 2000, end - 1000), 0.2f);
  EXPECT_LT(peakOf(x, end - 20, end), 0.01f);
  EXPECT_EQ(peakOf(x, end + 1, x.size()), 0.0f);
  EXPECT_EQ(peakOf(x, 0, static_cast<std::size_t>(0.1f * kSampleRate)), 0.0f);
}

TEST(SynthTest, LoopWrapsTailsAndOneShotCutsThem) {
  Sound loop(1.0f, true);
  Sound once(1.0f, false);
  // The bell runs from 0.9 s to 1.4 s, so 0.4 s of it passes the end of each one-second buffer.
  for (Sound* s : {&loop, &once}) s->add(0.9f, bell(noteFrequency(72), 0.5f, 0.5f));
  const std::size_t head = static_cast<std::size_t>(0.2f * kSampleRate);
  EXPECT_GT(peakOf(loop.samples(), 0, head), 0.05f);
  EXPECT_EQ(peakOf(once.samples(), 0, head), 0.0f);
}

TEST(SynthTest, FinishNormalisesAndSilencesTheEdges) {
  Sound s(0.3f, false);
  // With no attack or release in the noise, silent edges can come only from finish().
  s.add(0.0f, Noise{.duration = 0.3f, .attack = 0.0f, .release = 0.0f, .gain = 2.0f});
  s.finish(0.7f);
  const auto& x = s.samples();
  EXPECT_NEAR(peakOf(x, 0, x.size()), 0.7f, 1e-4f);
  EXPECT_EQ(x.front(), 0.0f);
  EXPECT_EQ(x.back(), 0.0f);
}

}  // namespace
}  // namespace tessalo::tools
