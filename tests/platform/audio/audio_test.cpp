// Sound clips from WAV files, sources timed on the engine clock, and playing with or without a
// sound device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/sdl/mixer_backend.hpp"

namespace tessalo::audio {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV needs: 22050 is 0x5622 and becomes 22 56 00 00.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies four characters without the terminating zero, so the text must have at least four.
void tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A WAV file: format, channels, rate, bits; `frames` frames of silence; optionally a LIST chunk
// of odd length before the data, and a data size that claims more than is there.
Bytes wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t frames,
          bool extraChunk = false, std::uint32_t missing = 0) {
  Bytes body;
  tag(body, "WAVE");
  tag(body, "fmt ");
  // The size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  put32(body, 16);
  put16(body, format);
  put16(body, channels);
  put32(body, rate);
  // Bytes per second: 22050 frames of one 16-bit channel make 44100. The next field is the bytes
  // per frame, here 2.
  put32(body, rate * channels * bits / 8);
  put16(body, static_cast<std::uint16_t>(channels * bits / 8));
  put16(body, bits);
  if (extraChunk) {
    tag(body, "LIST");
    // The size says 3 although four bytes follow, because RIFF does not count the padding byte. A
    // reader that skips just three bytes lands on the zero and misses the data chunk.
    put32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // padded to even length
  }
  const std::uint32_t dataBytes = frames * channels * bits / 8;
  tag(body, "data");
  // The extra goes into the claimed size alone; the bytes written below stay at dataBytes.
  put32(body, dataBytes + missing);
  body.insert(body.end(), dataBytes, 0);
  Bytes out;
  tag(out, "RIFF");
  // The RIFF size counts what comes after it, so the body is built first and measured here.
  put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST(AudioClipTest, ReadsPcmWavHeadersAndRefusesOthers) {
  // The expected length is frames divided by rate in seconds: 11025 / 22050 = 0.5 and 2000 / 8000
  // = 0.25. In the case cut short, 100 frames make 200 bytes while the header claims 250. The
  // length of a refused case is not compared.
  const struct {
    const char* name;
    Bytes bytes;
    bool ok;
    float length;
  } cases[] = {
      {"mono 16-bit", wav(1, 1, 22050, 16, 11025), true, 0.5f},
      {"stereo 8-bit with a chunk before the data", wav(1, 2, 8000, 8, 2000, true), true, 0.25f},
      {"float samples", wav(3, 1, 44100, 32, 44100), true, 1.0f},
      {"compressed", wav(0x55, 1, 22050, 16, 100), false, 0},
      {"data cut short", wav(1, 1, 22050, 16, 100, false, 50), false, 0},
      {"not a RIFF file", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, false, 0},
      {"empty", Bytes{}, false, 0},
  };
  for (const auto& c : cases) {
    const auto clip = AudioClip::fromWav(c.name, c.bytes);
    EXPECT_EQ(clip.has_value(), c.ok) << c.name;
    if (clip) {
      EXPECT_NEAR(clip->length, c.length, 1e-6f) << c.name;
    }
  }
}

TEST(AudioClipTest, ClipsComeFromTheSoundFolderByName) {
  AudioSystem& sys = AudioSystem::instance();
  sys.setSoundFolder(std::string(TESSALO_SOURCE_DIR) + "/resources/sounds");
  // The audio system is one shared instance, so clips kept from earlier use are dropped before the
  // lookups below.
  sys.clearClips();
  const auto click = sys.clip("Click");
  ASSERT_TRUE(click);
  EXPECT_GT(click->length, 0.0f);
  EXPECT_EQ(sys.clip("Click"), click) << "loaded once";
  EXPECT_EQ(sys.clip("NoSuchClip"), nullptr);
  // This path leads back to the Click file that was just loaded, so the refusal is due to the name
  // and not to an absent file.
  EXPECT_EQ(sys.clip("../sounds/Click"), nullptr) << "names never leave the folder";
}

// Gives each test an engine, a half-second clip and a source that holds it, with no backend
// installed. The engine is a member, so it is already running when the constructor body creates
// the game object.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    AudioSystem::instance().setBackend(nullptr);
    clip_ = std::make_shared<const AudioClip>(*AudioClip::fromWav("Half", wav(1, 1, 22050, 16, 11025)));
    source_ = engine::GameObject::create("Speaker")->addComponent<AudioSource>();
    source_->clip = clip_;
  }
  // Advances the engine to clock time t in steps of at most 10 ms, the last one shortened to land
  // on t. The 1e-9 margin absorbs rounding that would otherwise cause one more tiny step. A time
  // already reached does nothing.
  void stepTo(double t) {
    while (engine::Time::unscaledTime() < t - 1e-9) engine_.step(std::min(1.0 / 100.0, t - engine::Time::unscaledTime()));
  }
  engine::Engine engine_;
  std::shared_ptr<const AudioClip> clip_;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayingFollowsTheClipLengthOnRealTimeEvenWhenTheGameIsPaused) {
  engine_.step(0.01);
  // With the scale at zero, game time stands still; stepTo watches the unscaled clock, which must
  // go on for its loop to end.
  engine::Time::setTimeScale(0.0f);
  const double start = engine::Time::unscaledTime();
  source_->play();
  // The clip lasts 0.5 s, so the checks at 0.49 and 0.51 sit just on either side of its end.
  stepTo(start + 0.49);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.49f, 1e-4f);
  stepTo(start + 0.51);
  EXPECT_FALSE(source_->isPlaying());

  // Double pitch halves the playing time to 0.25 s; the checks fall at 0.24 and 0.26.
  source_->pitch = 2.0f;
  source_->play();
  stepTo(engine::Time::unscaledTime() + 0.24);
  EXPECT_TRUE(source_->isPlaying());
  stepTo(engine::Time::unscaledTime() + 0.02);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, LoopsMuteStopAndOneShots) {
  source_->loop = true;
  source_->mute = true;
  source_->play();
  // The argument is a time on the engine clock, not a span counted from play().
  stepTo(3.0);
  EXPECT_TRUE(source_->isPlaying()) << "a muted loop still plays";
  source_->stop();
  EXPECT_FALSE(source_->isPlaying());
  source_->playOneShot(clip_);
  EXPECT_FALSE(source_->isPlaying()) << "one-shots are not the source's clip";
  source_->clip = nullptr;
  // With no clip set, play() has nothing to start and the source stays idle.
  source_->play();
  EXPECT_FALSE(source_->isPlaying());
  // Disabling the object stops its sound.
  source_->clip = clip_;
  source_->loop = false;
  source_->play();
  source_->gameObject()->setActive(false);
  EXPECT_FALSE(source_->isPlaying());
}

// The device's side of a delayed start: which clips were started, and when on the engine clock.
class StartsBackend final : public AudioBackend {
 public:
  bool available() const override { return true; }
  int play(const std::shared_ptr<const AudioClip>&, float, bool) override {
    // Notes the clock at the moment of the call, so the list gives both the number of starts and
    // their times.
    starts.push_back(engine::Time::unscaledTime());
    // Handles count up from 1 and start over when a test clears the list; stop and setVolume
    // ignore them, so repeats do no harm.
    return static_cast<int>(starts.size());
  }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void setMasterVolume(float) override {}
  std::vector<double> starts;
};

TEST_F(AudioSourceTest, ADelayedStartCountsAsPlayingAndIsNotPushedBackByPlayUnlessPlaying) {
  auto owned = std::make_unique<StartsBackend>();
  // Taken before the move, which leaves owned null. The test reads through this pointer while the
  // backend is installed.
  StartsBackend* device = owned.get();
  AudioSystem::instance().setBackend(std::move(owned));
  engine_.step(0.01);
  const double start = engine::Time::unscaledTime();
  source_->playDelayed(1.2f);
  // A caller that plays it each frame unless it plays, as a striking enemy does.
  auto everyFrameUntil = [&](double t) {
    while (engine::Time::unscaledTime() < t - 1e-9) {
      // If waiting did not count as playing, this would ask again on each 10 ms frame, move the
      // start another 1.2 s away each time, and no sound would ever be heard.
      if (!source_->isPlaying()) source_->playDelayed(1.2f);
      engine_.step(0.01);
    }
  };
  everyFrameUntil(start + 1.19);
  EXPECT_TRUE(source_->isPlaying()) << "waiting counts as playing";
  EXPECT_TRUE(device->starts.empty()) << "nothing heard before its time";
  EXPECT_FLOAT_EQ(source_->time(), 0.0f);
  everyFrameUntil(start + 1.21);
  ASSERT_EQ(device->starts.size(), 1u);
  // The start happens on an engine step, so it can be up to one 10 ms step late; the tolerance is
  // slightly more than that.
  EXPECT_NEAR(device->starts[0], start + 1.2, 0.011) << "heard at its time, not pushed back";
  EXPECT_TRUE(source_->isPlaying());
  // The half-second clip ends 1.7 s after the call; the next request waits again.
  everyFrameUntil(start + 1.69);
  EXPECT_EQ(device->starts.size(), 1u);
  // Uses stepTo because everyFrameUntil would request a new start as soon as the clip ended at 1.7
  // s.
  stepTo(start + 1.71);
  EXPECT_FALSE(source_->isPlaying());

  // Paused while waiting: not playing, and the wait resumes where it stood.
  device->starts.clear();
  const double second = engine::Time::unscaledTime();
  source_->playDelayed(1.0f);
  stepTo(second + 0.5);
  source_->pause();
  EXPECT_FALSE(source_->isPlaying());
  stepTo(second + 3.0);
  EXPECT_TRUE(device->starts.empty()) << "a paused wait does not run out";
  source_->unPause();
  EXPECT_TRUE(source_->isPlaying());
  // The pause came after 0.5 s of a 1.0 s wait, so 0.5 s remained when it was lifted at 3.0. The
  // start is due at 3.5, between the checks at 3.49 and 3.52.
  stepTo(second + 3.49);
  EXPECT_TRUE(device->starts.empty());
  stepTo(second + 3.52);
  EXPECT_EQ(device->starts.size(), 1u);

  // play() starts at once, a waiting start included; stop() cancels a wait.
  device->starts.clear();
  source_->playDelayed(5.0f);
  source_->play();
  EXPECT_EQ(device->starts.size(), 1u);
  source_->playDelayed(0.3f);
  source_->stop();
  EXPECT_FALSE(source_->isPlaying());
  // One second outlasts the 0.3 s delay, so a wait that survived stop() would have added a second
  // start by now.
  stepTo(engine::Time::unscaledTime() + 1.0);
  EXPECT_EQ(device->starts.size(), 1u);
  // The audio system outlives the test, so the recording backend must not stay installed in it.
  AudioSystem::instance().setBackend(nullptr);
}

// Both cases open and close the device in one test, so that the driver choice is the test's.
TEST(MixerBackendTest, NoDeviceMeansSilenceAndADeviceMeansTheMixer) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copies the text because setenv may invalidate what getenv returned; after this the pointer is
  // used just to tell whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    auto silent = sdl::MixerBackend::open();
    // open() returns a backend object even when the device cannot be opened; available() tells the
    // two cases apart.
    EXPECT_FALSE(silent->available());
    AudioSystem::instance().setBackend(std::move(silent));
    engine::Engine engine;
    auto* source = engine::GameObject::create("Speaker")->addComponent<AudioSource>();
    // 2205 frames at 22050 Hz last 0.1 s, so the 0.2 s step below runs past the end. The source
    // keeps time without a device.
    source->clip = std::make_shared<const AudioClip>(*AudioClip::fromWav("Tone", wav(1, 1, 22050, 16, 2205)));
    source->play();
    EXPECT_TRUE(source->isPlaying());
    engine.step(0.2);
    EXPECT_FALSE(source->isPlaying());
    AudioSystem::instance().setListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  }
  // SDL's dummy driver accepts sound and discards it, so the mixer path runs on machines without
  // sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    auto mixer = sdl::MixerBackend::open();
    ASSERT_TRUE(mixer->available());
    auto clip = std::make_shared<const AudioClip>(*AudioClip::fromWav("Tone", wav(1, 1, 22050, 16, 2205)));
    const int voice = mixer->play(clip, 0.8f, false);
    EXPECT_GE(voice, 0);
    mixer->setVolume(voice, 0.2f);
    mixer->stop(voice);
    mixer->stop(voice);  // a second stop of the same voice is harmless
    mixer->setMasterVolume(1.0f);
  }
  AudioSystem::instance().setBackend(nullptr);
  // The volume was set to 0.5 above and would otherwise carry over into later tests.
  AudioSystem::instance().setListenerVolume(1.0f);
  // A variable that was unset is removed again rather than left as an empty string.
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace tessalo::audio
