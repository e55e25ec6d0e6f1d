// Knuth's subtractive generator.
#include "shell/resources/subtractive_random.hpp"

#include <limits>

namespace tessalo::shell {

namespace {

// Signed 32-bit arithmetic that wraps as two's complement. Seeds larger than 161803398 leave a
// negative value in the table, whose later subtractions pass the 32-bit range; the generator is
// defined to wrap there.
std::int32_t minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t plus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
  const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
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

std::int32_t SubtractiveRandom::Next() {
  if (++next_ >= 56) next_ = 1;
  if (++nextp_ >= 56) nextp_ = 1;
  std::int32_t r = minus(table_[next_], table_[nextp_]);
  if (r == kBig) --r;
  if (r < 0) r = plus(r, kBig);
  table_[next_] = r;
  return r;
}

}  // namespace tessalo::shell
