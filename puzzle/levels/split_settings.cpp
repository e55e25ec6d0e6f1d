// Default random source of the splitter and the level-data limits.
#include "puzzle/levels/split_settings.hpp"

namespace tessalo::puzzle {

SeededSplitRandom::SeededSplitRandom()
    : engine_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

SeededSplitRandom::SeededSplitRandom(std::uint32_t seed) : engine_(seed) {}

// 32 random bits scaled: never 1, unlike uniform_real_distribution can be after rounding.
double SeededSplitRandom::NextDouble() { return static_cast<double>(engine_()) * (1.0 / 4294967296.0); }

std::int32_t SeededSplitRandom::Range(std::int32_t lo, std::int32_t hi) {
  return std::uniform_int_distribution<std::int32_t>(lo, hi)(engine_);
}

SplitSettings SplitSettings::LevelData() {
  SplitSettings s;
  s.MaxSplit = 4;
  s.SplitMinLength = 2;
  s.SplitMaxLength = 4;
  return s;
}

}  // namespace tessalo::puzzle
