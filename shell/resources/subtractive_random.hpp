// Knuth's subtractive generator in the exact form the filler levels depend on.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace tessalo::shell {

// The saved level indexes the list that this generator lengthens, so its arithmetic may never change:
// a 55-value table seeded from 161803398 minus the seed, the second index 21 ahead, signed 32 bits.
// Everything is constexpr, so fixed draws can be worked out when the game is compiled.
class SubtractiveRandom final {
 public:
  constexpr explicit SubtractiveRandom(std::int32_t seed) {
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = minus(kSeed, subtraction);
    table_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
      const int ii = (21 * i) % 55;
      table_[ii] = mk;
      mk = minus(mj, mk);
      if (mk < 0) mk = plus(mk, kBig);
      mj = table_[ii];
    }
    for (int round = 0; round < 4; ++round) {
      for (int i = 1; i < 56; ++i) {
        table_[i] = minus(table_[i], table_[1 + (i + 30) % 55]);
        if (table_[i] < 0) table_[i] = plus(table_[i], kBig);
      }
    }
  }

  // The next draw, 0 to 2147483646.
  constexpr std::int32_t Next() {
    if (++next_ >= 56) next_ = 1;
    if (++nextp_ >= 56) nextp_ = 1;
    std::int32_t r = minus(table_[next_], table_[nextp_]);
    if (r == kBig) --r;
    if (r < 0) r = plus(r, kBig);
    table_[next_] = r;
    return r;
  }

 private:
  static constexpr std::int32_t kBig = 2147483647;
  static constexpr std::int32_t kSeed = 161803398;

  // Signed 32-bit arithmetic that wraps as two's complement. Seeds larger than 161803398 leave a
  // negative value in the table, whose later subtractions pass the 32-bit range; the generator is
  // defined to wrap there.
  static constexpr std::int32_t minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  }
  static constexpr std::int32_t plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  }

  std::array<std::int32_t, 56> table_{};  // positions 1 to 55
  int next_ = 0;
  int nextp_ = 21;
};

}  // namespace tessalo::shell
