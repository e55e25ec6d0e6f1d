// The game's clips, each a short recipe for the synthesiser. Pitches are MIDI notes; most lines keep
// to the C major pentatonic scale so that sounds overlapping in play never clash.
#include "tools/sound_synth/clip_book.hpp"

#include <array>

namespace tessalo::tools {
namespace {

// Builds each clip by laying tones and filtered noise into a buffer at offsets in seconds, with
// some recipes adding room. Every recipe calls finish() last, because it scales the peak of the
// whole mix to the given level; gains before it therefore only balance the layers against each
// other. A one-shot buffer cuts what passes its end, while a loop wraps it to the start, so buffer
// length and layer length are chosen together. The recipes are gathered under their clip names in
// one list, built on first use.
float hz(float midi) {
  return noteFrequency(midi);
}

// Works on its own copy of the tone, so a preset can be passed straight in. The tone keeps its
// start pitch and gets a new end pitch.
Tone glide(Tone t, float endMidi) {
  t.endFrequency = hz(endMidi);
  return t;
}

Sound click() {
  Sound s(0.08f, false);
  s.add(0.0f, wood(1180.0f, 0.07f, 0.5f));
  // A 12 ms burst of noise sharpens the start of the wooden tone, which rings on for 70 ms.
  s.add(0.0f, Noise{.duration = 0.012f,
                    .attack = 0.001f,
                    .release = 0.008f,
                    .gain = 0.12f,
                    .lowPassStart = 6000.0f,
                    .lowPassEnd = 3000.0f,
                    .highPass = 1500.0f,
                    .seed = 7});
  s.finish(0.55f);
  return s;
}

// The caller must choose seconds to cover the last note, or its end is cut. For SoundStart the
// fourth note begins at 3 * 0.07 = 0.21 s and lasts 0.45 s, ending at 0.66 s in a 0.75 s clip.
Sound arpeggio(std::initializer_list<float> notes, float spacing, float noteLength, float seconds,
               float wet) {
  Sound s(seconds, false);
  float at = 0.0f;
  for (float n : notes) {
    s.add(at, bell(hz(n), noteLength, 0.4f));
    at += spacing;
  }
  s.room(wet);
  s.finish(0.7f);
  return s;
}

Sound soundWin() {
  Sound s(1.3f, false);
  const std::array<float, 4> run{67, 72, 76, 79};
  // The run starts notes at 0, 0.09, 0.18 and 0.27 s. The chord follows at 0.38 s and ends at 1.23
  // s, just inside the 1.3 s buffer.
  for (std::size_t i = 0; i < run.size(); ++i)
    s.add(0.09f * static_cast<float>(i), pluck(hz(run[i]), 0.35f, 0.35f));
  for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) s.add(0.38f, bell(hz(n), 0.85f, 0.28f));
  s.add(0.38f, pad(hz(60), 0.85f, 0.12f));
  s.room(0.35f);
  s.finish(0.7f);
  return s;
}

// One recipe serves both directions. Going in, the noise swells slowly while its filter opens from
// 600 to 4200 Hz and the tone climbs an octave; going out, the filter and the tone run the other
// way and the noise starts fast.
Sound swoosh(bool in) {
  Sound s(0.26f, false);
  const float lo = 600.0f;
  const float hi = 4200.0f;
  s.add(0.0f, Noise{.duration = 0.25f,
                    .attack = in ? 0.12f : 0.02f,
                    .decay = in ? 0.0f : 0.1f,
                    .release = 0.1f,
                    .gain = 0.35f,
                    .lowPassStart = in ? lo : hi,
                    .lowPassEnd = in ? hi : lo,
                    .highPass = 250.0f,
                    .seed = in ? 11u : 13u});
  Tone t = pad(hz(in ? 67 : 79), 0.24f, 0.2f);
  // The pad's own attack and release are replaced so that both fit in 0.24 s: 0.04 + 0.12 leaves
  // 0.08 s between them.
  t.attack = 0.04f;
  t.release = 0.12f;
  s.add(0.0f, glide(t, in ? 79 : 67));
  s.finish(0.5f);
  return s;
}

// Two bells sound together, then a higher and louder one answers 80 ms later. It ends at 0.58 s,
// close to the 0.6 s limit.
Sound soundRemove() {
  Sound s(0.6f, false);
  s.add(0.0f, bell(hz(76), 0.45f, 0.32f));
  s.add(0.0f, bell(hz(79), 0.45f, 0.26f));
  s.add(0.08f, bell(hz(84), 0.5f, 0.4f));
  s.room(0.3f);
  s.finish(0.7f);
  return s;
}

Sound soundVibration() {
  Sound s(0.3f, false);
  // Built from a plain Tone instead of a preset, since nearly everything is set here. The tremolo
  // at 22 Hz gives about six pulses in 0.28 s, and they make the buzz.
  Tone t;
  t.frequency = 165.0f;
  t.duration = 0.28f;
  t.attack = 0.02f;
  t.decay = 0.15f;
  t.release = 0.08f;
  t.gain = 0.5f;
  t.tremoloDepth = 0.7f;
  t.tremoloRate = 22.0f;
  t.partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 0.8f}, {3.0f, 0.1f, 0.6f}};
  s.add(0.0f, t);
  s.finish(0.5f);
  return s;
}

Sound soundFound() {
  Sound s(0.5f, false);
  s.add(0.0f, bell(hz(88), 0.45f, 0.4f));
  // A quieter bell seven semitones higher joins 30 ms later and colours the first without being
  // heard as a second note.
  s.add(0.03f, bell(hz(95), 0.35f, 0.14f));
  s.room(0.35f);
  s.finish(0.65f);
  return s;
}

Sound soundShake() {
  Sound s(0.36f, false);
  Tone first = wood(hz(62), 0.15f, 0.5f);
  first.vibratoDepth = 0.3f;
  first.vibratoRate = 14.0f;
  Tone second = wood(hz(57), 0.2f, 0.5f);
  second.vibratoDepth = 0.3f;
  second.vibratoRate = 14.0f;
  s.add(0.0f, first);
  // The second knock is five semitones lower and starts at 0.14 s, just before the first ends at
  // 0.15 s, so there is no gap between them.
  s.add(0.14f, second);
  s.finish(0.6f);
  return s;
}

// Ticks come every 0.055 s, and the modulo lets any count reuse the eight notes. The length must
// leave room for them: seven ticks end at 0.33 + 0.08 = 0.41 s in a 0.5 s clip.
Sound shuffle(int ticks, float seconds, float gain, std::uint32_t seed) {
  Sound s(seconds, false);
  static constexpr std::array<float, 8> kNotes{79, 74, 81, 76, 84, 72, 79, 86};
  for (int i = 0; i < ticks; ++i) {
    s.add(0.055f * static_cast<float>(i),
          wood(hz(kNotes[static_cast<std::size_t>(i) % kNotes.size()]), 0.08f, gain));
  }
  // The noise lasts as long as the clip less 0.05 s, so seconds has to be well above that. At 0.4
  // s it lasts 0.35 s, which still holds the 0.12 s attack and 0.2 s release. The seed is fixed
  // per clip because committed clips are compared with a fresh render.
  s.add(0.0f, Noise{.duration = seconds - 0.05f,
                    .attack = 0.12f,
                    .release = 0.2f,
                    .gain = 0.18f,
                    .lowPassStart = 1200.0f,
                    .lowPassEnd = 3500.0f,
                    .highPass = 400.0f,
                    .seed = seed});
  s.finish(0.55f);
  return s;
}

Sound hintThunder() {
  Sound s(0.8f, false);
  // The low-pass falls from 320 to 110 Hz, which keeps the noise a rumble that darkens as it
  // fades. The gliding bass below it drops seven semitones.
  s.add(0.0f, Noise{.duration = 0.75f,
                    .attack = 0.03f,
                    .decay = 0.25f,
                    .release = 0.3f,
                    .gain = 0.9f,
                    .lowPassStart = 320.0f,
                    .lowPassEnd = 110.0f,
                    .highPass = 35.0f,
                    .seed = 23});
  s.add(0.0f, glide(softBass(hz(43), 0.6f, 0.25f), 36));
  for (int i = 0; i < 4; ++i) {
    static constexpr std::array<float, 4> kSparkle{84, 88, 91, 96};
    // The sparkles start at 0.06, 0.12, 0.18 and 0.24 s, after the rumble's 0.03 s attack, so they
    // stand out from it.
    s.add(0.06f + 0.06f * static_cast<float>(i),
          bell(hz(kSparkle[static_cast<std::size_t>(i)]), 0.4f, 0.16f));
  }
  s.room(0.3f);
  s.finish(0.65f);
  return s;
}

Sound hint() {
  Sound s(0.65f, false);
  static constexpr std::array<float, 5> kRun{76, 79, 84, 88, 91};
  for (std::size_t i = 0; i < kRun.size(); ++i) {
    // Each bell is a little softer than the one before, from 0.3 down to 0.18, so the rising run
    // fades away instead of ending on its brightest note.
    s.add(0.05f * static_cast<float>(i), bell(hz(kRun[i]), 0.35f, 0.3f - 0.03f * static_cast<float>(i)));
  }
  s.room(0.45f);
  s.finish(0.6f);
  return s;
}

// Alternates two notes a whole tone apart. Five notes make it start and end on the lower one, and
// at 0.12 s each they overlap the 0.05 s spacing, so the trill has no gaps.
Sound hintJiggle() {
  Sound s(0.36f, false);
  for (int i = 0; i < 5; ++i)
    s.add(0.05f * static_cast<float>(i), pluck(hz(i % 2 == 0 ? 84 : 86), 0.12f, 0.3f));
  s.finish(0.55f);
  return s;
}

Sound winProgressBar() {
  Sound s(0.9f, false);
  Tone rise = pad(hz(72), 0.75f, 0.14f);
  rise.attack = 0.1f;
  rise.release = 0.2f;
  // The pad slides up the same octave that the plucked steps climb. The last step starts at 0.55 s
  // and lasts 0.2 s, so both end together at 0.75 s.
  s.add(0.0f, glide(rise, 84));
  static constexpr std::array<float, 6> kSteps{72, 74, 76, 79, 81, 84};
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    s.add(0.11f * static_cast<float>(i), pluck(hz(kSteps[i]), 0.2f, 0.25f));
  }
  s.room(0.25f);
  s.finish(0.6f);
  return s;
}

// The second bell is higher, louder and longer than the first, so the weight falls on the arrival.
// It ends at 0.52 s of 0.55 s.
Sound levelIncrement() {
  Sound s(0.55f, false);
  s.add(0.0f, bell(hz(79), 0.3f, 0.35f));
  s.add(0.1f, bell(hz(84), 0.42f, 0.4f));
  s.room(0.3f);
  s.finish(0.7f);
  return s;
}

Sound confetti() {
  Sound s(0.7f, false);
  // The gaps between pops are uneven on purpose of the effect: 0.07, 0.08, 0.06 and 0.09 s. Both
  // tables are read with the same index and must stay the same length.
  static constexpr std::array<float, 5> kPops{0.0f, 0.07f, 0.15f, 0.21f, 0.3f};
  static constexpr std::array<float, 5> kSparkle{91, 88, 96, 93, 100};
  for (std::size_t i = 0; i < kPops.size(); ++i) {
    s.add(kPops[i], Noise{.duration = 0.05f,
                          .attack = 0.001f,
                          .decay = 0.015f,
                          .release = 0.02f,
                          .gain = 0.5f,
                          .lowPassStart = 6000.0f,
                          .lowPassEnd = 2500.0f,
                          .highPass = 900.0f,
                          .seed = 31u + static_cast<std::uint32_t>(i)});
    // Each sparkle follows its pop by 20 ms, so the burst is heard first. The last one ends at
    // 0.62 s, inside the 0.7 s clip.
    s.add(kPops[i] + 0.02f, bell(hz(kSparkle[i]), 0.3f, 0.12f));
  }
  s.room(0.35f);
  s.finish(0.6f);
  return s;
}

Sound bonusProgress() {
  Sound s(0.3f, false);
  s.add(0.0f, pluck(hz(79), 0.12f, 0.35f));
  // Starts before the first pluck ends at 0.12 s, which joins the two into one upward step.
  s.add(0.07f, pluck(hz(84), 0.2f, 0.4f));
  s.room(0.2f);
  s.finish(0.6f);
  return s;
}

Sound bonusFull() {
  Sound s(1.05f, false);
  static constexpr std::array<float, 3> kRun{72, 76, 79};
  for (std::size_t i = 0; i < kRun.size(); ++i)
    s.add(0.08f * static_cast<float>(i), pluck(hz(kRun[i]), 0.3f, 0.35f));
  s.add(0.26f, bell(hz(84), 0.75f, 0.4f));
  s.add(0.26f, bell(hz(88), 0.7f, 0.18f));
  // The pads come in 20 ms ahead of the bells, so the chord is already swelling when they strike.
  // They end at 1.04 s, which leaves only 0.01 s of the buffer; lengthening them means lengthening
  // the clip.
  s.add(0.24f, pad(hz(60), 0.8f, 0.1f));
  s.add(0.24f, pad(hz(67), 0.8f, 0.08f));
  s.room(0.35f);
  s.finish(0.7f);
  return s;
}

Sound bonusBurst() {
  Sound s(0.65f, false);
  s.add(0.0f, Noise{.duration = 0.35f,
                    .attack = 0.002f,
                    .decay = 0.08f,
                    .release = 0.12f,
                    .gain = 0.6f,
                    .lowPassStart = 5000.0f,
                    .lowPassEnd = 700.0f,
                    .highPass = 150.0f,
                    .seed = 41});
  // The chord waits 30 ms so that the noise burst makes the first impact.
  for (float n : {84.0f, 88.0f, 91.0f}) s.add(0.03f, bell(hz(n), 0.55f, 0.2f));
  s.room(0.35f);
  s.finish(0.65f);
  return s;
}

// k counts from 0 and must stay below 6, as the table is read without a check. The pitch falls
// four semitones onto the table's note: for k = 0 it goes from 71 to 67.
Sound tileDrop(int k) {
  static constexpr std::array<float, 6> kNotes{67, 69, 72, 74, 76, 79};
  const float n = kNotes[static_cast<std::size_t>(k)];
  Sound s(0.13f, false);
  s.add(0.0f, glide(wood(hz(n + 4), 0.12f, 0.5f), n));
  s.finish(0.55f);
  return s;
}

// k runs from 0 to 4, and each step gives a higher pair. The second note starts 10 ms before the
// first ends and finishes at exactly 0.2 s, the full length of the clip.
Sound collectCoin(int k) {
  static constexpr std::array<std::array<float, 2>, 5> kPairs{
      {{79, 84}, {81, 86}, {84, 88}, {86, 91}, {88, 93}}};
  const auto& pair = kPairs[static_cast<std::size_t>(k)];
  Sound s(0.2f, false);
  s.add(0.0f, pluck(hz(pair[0]), 0.06f, 0.35f));
  s.add(0.05f, bell(hz(pair[1]), 0.15f, 0.4f));
  s.finish(0.6f);
  return s;
}

// k runs from 0 to 7 and picks a higher note each time, so a growing k is heard as a rising scale.
Sound letterSelect(int k) {
  static constexpr std::array<float, 8> kNotes{72, 74, 76, 79, 81, 84, 86, 88};
  Sound s(0.2f, false);
  s.add(0.0f, pluck(hz(kNotes[static_cast<std::size_t>(k)]), 0.18f, 0.45f));
  s.room(0.15f);
  s.finish(0.6f);
  return s;
}

// Each table note lies exactly an octave below the one letterSelect() has for the same k, so the
// two tables should change together. The glide falls from a semitone above the note to a semitone
// below: k = 0 goes from 61 to 59.
Sound letterDeselect(int k) {
  static constexpr std::array<float, 8> kNotes{60, 62, 64, 67, 69, 72, 74, 76};
  const float n = kNotes[static_cast<std::size_t>(k)];
  Sound s(0.16f, false);
  s.add(0.0f, glide(wood(hz(n + 1), 0.15f, 0.45f), n - 1));
  s.finish(0.5f);
  return s;
}

// A chord as MIDI notes, root first.
using Chord = std::array<float, 4>;

struct Note final {
  // Start, counted in beats from the beginning of the song and not of the bar, so beat 4 opens the
  // second bar.
  float beat;
  float beats;
  float midi;
};

// Pad, bass on beats 1 and 3, a soft music-box arpeggio in eighths and a bell melody; rendered in
// a loop so that the last bar's tails ring into the first.
Sound song(float bpm, const std::vector<Chord>& chords, const std::vector<Note>& melody, float arpGain,
           bool woodArp) {
  // At 90 beats a minute a beat lasts 0.667 s and a bar 2.667 s, so four chords make a loop of
  // about 10.67 s.
  const float beat = 60.0f / bpm;
  const float bar = 4.0f * beat;
  Sound s(bar * static_cast<float>(chords.size()), true);
  // Indexes into a chord's four notes, one for each of the eight eighths in a bar. Values must
  // stay from 0 to 3.
  static constexpr std::array<int, 8> kArp{0, 1, 2, 1, 3, 2, 1, 2};
  for (std::size_t b = 0; b < chords.size(); ++b) {
    const float at = bar * static_cast<float>(b);
    const Chord& c = chords[b];
    // Only the lower three notes go to the pad; the fourth is left to the arpeggio. The extra 0.7
    // s lets each chord fade under the next, and the last one under the first.
    for (std::size_t i = 0; i < 3; ++i) s.add(at, pad(hz(c[i]), bar + 0.7f, 0.11f));
    // The bass plays the root an octave down, which is why the root has to be the chord's first
    // note. Its second stroke in the bar is softer.
    s.add(at, softBass(hz(c[0] - 12), 2.0f * beat, 0.3f));
    s.add(at + 2.0f * beat, softBass(hz(c[0] - 12), 2.0f * beat, 0.24f));
    for (std::size_t e = 0; e < kArp.size(); ++e) {
      // An octave above the chord, which keeps the arpeggio clear of the pad.
      const float n = c[static_cast<std::size_t>(kArp[e])] + 12;
      const float when = at + beat * 0.5f * static_cast<float>(e);
      s.add(when, woodArp ? wood(hz(n), 0.35f, arpGain) : pluck(hz(n), 0.5f, arpGain));
    }
  }
  // The half second added to each note lets it ring into the next one. A note's start should lie
  // before the song's end, at four beats per chord.
  for (const Note& n : melody) s.add(n.beat * beat, bell(hz(n.midi), n.beats * beat + 0.5f, 0.17f));
  s.room(0.4f);
  // Quieter than the effects, which play over it.
  s.finish(0.45f);
  return s;
}

Sound musicMain() {
  // C, Am, F, G at an easy walking pace.
  const std::vector<Chord> chords{{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
  // The last note starts at beat 15 and lasts one beat, filling the 16 beats of the four chords.
  const std::vector<Note> melody{
      {0.0f, 1.5f, 79},  {1.5f, 0.5f, 76},  {2.0f, 1.0f, 74},  {3.0f, 1.0f, 72},  {4.0f, 1.5f, 76},
      {5.5f, 0.5f, 72},  {6.0f, 2.0f, 69},  {8.0f, 1.0f, 69},  {9.0f, 1.0f, 72},  {10.0f, 1.5f, 77},
      {11.5f, 0.5f, 76}, {12.0f, 1.5f, 74}, {13.5f, 0.5f, 76}, {14.0f, 1.0f, 74}, {15.0f, 1.0f, 71},
  };
  return song(90.0f, chords, melody, 0.07f, false);
}

Sound musicWin() {
  const std::vector<Chord> chords{{60, 64, 67, 72}, {55, 59, 62, 67}};
  const std::vector<Note> melody{{0.0f, 1.0f, 84}, {1.0f, 1.0f, 88}, {2.0f, 2.0f, 91},
                                 {4.0f, 1.0f, 86}, {5.0f, 1.0f, 83}, {6.0f, 2.0f, 79}};
  // At 200 beats a minute the two bars last only 2.4 s, and the melody's eight beats fill them
  // exactly.
  return song(200.0f, chords, melody, 0.08f, false);
}

Sound musicGame() {
  const std::vector<Chord> chords{{57, 60, 64, 69}, {53, 57, 60, 65}};
  const std::vector<Note> melody{
      {0.0f, 2.0f, 76}, {2.0f, 1.0f, 72}, {3.0f, 1.0f, 74}, {4.0f, 3.0f, 72}, {7.0f, 1.0f, 69}};
  // The same tempo and length as musicWin(), but a minor chord comes first and the arpeggio is
  // played on wood.
  return song(200.0f, chords, melody, 0.09f, true);
}

// The knight and aircraft scenes' sound table, by the names its callers play.
Sound desertWind() {
  Sound s(1.6f, true);
  // Two overlapping gusts, each longer than the loop, so the wrapped tails keep the level even.
  s.add(0.0f, Noise{.duration = 2.2f,
                    .attack = 0.6f,
                    .release = 0.6f,
                    .gain = 0.8f,
                    .lowPassStart = 500.0f,
                    .lowPassEnd = 1400.0f,
                    .highPass = 150.0f,
                    .seed = 51});
  // Starts half a loop after the first gust and has its own seed, so the two don't repeat the same
  // noise. Its filter closes while the first one's opens, which balances the brightness.
  s.add(0.8f, Noise{.duration = 2.2f,
                    .attack = 0.6f,
                    .release = 0.6f,
                    .gain = 0.7f,
                    .lowPassStart = 1300.0f,
                    .lowPassEnd = 600.0f,
                    .highPass = 150.0f,
                    .seed = 53});
  s.finish(0.5f);
  return s;
}

Sound cemetery() {
  Sound s(1.6f, true);
  for (float n : {45.0f, 52.0f, 57.0f, 60.0f}) {
    // Each tone lasts 3 s in a 1.6 s loop, so its last 1.4 s lie over its own beginning and cover
    // the slow start.
    Tone t = pad(hz(n), 3.0f, 0.12f);
    t.tremoloDepth = 0.3f;
    // A whole number of swells keeps the wrapped tail in step with the start it lies over.
    t.tremoloRate = 1.25f;  // two swells per loop
    s.add(0.0f, t);
  }
  // The low-pass cutoff stays at 700 Hz throughout, so the tail and the start match in colour
  // where they overlap.
  s.add(0.0f, Noise{.duration = 3.0f,
                    .attack = 0.8f,
                    .release = 0.8f,
                    .gain = 0.25f,
                    .lowPassStart = 700.0f,
                    .lowPassEnd = 700.0f,
                    .highPass = 200.0f,
                    .seed = 61});
  s.room(0.4f);
  s.finish(0.45f);
  return s;
}

Sound helicopter() {
  Sound s(0.72f, true);
  // Eight beats 0.09 s apart make exactly the loop's 0.72 s, so the rhythm runs evenly over the
  // seam. Changing the count or the spacing means changing the length too. Each beat has its own
  // seed, so they aren't identical.
  for (int i = 0; i < 8; ++i) {
    s.add(0.09f * static_cast<float>(i), Noise{.duration = 0.07f,
                                               .attack = 0.004f,
                                               .decay = 0.02f,
                                               .release = 0.03f,
                                               .gain = 0.9f,
                                               .lowPassStart = 600.0f,
                                               .lowPassEnd = 250.0f,
                                               .highPass = 60.0f,
                                               .seed = 71u + static_cast<std::uint32_t>(i)});
  }
  Tone hum = softBass(hz(38), 0.9f, 0.25f);
  // Zero decay holds the hum at full level until its release. It lasts 0.18 s longer than the
  // loop, so the tail stays full until 0.08 s after the seam and fades while the new attack rises.
  hum.decay = 0.0f;
  hum.attack = 0.1f;
  hum.release = 0.1f;
  s.add(0.0f, hum);
  s.finish(0.55f);
  return s;
}

Sound shotHandGun() {
  Sound s(0.25f, false);
  s.add(0.0f, Noise{.duration = 0.22f,
                    .attack = 0.001f,
                    .decay = 0.035f,
                    .release = 0.1f,
                    .gain = 0.9f,
                    .lowPassStart = 5000.0f,
                    .lowPassEnd = 900.0f,
                    .highPass = 300.0f,
                    .seed = 81});
  // The bass falls an octave in 0.15 s and gives weight below the noise, which has no content to
  // speak of under its 300 Hz high-pass.
  s.add(0.0f, glide(softBass(hz(45), 0.15f, 0.4f), 33));
  s.finish(0.6f);
  return s;
}

Sound missileFire() {
  Sound s(0.65f, false);
  // The filter opens from 800 to 4000 Hz while the bass below rises an octave, so the sound seems
  // to speed away. The gunshot and the explosion move downwards instead.
  s.add(0.0f, Noise{.duration = 0.6f,
                    .attack = 0.03f,
                    .decay = 0.3f,
                    .release = 0.25f,
                    .gain = 0.8f,
                    .lowPassStart = 800.0f,
                    .lowPassEnd = 4000.0f,
                    .highPass = 200.0f,
                    .seed = 83});
  s.add(0.0f, glide(softBass(hz(40), 0.5f, 0.3f), 52));
  s.finish(0.6f);
  return s;
}

Sound explosion() {
  Sound s(0.9f, false);
  // A 3 ms attack makes the blast sudden; the low-pass then sinks from 2200 to 120 Hz and leaves
  // only the rumble. The 0.85 s of noise fit the 0.9 s clip.
  s.add(0.0f, Noise{.duration = 0.85f,
                    .attack = 0.003f,
                    .decay = 0.25f,
                    .release = 0.35f,
                    .gain = 1.0f,
                    .lowPassStart = 2200.0f,
                    .lowPassEnd = 120.0f,
                    .highPass = 30.0f,
                    .seed = 89});
  s.add(0.0f, glide(softBass(hz(36), 0.7f, 0.45f), 24));
  s.room(0.3f);
  s.finish(0.65f);
  return s;
}

Sound slashEnemy() {
  Sound s(0.3f, false);
  // Noise alone, with the lows removed below 900 Hz. The 0.05 s attack makes it a swing through
  // the air and not a hit.
  s.add(0.0f, Noise{.duration = 0.26f,
                    .attack = 0.05f,
                    .decay = 0.08f,
                    .release = 0.12f,
                    .gain = 0.8f,
                    .lowPassStart = 6000.0f,
                    .lowPassEnd = 1200.0f,
                    .highPass = 900.0f,
                    .seed = 97});
  s.finish(0.5f);
  return s;
}

// The vertical jumper: a springy boing per platform kind, the propeller's whirr and the long fall.
Sound jumperBoing(float fromMidi, float toMidi, float seconds, float gain) {
  // The extra 0.05 s keeps the tone's end inside the buffer whatever length the caller gives. The
  // bounce rises one octave in 0.22 s; the spring and the trampoline rise two, over a longer time.
  Sound s(seconds + 0.05f, false);
  Tone t = glide(pluck(hz(fromMidi), seconds, gain), toMidi);
  t.vibratoDepth = 0.4f;
  t.vibratoRate = 18.0f;
  s.add(0.0f, t);
  // A short tick two octaves above the starting note marks the moment of contact.
  s.add(0.0f, wood(hz(fromMidi + 24.0f), 0.04f, 0.2f));
  s.finish(0.6f);
  return s;
}

Sound jumperBreak() {
  Sound s(0.35f, false);
  s.add(0.0f, wood(hz(55), 0.08f, 0.5f));
  for (int i = 0; i < 3; ++i) {
    // Three bursts start at 0.05, 0.11 and 0.17 s after the first knock. Each lasts 0.07 s,
    // slightly more than the spacing, so they run together as one crumbling sound.
    s.add(0.05f + 0.06f * static_cast<float>(i), Noise{.duration = 0.07f,
                                                       .attack = 0.002f,
                                                       .decay = 0.03f,
                                                       .release = 0.03f,
                                                       .gain = 0.6f,
                                                       .lowPassStart = 3000.0f,
                                                       .lowPassEnd = 900.0f,
                                                       .highPass = 300.0f,
                                                       .seed = 101u + static_cast<std::uint32_t>(i)});
  }
  s.finish(0.55f);
  return s;
}

// A whirr that loops while the propeller is on.
Sound jumperPropeller() {
  Sound s(0.36f, true);
  // Six beats of 0.06 s fill the 0.36 s loop exactly, so the whirr keeps its rhythm over the seam.
  for (int i = 0; i < 6; ++i) {
    s.add(0.06f * static_cast<float>(i), Noise{.duration = 0.05f,
                                               .attack = 0.004f,
                                               .decay = 0.015f,
                                               .release = 0.02f,
                                               .gain = 0.5f,
                                               .lowPassStart = 2500.0f,
                                               .lowPassEnd = 1200.0f,
                                               .highPass = 400.0f,
                                               .seed = 131u + static_cast<std::uint32_t>(i)});
  }
  // The hum is 0.04 s longer than the loop. Its tail holds full level for the 0.02 s in which the
  // new attack rises, then fades, so the level doesn't dip at the seam.
  Tone hum = pad(hz(67), 0.4f, 0.2f);
  hum.attack = 0.02f;
  hum.release = 0.02f;
  hum.tremoloDepth = 0.6f;
  // One swell every 0.06 s, the same rate as the noise beats, which makes six whole swells per
  // loop.
  hum.tremoloRate = 16.6667f;
  s.add(0.0f, hum);
  s.finish(0.5f);
  return s;
}

Sound jumperFall() {
  Sound s(0.9f, false);
  // Falls three octaves in 0.85 s.
  Tone t = glide(bell(hz(84), 0.85f, 0.4f), 48);
  // Without this the bell would die away early; held at full level, it stays audible until the
  // release begins at 0.55 s.
  t.decay = 0.0f;
  t.release = 0.3f;
  t.vibratoDepth = 0.3f;
  t.vibratoRate = 7.0f;
  s.add(0.0f, t);
  s.room(0.2f);
  s.finish(0.6f);
  return s;
}

std::vector<ClipRecipe> buildBook() {
  // Holds each recipe as something to call, so building the list renders no sound. The flag must
  // agree with the loop argument the recipe gives its Sound, and the name is also the clip's file
  // name without its extension.
  std::vector<ClipRecipe> book{
      {"Click", false, click},
      {"SoundStart", false,
       [] {
         return arpeggio({72, 76, 79, 84}, 0.07f, 0.45f, 0.75f, 0.3f);
       }},
      {"SoundWin", false, soundWin},
      {"SoundIn", false, [] { return swoosh(true); }},
      {"SoundOut", false, [] { return swoosh(false); }},
      {"SoundRemove", false, soundRemove},
      {"SoundVibration", false, soundVibration},
      {"SoundFound", false, soundFound},
      {"SoundShake", false, soundShake},
      {"ShuffleLetters", false, [] { return shuffle(7, 0.5f, 0.35f, 17); }},
      {"AutoShuffle", false, [] { return shuffle(4, 0.4f, 0.25f, 19); }},
      {"HintThunder", false, hintThunder},
      {"Hint", false, hint},
      {"HintJiggle", false, hintJiggle},
      {"WinProgressBar", false, winProgressBar},
      {"LevelIncrement", false, levelIncrement},
      {"Confetti", false, confetti},
      {"BonusProgress", false, bonusProgress},
      {"BonusFull", false, bonusFull},
      {"BonusBurst", false, bonusBurst},
      {"MusicMain", true, musicMain},
      {"MusicWin", true, musicWin},
      {"MusicGame", true, musicGame},
      {"DesertWind", true, desertWind},
      {"Cemetery", true, cemetery},
      {"Helicopter", true, helicopter},
      {"ShotHandGun", false, shotHandGun},
      {"MissileFire", false, missileFire},
      {"Explosion", false, explosion},
      {"SlashEnemy", false, slashEnemy},
      {"JumperBounce", false, [] { return jumperBoing(62, 74, 0.22f, 0.5f); }},
      {"JumperBreak", false, jumperBreak},
      {"JumperSpring", false, [] { return jumperBoing(60, 84, 0.35f, 0.55f); }},
      {"JumperTrampoline", false, [] { return jumperBoing(55, 79, 0.42f, 0.55f); }},
      {"JumperPropeller", true, jumperPropeller},
      {"JumperFall", false, jumperFall},
  };
  // Names count from 1 and table indexes from 0, so TileDrop1 is tileDrop(0). The count must not
  // exceed the recipe's table. k is captured by value because the recipe is called after this loop
  // has ended.
  for (int k = 0; k < 6; ++k)
    book.push_back({"TileDrop" + std::to_string(k + 1), false, [k] { return tileDrop(k); }});
  for (int k = 0; k < 5; ++k)
    book.push_back({"CollectCoin" + std::to_string(k + 1), false, [k] { return collectCoin(k); }});
  for (int k = 0; k < 8; ++k) {
    book.push_back({"LetterSelect" + std::to_string(k + 1), false, [k] { return letterSelect(k); }});
  }
  for (int k = 0; k < 8; ++k) {
    book.push_back({"LetterDeselect" + std::to_string(k + 1), false, [k] { return letterDeselect(k); }});
  }
  return book;
}

}  // namespace

const std::vector<ClipRecipe>& clipBook() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<ClipRecipe> book = buildBook();
  return book;
}

}  // namespace tessalo::tools
