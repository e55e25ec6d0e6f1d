// The painted backgrounds: names, distinct gradients, and white text readable on every stop.
#include "shell/colors/background_looks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "platform/render/sprite_library.hpp"
#include "shell/colors/level_colors.hpp"

namespace tessalo::shell {
namespace {

// The standard sRGB decoding: a straight line near black, a power curve above it.
double linear(float channel) {
  const double c = channel;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The WCAG contrast ratio. White has luminance 1, hence 1 + 0.05 on top. Black gives 21, and the
// 4.5 asked for below allows a luminance of at most about 0.183.
double contrastWithWhite(core::Color c) {
  const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  return 1.05 / (luminance + 0.05);
}

// Numbers wrap around 70 backgrounds in both directions: 70 becomes 0 and -1 becomes 69. Level 455
// gives 45, one background for ten levels.
TEST(BackgroundLooksTest, SpriteNamesFollowTheBackgroundNumber) {
  EXPECT_EQ(BackgroundLooks::look(0).spriteName, "Background/game_background0");
  EXPECT_EQ(BackgroundLooks::look(69).spriteName, "Background/game_background69");
  EXPECT_EQ(BackgroundLooks::look(70).spriteName, "Background/game_background0");
  EXPECT_EQ(BackgroundLooks::look(-1).spriteName, "Background/game_background69");
  EXPECT_EQ(BackgroundLooks::look(LevelColors::bgIdxByLevel(455)).spriteName, "Background/game_background45");
}

TEST(BackgroundLooksTest, EveryBackgroundIsDistinctOpaqueAndReadable) {
  std::set<std::vector<std::tuple<float, float, float>>> seen;
  for (int n = 0; n < LevelColors::MAX_BG; ++n) {
    SCOPED_TRACE(n);
    const BackgroundLook look = BackgroundLooks::look(n);
    ASSERT_GE(look.stops.size(), 2u);
    ASSERT_LE(look.stops.size(), 3u);
    // Tuples supply the ordering std::set needs. The stops keep their order, so the same colours
    // reversed count as another gradient.
    std::vector<std::tuple<float, float, float>> key;
    for (const core::Color& c : look.stops) {
      EXPECT_EQ(c.a, 1.0f);
      EXPECT_GE(contrastWithWhite(c), 4.5);
      key.emplace_back(c.r, c.g, c.b);
    }
    EXPECT_NE(look.stops.front(), look.stops.back()) << "a gradient, not a flat fill";
    EXPECT_TRUE(seen.insert(key).second) << "same gradient as an earlier background";
  }
}

TEST(BackgroundLooksTest, SpriteLibraryPaintsTheseGradients) {
  BackgroundLooks::installInSpriteLibrary();
  for (int n : {0, 37, 69}) {
    EXPECT_EQ(render::SpriteLibrary::instance().backgroundColors(n), BackgroundLooks::look(n).stops) << n;
  }
  // The library is one shared instance, so the installed gradients would otherwise carry over into
  // later tests.
  render::SpriteLibrary::instance().setBackgroundColors(nullptr);
}

}  // namespace
}  // namespace tessalo::shell
