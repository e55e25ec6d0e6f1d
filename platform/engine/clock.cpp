// The system clock (steady time, local calendar) and the hand-stepped clock with its own calendar.
#include "platform/engine/clock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace tessalo::engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
long long daysFromCivil(long long y, long long m, long long d) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
  // negative years: year -1 falls in era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Days since March 1. With March as month 0, (153 * month + 2) / 5 gives the days before a
  // month: 31 for April, 61 for May.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same eras and March-based years; the two must change
// together.
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes out the leap days already passed before dividing by 365, so the last day of a leap year
  // does not spill into the next.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const long long kDays2000 = daysFromCivil(2000, 1, 1);

LocalDateTime fromSeconds2000(double seconds) {
  // Rounds down, not toward zero, so times before 2000 land right: -0.5 becomes -1, then day -1
  // with 86399 seconds, which is 1999-12-31 23:59:59.
  const long long whole = static_cast<long long>(std::floor(seconds));
  long long days = whole / 86400;
  long long rest = whole % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  LocalDateTime t;
  const long long epochDays = kDays2000 + days;
  civilFromDays(epochDays, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  t.dayOfYear = static_cast<int>(epochDays - daysFromCivil(t.year, 1, 1) + 1);
  // The added 7 keeps the remainder positive for days before 1970. For 2000-01-01, day 10957
  // leaves 2, and (2 + 7 + 4) % 7 is 6, a Saturday.
  t.dayOfWeek = static_cast<int>(((epochDays % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return t;
}

double toSeconds2000(const LocalDateTime& t) {
  // Month overflow rolls into years before the day count, as the day count handles days.
  long long y = t.year;
  long long m = t.month - 1;
  // Month 14 of 2023 has m = 13 and becomes February 2024; month 0 has m = -1 and becomes December
  // of the year before.
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12 + 1;
  // The day is added to the first of the month as a plain count, so February 30, 2024 is 29 days
  // after February 1, which is March 1.
  const long long days = daysFromCivil(y, m, 1) + (t.day - 1) - kDays2000;
  return static_cast<double>(days) * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

}  // namespace

LocalDateTime normalizedDateTime(int year, int month, int day, int hour, int minute, int second) {
  LocalDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return fromSeconds2000(toSeconds2000(t));
}

SystemClock::SystemClock()
    : startNanos_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count()) {}

double SystemClock::seconds() const {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  return static_cast<double>(now - startNanos_) * 1e-9;
}

LocalDateTime SystemClock::localNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0. Normalizing fills in the day fields and rolls a
  // leap second of 60 into the next minute.
  return normalizedDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

LocalDateTime ManualClock::localNow() const {
  return fromSeconds2000(localBase_ + seconds_);
}

void ManualClock::advance(double seconds) {
  if (seconds > 0.0) seconds_ += seconds;
}

void ManualClock::setLocalTime(const LocalDateTime& local) {
  // Takes off the time already run, so localNow gives exactly this time now and moves on from it.
  // Set after 10 seconds, the base lies 10 seconds before local.
  localBase_ = toSeconds2000(local) - seconds_;
}

}  // namespace tessalo::engine
