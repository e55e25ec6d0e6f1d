// A seedable random source with the ranges the game draws: integers with an exclusive maximum,
// floats with an inclusive one.
#pragma once

#include <cstdint>
#include <random>

namespace tessalo::core {

class Random final {
 public:
  Random();  // seeded from the system's entropy
  explicit Random(std::uint32_t seed);

  void seed(std::uint32_t seed);
  // [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // [min, max], both ends reachable; the order of the ends does not matter.
  float range(float min, float max);
  // [0, 1] inclusive.
  float value();
  // A point inside the unit disc, uniformly spread.
  void insideUnitCircle(float& x, float& y);

  // The one shared source that the game's draws use unless they hold their own.
  static Random& shared();

 private:
  std::mt19937 engine_;
};

}  // namespace tessalo::core
