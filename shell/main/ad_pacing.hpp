// The arithmetic of the main controller's ad rules: how often an interstitial is shown, how far the
// bottom of the game moves for a banner, and when the two reminders are due.
#pragma once

#include <optional>

#include "platform/engine/clock.hpp"

namespace tessalo::shell {

class AdPacing final {
 public:
  // One interstitial request on level `level`. Below `afterLevel` nothing happens and nothing is
  // counted; otherwise the request is counted in `adscnt` and shown when the level has reached
  // `afterLevelEveryOne`, or when the count before it is a multiple of `everyLevel` (0: only the first).
  static bool Request(int level, int& adscnt, int afterLevel, int everyLevel, int afterLevelEveryOne);

  // The upward shift, in canvas units, that keeps the bottom buttons clear of a banner `bannerPx`
  // screen pixels high. None when the height is not known yet (0 or less), so no shift is applied.
  static std::optional<float> BannerShift(int bannerPx, int screenWidth, int screenHeight, float canvasHeight);

  // Seconds from `now` to `enter` + k days, for the smallest k >= firstDay for which that moment is
  // not before now. Local calendar time, every day 24 hours long.
  static double ReminderDelay(const engine::LocalDateTime& enter, const engine::LocalDateTime& now, int firstDay);

  // Seconds since 1970-01-01 00:00 of a local calendar time.
  static double CalendarSeconds(const engine::LocalDateTime& t);
};

}  // namespace tessalo::shell
