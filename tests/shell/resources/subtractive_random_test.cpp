// Tests the filler levels' generator against draws computed independently from its definition.
#include "shell/resources/subtractive_random.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tessalo::shell {
namespace {

std::vector<std::int32_t> draws(std::int32_t seed, int n) {
  SubtractiveRandom random(seed);
  std::vector<std::int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Next());
  return out;
}

TEST(SubtractiveRandom, DrawsOfTheFillerSeed) {
  const auto d = draws(4814472, 12000);
  EXPECT_EQ(std::vector<std::int32_t>(d.begin(), d.begin() + 10),
            (std::vector<std::int32_t>{1661074420, 1151032788, 1882297928, 1226347942, 1414189270, 171840506, 710772161,
                                       2045192609, 1218966804, 232512917}));
  EXPECT_EQ(d.back(), 488004003);
  EXPECT_EQ(draws(0, 3), (std::vector<std::int32_t>{1559595546, 1755192844, 1649316166}));
}

TEST(SubtractiveRandom, TheSeedsSignIsDropped) {
  EXPECT_EQ(draws(-4814472, 60), draws(4814472, 60));
  // The smallest integer has no positive twin and counts as the largest.
  EXPECT_EQ(draws(std::numeric_limits<std::int32_t>::min(), 60), draws(std::numeric_limits<std::int32_t>::max(), 60));
}

}  // namespace
}  // namespace tessalo::shell
