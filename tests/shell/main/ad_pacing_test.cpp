// The ad arithmetic: interstitial pacing, the banner shift and the reminder times.
#include "shell/main/ad_pacing.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tessalo::shell {
namespace {

// Which of a run's requests are shown, for a list of levels the requests are made on.
std::vector<bool> shownFor(const std::vector<int>& levels, int afterLevel, int everyLevel, int everyOne, int& count) {
  std::vector<bool> shown;
  // Request takes the count by reference and advances it, so the requests of one run depend on
  // each other and must be made in order.
  for (const int level : levels) shown.push_back(AdPacing::Request(level, count, afterLevel, everyLevel, everyOne));
  return shown;
}

TEST(AdPacingTest, InterstitialsBelowEveryOneAreSpacedAndLaterOnesAllShow) {
  struct Case {
    const char* what;
    std::vector<int> levels;
    int everyLevel;
    std::vector<bool> shown;
    int counted;
  };
  // With a spacing of 3, levels 4 to 10 count as requests 1 to 7, and 1, 4 and 7 are shown.
  // Requests below level 4 leave the count alone: in the run 3, 4, 2, 5, 6, 7 only four are
  // counted, so level 7 is the 4th and shows. From level 20 on the spacing no longer hides
  // anything, but the requests still count.
  const Case cases[] = {
      {"below after_level nothing shows and nothing counts", {0, 1, 2, 3}, 3, {false, false, false, false}, 0},
      {"from after_level the 1st, 4th and 7th counted request",
       {4, 5, 6, 7, 8, 9, 10},
       3,
       {true, false, false, true, false, false, true},
       7},
      {"skipped levels below after_level do not move the spacing",
       {3, 4, 2, 5, 6, 7},
       3,
       {false, true, false, false, false, true},
       4},
      {"from after_level_every_one every request", {20, 21, 22}, 3, {true, true, true}, 3},
      {"a spacing of 0 shows the first only", {4, 5, 6, 7}, 0, {true, false, false, false}, 4},
      {"a spacing of 1 shows every request", {4, 5, 6}, 1, {true, true, true}, 3},
      {"a spacing of -1 shows every request", {4, 5, 6}, -1, {true, true, true}, 3},
  };
  for (const Case& c : cases) {
    // Each case starts a new run; a count carried over would shift which requests are shown.
    int count = 0;
    EXPECT_EQ(shownFor(c.levels, 4, c.everyLevel, 20, count), c.shown) << c.what;
    EXPECT_EQ(count, c.counted) << c.what;
  }
}

TEST(AdPacingTest, BannerShiftUsesTheScreenShapeFactor) {
  struct Case {
    int px, width, height;
    float canvasHeight;
    float shift;
  };
  // The shift is the banner's share of the screen height, scaled to the canvas height and then by
  // a factor for the screen's shape. 1920 / 1080 is 1.78 and uses 1.03, so 150 pixels become
  // 154.5; 2400 / 1080 is 2.22 and uses 1.06. The ratio must exceed 1.93 for the larger factor.
  const Case cases[] = {
      {150, 1080, 1920, 1920.0f, 150.0f / 1920.0f * 1920.0f * 1.03f},  // 154.5
      {150, 1080, 2400, 2400.0f, 150.0f / 2400.0f * 2400.0f * 1.06f},  // ratio 2.22
      {100, 1000, 1930, 1930.0f, 100.0f * 1.03f},                      // ratio 1.93 exactly: not above
  };
  for (const Case& c : cases) {
    const auto f = AdPacing::BannerShift(c.px, c.width, c.height, c.canvasHeight);
    // ASSERT leaves the test here, so the next line never dereferences an empty optional.
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(*f, c.shift, 1e-3) << c.width << "x" << c.height;
  }
  EXPECT_NEAR(*AdPacing::BannerShift(150, 1080, 1920, 1920.0f), 154.5f, 1e-3);
  // A height of zero or less gives no value at all, which a caller can tell apart from a shift of
  // 0.
  EXPECT_FALSE(AdPacing::BannerShift(0, 1080, 1920, 1920.0f).has_value());
  EXPECT_FALSE(AdPacing::BannerShift(-5, 1080, 1920, 1920.0f).has_value());
}

TEST(AdPacingTest, RemindersFallOnTheNextWholeDaysSinceTheStart) {
  const auto at = [](int y, int mo, int d, int h, int mi = 0) { return engine::normalizedDateTime(y, mo, d, h, mi); };
  // The start time sets the hour of each reminder: they fall at 09:00, a whole number of days
  // after this moment.
  const auto enter = at(2026, 3, 10, 9);
  struct Case {
    const char* what;
    engine::LocalDateTime now;
    int firstDay;
    double hours;
  };
  // The reminder is the first 09:00 that is at least firstDay days after the start and not before
  // now. Paused on the 10th at 21:00, day 1 is 12 hours away and day 2 is 36. Paused on the 13th
  // at 10:00, both days have passed, so both wait 23 hours for the 14th. A pause exactly on the
  // moment gives 0, not a full day.
  const Case cases[] = {
      {"reward, paused the same evening", at(2026, 3, 10, 21), 1, 12.0},
      {"hint, paused the same evening", at(2026, 3, 10, 21), 2, 36.0},
      {"reward, paused three days later", at(2026, 3, 13, 10), 1, 23.0},
      {"hint, paused three days later", at(2026, 3, 13, 10), 2, 23.0},
      {"reward exactly on the moment", at(2026, 3, 11, 9), 1, 0.0},
      {"across the end of the year", at(2026, 12, 31, 23), 1, 10.0},
  };
  for (const Case& c : cases) {
    // The table holds hours for easy reading, while ReminderDelay returns seconds.
    EXPECT_DOUBLE_EQ(AdPacing::ReminderDelay(enter, c.now, c.firstDay), c.hours * 3600.0) << c.what;
  }
}

}  // namespace
}  // namespace tessalo::shell
