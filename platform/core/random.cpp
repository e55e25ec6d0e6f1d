// Draws on a Mersenne twister; floats come from 24 random bits so both ends of a range are reachable.
#include "platform/core/random.hpp"

#include <cmath>

namespace tessalo::core {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint32_t seedValue) : engine_(seedValue) {}

void Random::seed(std::uint32_t seedValue) {
  engine_.seed(seedValue);
}

int Random::range(int min, int maxExclusive) {
  // An empty or reversed range returns min without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<std::int64_t> d(min, static_cast<std::int64_t>(maxExclusive) - 1);
  return static_cast<int>(d(engine_));
}

float Random::value() {
  constexpr std::uint32_t kSteps = 1u << 24;
  const std::uint32_t bits = engine_() >> 8;  // 0 .. 2^24 - 1
  // Dividing by 2^24 - 1, the largest value of bits, makes exactly 1 reachable; both numbers fit a
  // float without rounding.
  return static_cast<float>(bits) / static_cast<float>(kSteps - 1);
}

float Random::range(float min, float max) {
  return min + (max - min) * value();
}

void Random::insideUnitCircle(float& x, float& y) {
  // The square root spreads points evenly by area: half the radius encloses a quarter of the disc,
  // and sqrt(value()) is below 0.5 for a quarter of the draws.
  const float r = std::sqrt(value());
  const float a = value() * 6.28318530717958647692f;
  x = r * std::cos(a);
  y = r * std::sin(a);
}

Random& Random::shared() {
  // Created on the first call and shared by all callers, so each draw or seed() affects the
  // others' sequence.
  static Random instance;
  return instance;
}

}  // namespace tessalo::core
