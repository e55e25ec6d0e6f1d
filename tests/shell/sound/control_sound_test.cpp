// The sound hub on a hand clock with a recording sound device: graded sounds, the timed chains, the
// sequence players (short clip arrays included), the music and the switches; and the confetti.
#include "shell/sound/control_sound.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/particle_system.hpp"
#include "shell/sound/collect_coin.hpp"
#include "shell/sound/control_particle.hpp"
#include "shell/sound/tile_drop.hpp"
#include "tests/shell/effects/hub_world.hpp"

namespace tessalo::shell {
namespace {

using testing::HubWorld;
using testing::kFrame;

// Every clip the hub plays, with the game time it started at and the volume it was given.
class RecordingBackend final : public audio::AudioBackend {
 public:
  struct Play {
    std::string clip;
    double at;
    float volume;
  };
  bool available() const override { return true; }
  // A null clip is recorded under an empty name instead of being dropped, so it still shows up in
  // the counts. The returned id is the list size after the push, so ids start at 1 and stay
  // distinct until a test clears the list.
  int play(const std::shared_ptr<const audio::AudioClip>& clip, float volume, bool) override {
    plays.push_back({clip ? clip->name : "", engine::Time::time(), volume});
    return static_cast<int>(plays.size());
  }
  void stop(int) override {}
  // Only the volume handed to play() is kept. Later changes and stops leave no trace, so the list
  // holds starts and nothing else.
  void setVolume(int, float) override {}
  void setMasterVolume(float) override {}

  // Returns copies in playing order, which stay valid when the test clears the list afterwards.
  std::vector<Play> of(const std::string& name) const {
    std::vector<Play> out;
    for (const Play& p : plays) {
      if (p.clip == name) out.push_back(p);
    }
    return out;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Play& p : plays) out.push_back(p.clip);
    return out;
  }
  std::vector<Play> plays;
};

constexpr float kClipLength = 0.1f;

// Sets only the name, the format and the lengths, with no samples, which is enough for a device
// that just notes names. At 0.1 seconds the clip has 22050 * 0.1 = 2205 frames, and frames and
// length agree.
std::shared_ptr<const audio::AudioClip> clip(const std::string& name) {
  auto c = std::make_shared<audio::AudioClip>();
  c->name = name;
  c->frequency = 22050;
  c->channels = 1;
  c->bitsPerSample = 16;
  c->frames = static_cast<std::size_t>(22050 * kClipLength);
  c->length = kClipLength;
  return c;
}

// The audio system is a process-wide singleton, so the fixture replaces both its clips and its
// device. The order in the constructor counts: clips first, then the recorder, and only then the
// hub with its sound objects, so that nothing is built or played against leftovers of another
// test.
class ControlSoundTest : public ::testing::Test {
 protected:
  ControlSoundTest() {
    audio::AudioSystem& system = audio::AudioSystem::instance();
    system.clearClips();
    for (const char* n :
         {"MusicMain",   "MusicWin",    "MusicGame",      "SoundStart",  "SoundWin",       "SoundIn",
          "SoundOut",    "SoundRemove", "SoundVibration", "SoundFound",  "SoundShake",     "ShuffleLetters",
          "HintThunder", "Hint",        "HintJiggle",     "AutoShuffle", "WinProgressBar", "LevelIncrement",
          "Confetti",    "Click",       "BonusProgress",  "BonusFull",   "BonusBurst"}) {
      system.addClip(clip(n));
    }
    // Eight clips for each stem are more than some players use: TileDrop holds six and the coin
    // run plays five. A run that went past its own array would therefore show up as an extra name.
    for (int i = 1; i <= 8; ++i) {
      for (const char* stem : {"TileDrop", "CollectCoin", "LetterSelect", "LetterDeselect"}) {
        system.addClip(clip(stem + std::to_string(i)));
      }
    }
    auto backend = std::make_unique<RecordingBackend>();
    // The raw pointer is taken before the move, because the audio system owns the recorder from
    // then on. It may be used until the destructor installs the silent device.
    device = backend.get();
    system.setBackend(std::move(backend));
    sound = engine::GameObject::create("ControlSound")->addComponent<ControlSound>();
    sound->BuildSoundObjects();
  }
  // This body runs before the members are destroyed, so the world still exists while the recorder
  // is replaced and the clips are dropped.
  ~ControlSoundTest() override {
    audio::AudioSystem::instance().setBackend(std::make_unique<audio::SilentBackend>());
    audio::AudioSystem::instance().clearClips();
  }

  // Runs frames until game time `t` (seconds since the test's first frame) has been passed.
  void runUntil(double t) {
    while (engine::Time::time() < start + t) world.frame();
  }

  // Being a member, the world is ready before the constructor body creates the hub's game object.
  HubWorld world;
  RecordingBackend* device = nullptr;
  ControlSound* sound = nullptr;
  // Zero until a timed test runs one frame and stores the time. A test that calls runUntil() must
  // set it first, or the wait is measured from time zero.
  double start = 0.0;
};

TEST_F(ControlSoundTest, GradedSoundsTakeTheSelectionLengthUpToTheLastClip) {
  // Cut to five clips so that the upper limit can be seen. The count is one-based: 3 plays the
  // third clip, 9 is held down to the fifth, and zero or a negative count plays nothing.
  sound->LetterSelects.resize(5);
  struct Case {
    int count;
    const char* plays;  // empty: nothing
  };
  const Case cases[] = {{3, "LetterSelect3"},
                        {9, "LetterSelect5"},
                        {5, "LetterSelect5"},
                        {1, "LetterSelect1"},
                        {0, ""},
                        {-4, ""}};
  for (const Case& c : cases) {
    device->plays.clear();
    sound->PlayLetterSelects(c.count);
    if (*c.plays) {
      EXPECT_EQ(device->names(), std::vector<std::string>{c.plays}) << c.count;
    } else {
      EXPECT_TRUE(device->plays.empty()) << c.count;
    }
  }
  device->plays.clear();
  sound->PlayLetterDeselects(0);
  sound->PlayLetterDeselects(2);
  EXPECT_EQ(device->names(), std::vector<std::string>{"LetterDeselect2"});
  sound->LetterDeselects.clear();
  sound->PlayLetterDeselects(3);
  // The single entry is still the one from the call with 2 above, so the call on the empty array
  // added nothing.
  EXPECT_EQ(device->plays.size(), 1u) << "an empty array plays nothing";
}

TEST_F(ControlSoundTest, TwoBonusWordsATenthApartGiveTwoChimesAndTwoBarSounds) {
  world.frame();
  start = engine::Time::time();
  sound->PlaySoundFound();
  runUntil(0.1);
  sound->PlaySoundFound();
  runUntil(0.5);
  const auto chimes = device->of("SoundFound");
  const auto bars = device->of("BonusProgress");
  ASSERT_EQ(chimes.size(), 2u);
  ASSERT_EQ(bars.size(), 2u);
  // Delayed sounds can only start on a frame, hence one frame of tolerance.
  EXPECT_NEAR(bars[0].at - chimes[0].at, 0.2, kFrame + 1e-6);
  EXPECT_NEAR(bars[1].at - chimes[1].at, 0.2, kFrame + 1e-6);
}

TEST_F(ControlSoundTest, AFullBarGivesFanfareBurstThenTheCoinCascade) {
  world.frame();
  start = engine::Time::time();
  sound->PlayBonusFull();
  runUntil(3.0);
  const auto fanfare = device->of("BonusFull");
  const auto burst = device->of("BonusBurst");
  ASSERT_EQ(fanfare.size(), 1u);
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_NEAR(fanfare[0].at - start, 0.0, 1e-9);
  EXPECT_NEAR(burst[0].at - start, 1.0, kFrame + 1e-6);
  std::vector<std::string> coins;
  double last = 0.0;
  for (const auto& p : device->plays) {
    // rfind with position 0 tests for a prefix, which leaves the fanfare and the burst out of the
    // coin checks.
    if (p.clip.rfind("CollectCoin", 0) != 0) continue;
    if (coins.empty()) {
      EXPECT_NEAR(p.at - start, 1.66, 2 * kFrame + 1e-6);
    } else {
      // Only the gap to the previous coin is checked, so frame rounding may stretch the run but
      // may not make two coins overlap.
      EXPECT_GE(p.at - last, kClipLength - 1e-6) << "each starts after the one before has ended";
    }
    last = p.at;
    coins.push_back(p.clip);
  }
  EXPECT_EQ(coins, (std::vector<std::string>{"CollectCoin1", "CollectCoin2", "CollectCoin3", "CollectCoin4",
                                             "CollectCoin5"}));
}

// isStart is raised by the call and falls when the run is over. count is the zero-based index of
// the clip and rests on the last one played: 5 after six clips, 2 after three.
TEST_F(ControlSoundTest, SequencesPlayTheirRunInOrderAndStopAtTheEndOfTheirClips) {
  auto* tiles = sound->TileDrop->getComponent<TileDrop>();
  ASSERT_NE(tiles, nullptr);
  ASSERT_EQ(tiles->TileDrops.size(), 6u);
  sound->PlayTileDrop();
  EXPECT_TRUE(tiles->isStart);
  // Six clips of 0.1 seconds need a good half second, so two seconds would also reveal a run that
  // loops or goes too far.
  world.run(2.0);
  EXPECT_EQ(device->names(), (std::vector<std::string>{"TileDrop1", "TileDrop2", "TileDrop3", "TileDrop4",
                                                       "TileDrop5", "TileDrop6"}));
  EXPECT_FALSE(tiles->isStart);
  EXPECT_EQ(tiles->count, 5);

  // A scene with fewer clips than the run plays the clips it has and ends there.
  tiles->TileDrops.resize(3);
  device->plays.clear();
  sound->PlayTileDrop();
  world.run(2.0);
  EXPECT_EQ(device->names(), (std::vector<std::string>{"TileDrop1", "TileDrop2", "TileDrop3"}));
  EXPECT_FALSE(tiles->isStart);
  EXPECT_EQ(tiles->count, 2);

  // With no clips at all the run must end by itself, without indexing the array or leaving isStart
  // raised.
  tiles->TileDrops.clear();
  device->plays.clear();
  sound->PlayTileDrop();
  world.run(0.5);
  EXPECT_TRUE(device->plays.empty());
  EXPECT_FALSE(tiles->isStart);
}

TEST_F(ControlSoundTest, PlayingAgainRestartsTheRunAndMutedRunsStillStep) {
  auto* coins = sound->CollectCoin->getComponent<CollectCoin>();
  sound->PlayCollectCoinNow();
  // A quarter of a second gets past the first 0.1 second clip but not through all five, so the
  // second call interrupts a live run.
  world.run(0.25);
  EXPECT_GT(coins->count, 0);
  device->plays.clear();
  sound->PlayCollectCoinNow();
  EXPECT_EQ(coins->count, 0);
  world.run(1.0);
  EXPECT_EQ(device->names().front(), "CollectCoin1");
  // Exactly five starts: nothing left over from the interrupted run is played alongside the new
  // one.
  EXPECT_EQ(device->plays.size(), 5u);

  sound->SoundMute();
  device->plays.clear();
  sound->PlayTileDrop();
  world.run(2.0);
  ASSERT_EQ(device->plays.size(), 6u);
  // A muted source still reaches the device, at volume zero. Six such starts show that the run is
  // stepped by time and does not stall when the sound is off.
  for (const auto& p : device->plays) EXPECT_EQ(p.volume, 0.0f) << p.clip;
}

TEST_F(ControlSoundTest, TheSwitchesMuteAndUnmuteEverySourceOfTheirKind) {
  auto isMusic = [&](const audio::AudioSource* s) {
    return s == ControlSound::SourceOf(sound->MusicMain) || s == ControlSound::SourceOf(sound->MusicWin) ||
           s == ControlSound::SourceOf(sound->MusicGame);
  };
  const auto sources = sound->getComponentsInChildren<audio::AudioSource>(true);
  // The loops below check whatever this list holds, so the total of 41 is pinned first. Otherwise
  // a source that was never built would go unnoticed.
  ASSERT_EQ(sources.size(), 3u + 20u + 2u + 16u);

  sound->SoundMute();
  for (const audio::AudioSource* s : sources) EXPECT_EQ(s->mute, !isMusic(s)) << s->gameObject()->name();
  sound->MusicMute();
  for (const audio::AudioSource* s : sources) {
    // MusicMute() leaves the MusicGame source alone. With both switches off it is the only source
    // not muted, and after SoundOpen() just the main and win music remain muted.
    EXPECT_EQ(s->mute, s != ControlSound::SourceOf(sound->MusicGame)) << s->gameObject()->name();
  }
  sound->SoundOpen();
  for (const audio::AudioSource* s : sources) {
    EXPECT_EQ(s->mute, isMusic(s) && s != ControlSound::SourceOf(sound->MusicGame))
        << s->gameObject()->name();
  }
  sound->MusicOpen();
  for (const audio::AudioSource* s : sources) EXPECT_FALSE(s->mute) << s->gameObject()->name();

  // The first argument is the music switch and the second the sound switch, as the next two checks
  // show.
  sound->ApplySwitches(false, true);
  EXPECT_TRUE(ControlSound::SourceOf(sound->MusicMain)->mute);
  EXPECT_FALSE(ControlSound::SourceOf(sound->Click)->mute);
  EXPECT_FALSE(sound->ApplySavedSwitches()) << "without a main controller there is nothing saved to read";
  // A failed read must leave the switches as they were, so the main music stays muted from the
  // call above.
  EXPECT_TRUE(ControlSound::SourceOf(sound->MusicMain)->mute);
}

// Asking for the main music again does not restart it, and asking for the game or win music
// neither plays those clips nor changes currentMusic.
TEST_F(ControlSoundTest, TheMainMusicStartsOnceAndKeepsPlayingThroughTheGame) {
  sound->SetCurrentMusicMain();
  world.run(0.05);
  sound->SetCurrentMusicMain();
  sound->SetCurrentMusicGame();
  sound->SetCurrentMusicWin();
  EXPECT_EQ(device->of("MusicMain").size(), 1u);
  EXPECT_TRUE(sound->currentMusic == sound->MusicMain);
  EXPECT_TRUE(device->of("MusicGame").empty());
  EXPECT_TRUE(device->of("MusicWin").empty());
}

// The hub keeps its handle to the destroyed object, so playing it and muting all sources both have
// to cope with an empty handle.
TEST_F(ControlSoundTest, AMissingSoundObjectIsSkipped) {
  engine::GameObject::destroy(sound->Click.get());
  world.frame();
  sound->PlayClick();
  sound->SoundMute();
  EXPECT_TRUE(device->of("Click").empty());
}

TEST(ControlParticleTest, PlaysAllFiveAndStopsThenClearsThem) {
  HubWorld world;
  auto* confetti = engine::GameObject::create("ControlParticle")->addComponent<ControlParticle>();
  EXPECT_EQ(ControlParticle::Instance, confetti);
  // Pointers to the handles themselves, so that the loop can fill each slot of the component with
  // a new object.
  engine::Handle<engine::GameObject>* slots[] = {&confetti->ParticleSystem0, &confetti->ParticleSystem1,
                                                 &confetti->ParticleSystem2, &confetti->ParticleSystem3,
                                                 &confetti->ParticleSystem4};
  std::vector<ui::ParticleSystem*> systems;
  for (auto* slot : slots) {
    engine::GameObject* o = HubWorld::uiObject("Confetti", confetti->gameObject());
    auto* ps = o->addComponent<ui::ParticleSystem>();
    // Looping at 100 particles a second gives about 30 in the 0.3 seconds below. The systems would
    // go on emitting by themselves, so an empty count later is the work of Stop().
    ps->loop = true;
    ps->rateOverTime = 100.0f;
    systems.push_back(ps);
    *slot = o;
  }
  confetti->Play();
  world.run(0.3);
  for (ui::ParticleSystem* ps : systems) {
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
  }
  confetti->Stop();
  for (ui::ParticleSystem* ps : systems) {
    EXPECT_FALSE(ps->isEmitting());
    // Checked before another frame runs: Stop() removes the live particles at once and does not
    // let them fade out.
    EXPECT_EQ(ps->particleCount(), 0);
  }
  world.run(0.3);
  for (ui::ParticleSystem* ps : systems)
    EXPECT_EQ(ps->particleCount(), 0) << "nothing is emitted after the stop";
}

}  // namespace
}  // namespace tessalo::shell
