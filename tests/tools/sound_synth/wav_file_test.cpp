// Writing and reading the clips' WAV format, damaged files included.
#include "tools/sound_synth/wav_file.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tessalo::tools {
namespace {

TEST(WavFileTest, EncodedSamplesReadBack) {
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};
  const auto bytes = encodeWav(samples, 22050);
  ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
  const auto info = parseWav(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->bitsPerSample, 16);
  // Out-of-range samples clip to full scale instead of wrapping round.
  EXPECT_EQ(info->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(WavFileTest, SkipsUnknownChunksAndRejectsDamage) {
  const auto good = encodeWav(std::vector<float>{0.25f, -0.25f}, 22050);

  // An extra odd-sized chunk between format and data, padded to an even length.
  std::vector<std::uint8_t> withList(good.begin(), good.begin() + 36);
  for (char c : {'L', 'I', 'S', 'T', '\3', '\0', '\0', '\0', 'a', 'b', 'c', '\0'})
    withList.push_back(static_cast<std::uint8_t>(c));
  withList.insert(withList.end(), good.begin() + 36, good.end());
  const auto listed = parseWav(withList);
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->samples.size(), 2u);

  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> notRiff = good;
  notRiff[0] = 'X';
  std::vector<std::uint8_t> notPcm = good;
  notPcm[20] = 3;  // floating-point format
  std::vector<std::uint8_t> dataFirst(good.begin(), good.begin() + 12);
  dataFirst.insert(dataFirst.end(), good.begin() + 36, good.end());
  for (const auto& bad : {truncated, notRiff, notPcm, dataFirst, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(parseWav(bad));
  }
}

}  // namespace
}  // namespace tessalo::tools
