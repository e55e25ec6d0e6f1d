// Knuth's subtractive generator in the exact form the filler levels depend on.
#pragma once

#include <array>
#include <cstdint>

namespace tessalo::shell {

// The saved level indexes the list that this generator lengthens, so its arithmetic may never change:
// a 55-value table seeded from 161803398 minus the seed, the second index 21 ahead, signed 32 bits.
class SubtractiveRandom final {
 public:
  explicit SubtractiveRandom(std::int32_t seed);
  // The next draw, 0 to 2147483646.
  std::int32_t Next();

 private:
  static constexpr std::int32_t kBig = 2147483647;
  static constexpr std::int32_t kSeed = 161803398;
  std::array<std::int32_t, 56> table_{};  // positions 1 to 55
  int next_ = 0;
  int nextp_ = 21;
};

}  // namespace tessalo::shell
