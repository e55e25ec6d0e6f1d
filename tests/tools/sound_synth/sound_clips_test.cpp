// The committed clips in resources/sounds: one for every sound the game plays, each a clean WAV
// that the recipes still produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "tools/sound_synth/clip_book.hpp"
#include "tools/sound_synth/wav_file.hpp"

namespace tessalo::tools {
namespace {

const std::filesystem::path kSoundDir = std::filesystem::path(TESSALO_SOURCE_DIR) / "resources" / "sounds";

// The sounds the word game's sound hub, its sequence and graded players, and the arcade's named
// sound table play.
std::vector<std::string> gameClipNames() {
  std::vector<std::string> names{
      "MusicMain",   "MusicWin",    "MusicGame",      "SoundStart",  "SoundWin",       "SoundIn",
      "SoundOut",    "SoundRemove", "SoundVibration", "SoundFound",  "SoundShake",     "ShuffleLetters",
      "HintThunder", "Hint",        "HintJiggle",     "AutoShuffle", "WinProgressBar", "LevelIncrement",
      "Confetti",    "Click",       "BonusProgress",  "BonusFull",   "BonusBurst",
  };
  for (int i = 1; i <= 6; ++i) names.push_back("TileDrop" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) names.push_back("CollectCoin" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) names.push_back("LetterSelect" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) names.push_back("LetterDeselect" + std::to_string(i));
  // The knight and aircraft scenes' sound table.
  for (const char* name :
       {"DesertWind", "Cemetery", "Helicopter", "ShotHandGun", "MissileFire", "Explosion", "SlashEnemy"}) {
    names.emplace_back(name);
  }
  return names;
}

std::optional<WavInfo> loadClip(const std::string& name) {
  const auto bytes = readFile((kSoundDir / (name + ".wav")).string());
  if (!bytes) return std::nullopt;
  return parseWav(*bytes);
}

TEST(SoundClipsTest, EveryGameSoundHasACleanClip) {
  std::set<std::string> loops;
  for (const ClipRecipe& r : clipBook()) {
    if (r.loop) loops.insert(r.name);
  }
  for (const std::string& name : gameClipNames()) {
    SCOPED_TRACE(name);
    const auto clip = loadClip(name);
    ASSERT_TRUE(clip) << "missing or unreadable " << name << ".wav";
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->bitsPerSample, 16);
    ASSERT_GT(clip->samples.size(), 100u);
    const auto& s = clip->samples;
    int peak = 0;
    int largestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(int{s[i]}));
      if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peak, 3000) << "nearly silent";
    if (loops.count(name) != 0) {
      // The seam from the last sample back to the first is no bigger than a step inside the clip.
      EXPECT_LE(std::abs(s.back() - s.front()), largestStep);
      EXPECT_LE(s.size(), std::size_t{20 * 22050}) << "music loops stay short";
    } else {
      EXPECT_EQ(s.front(), 0);
      EXPECT_EQ(s.back(), 0);
      EXPECT_LE(s.size(), std::size_t{3 * 22050});
    }
  }
}

// The game's own clip reader takes every file, with the length the players time their steps by.
TEST(SoundClipsTest, TheGameReadsEveryClip) {
  for (const std::string& name : gameClipNames()) {
    auto bytes = readFile((kSoundDir / (name + ".wav")).string());
    ASSERT_TRUE(bytes) << name;
    const std::size_t size = bytes->size();
    const auto clip = audio::AudioClip::fromWav(name, std::move(*bytes));
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->frequency, 22050) << name;
    EXPECT_EQ(clip->channels, 1) << name;
    EXPECT_EQ(clip->frames, (size - 44) / 2) << name;
    EXPECT_GT(clip->length, 0.05f) << name;
  }
}

TEST(SoundClipsTest, FolderHoldsOnlyTheBookAndStaysSmall) {
  std::set<std::string> book;
  for (const ClipRecipe& r : clipBook()) book.insert(r.name + ".wav");
  std::uintmax_t total = 0;
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kSoundDir)) {
    files.insert(entry.path().filename().string());
    total += entry.file_size();
  }
  EXPECT_EQ(files, book);
  EXPECT_LT(total, std::uintmax_t{1800} * 1024);
}

TEST(SoundClipsTest, CommittedClipsMatchTheirRecipes) {
  for (const ClipRecipe& r : clipBook()) {
    SCOPED_TRACE(r.name);
    const auto committed = readFile((kSoundDir / (r.name + ".wav")).string());
    ASSERT_TRUE(committed);
    const Sound sound = r.make();
    EXPECT_EQ(sound.loops(), r.loop);
    const auto made = parseWav(encodeWav(sound.samples(), kSampleRate));
    const auto kept = parseWav(*committed);
    ASSERT_TRUE(made && kept);
    ASSERT_EQ(made->samples.size(), kept->samples.size()) << "run tessalo-sound-synth resources/sounds";
    // One step of rounding apart at most, so a different optimisation level still agrees.
    int worst = 0;
    for (std::size_t i = 0; i < kept->samples.size(); ++i) {
      worst = std::max(worst, std::abs(made->samples[i] - kept->samples[i]));
    }
    EXPECT_LE(worst, 1) << "run tessalo-sound-synth resources/sounds after changing a recipe";
  }
}

}  // namespace
}  // namespace tessalo::tools
