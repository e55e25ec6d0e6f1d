// The arithmetic of the main controller's ad rules.
#include "shell/main/ad_pacing.hpp"

namespace tessalo::shell {

namespace {

constexpr double kDay = 86400.0;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

bool AdPacing::Request(int level, int& adscnt, int afterLevel, int everyLevel, int afterLevelEveryOne) {
  if (level < afterLevel) return false;
  bool shown = true;
  if (level < afterLevelEveryOne) {
    // A spacing of 0 would be a division by zero: it means the first request only.
    shown = everyLevel == 0 ? adscnt == 0 : adscnt % everyLevel == 0;
  }
  ++adscnt;
  return shown;
}

std::optional<float> AdPacing::BannerShift(int bannerPx, int screenWidth, int screenHeight, float canvasHeight) {
  if (bannerPx <= 0 || screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
  const double ratio = static_cast<double>(screenHeight) / static_cast<double>(screenWidth);
  const float factor = ratio > 1.93 ? 1.06f : 1.03f;
  return static_cast<float>(bannerPx) / static_cast<float>(screenHeight) * canvasHeight * factor;
}

double AdPacing::CalendarSeconds(const engine::LocalDateTime& t) {
  return static_cast<double>(daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day))) *
             kDay +
         t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

double AdPacing::ReminderDelay(const engine::LocalDateTime& enter, const engine::LocalDateTime& now, int firstDay) {
  const double start = CalendarSeconds(enter);
  const double current = CalendarSeconds(now);
  double t = start + firstDay * kDay;
  if (current > t) {
    // The same as adding a day while now is later, without a loop over a long absence.
    const double days = static_cast<double>(static_cast<long long>((current - t) / kDay));
    t += days * kDay;
    while (current > t) t += kDay;
  }
  return t - current;
}

}  // namespace tessalo::shell
