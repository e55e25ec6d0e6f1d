// The limits and sources of randomness and time that the level splitter and checker work with.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace tessalo::puzzle {

// The random draws of the splitter; tests replace it with scripted draws.
class SplitRandom {
 public:
  virtual ~SplitRandom() = default;
  // A draw in [0, 1).
  virtual double NextDouble() = 0;
  // A whole number in [lo, hi], both included; callers guarantee lo <= hi.
  virtual std::int32_t Range(std::int32_t lo, std::int32_t hi) = 0;
};

// Mersenne twister; seeded from the clock unless a seed is given.
class SeededSplitRandom final : public SplitRandom {
 public:
  SeededSplitRandom();
  explicit SeededSplitRandom(std::uint32_t seed);
  double NextDouble() override;
  std::int32_t Range(std::int32_t lo, std::int32_t hi) override;

 private:
  std::mt19937 engine_;
};

struct SplitSettings final {
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  std::int32_t MaxSplit = 4;         // the most pieces the checker combines
  std::int32_t SplitMinLength = 1;   // shortest allowed piece, in letters
  std::int32_t SplitMaxLength = 10;  // longest allowed piece, in letters
  std::shared_ptr<SplitRandom> Random = std::make_shared<SeededSplitRandom>();
  std::chrono::steady_clock::duration Timeout = std::chrono::seconds(1);
  // How long Split has been retrying is read from here (real time; tests step it by hand).
  Clock Now = [] { return std::chrono::steady_clock::now(); };

  // The limits every shipped level keeps: pieces of 2 to 4 letters, at most 4 of them to a word,
  // which is also the most a selection may hold.
  static SplitSettings LevelData();
};

}  // namespace tessalo::puzzle
