// Tests the level splitter: piece counts by word length, piece lengths, retries and the time-out.
#include "puzzle/levels/spliter.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace tessalo::puzzle {
namespace {

// Draws in [0, 1) from a script (0 once it runs out); whole numbers at the low bound.
class ScriptedRandom final : public SplitRandom {
 public:
  explicit ScriptedRandom(std::deque<double> doubles) : doubles_(std::move(doubles)) {}
  double NextDouble() override {
    if (doubles_.empty()) return 0.0;
    const double d = doubles_.front();
    doubles_.pop_front();
    return d;
  }
  std::int32_t Range(std::int32_t lo, std::int32_t) override { return lo; }

 private:
  std::deque<double> doubles_;
};

// A clock that moves on by `step` each time it is read.
struct SteppedClock {
  std::chrono::steady_clock::time_point now{};
  std::chrono::milliseconds step{100};
  int reads = 0;
};

SplitSettings levelSettings(std::shared_ptr<SplitRandom> random, std::shared_ptr<SteppedClock> clock = nullptr) {
  SplitSettings s = SplitSettings::LevelData();
  s.Random = std::move(random);
  if (clock) {
    s.Now = [clock] {
      ++clock->reads;
      clock->now += clock->step;
      return clock->now;
    };
  }
  return s;
}

std::string letters(int n) {
  std::string word;
  for (int i = 0; i < n; ++i) word.push_back(static_cast<char>('a' + i % 26));
  return word;
}

TEST(Spliter, PieceCountsAndLengthsByWordLength) {
  // Many seeded cuts of every length the limits allow: the count follows the word's length and
  // every piece has 2 to 4 letters.
  for (int length = 2; length <= 16; ++length) {
    std::set<std::size_t> counts;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      const Spliter spliter(levelSettings(std::make_shared<SeededSplitRandom>(seed)));
      const std::vector<WordData> words = {WordData(letters(length), 0, std::vector<std::string>{})};
      const auto positions = spliter.GetSplitIndexs(length, words);
      ASSERT_TRUE(positions.has_value()) << length;
      const auto pieces = Spliter::Split(words[0].content, *positions);
      std::string joined;
      for (const auto& p : pieces) {
        joined += p;
        if (length >= 2) {
          EXPECT_GE(p.size(), 2U) << length;
          EXPECT_LE(p.size(), length <= 3 ? 3U : 4U) << length;
        }
      }
      EXPECT_EQ(joined, words[0].content);
      counts.insert(pieces.size());
    }
    const std::set<std::size_t> expected = length <= 3    ? std::set<std::size_t>{1}
                                           : length <= 7  ? std::set<std::size_t>{2}
                                           : length == 8  ? std::set<std::size_t>{2, 3}
                                           : length <= 11 ? std::set<std::size_t>{3, 4}
                                                          : std::set<std::size_t>{4};
    EXPECT_EQ(counts, expected) << "length " << length;
  }
}

struct DrawCase {
  int length;
  double draw;
  std::size_t pieces;
};

class SpliterDraws : public ::testing::TestWithParam<DrawCase> {};

// The thresholds are single-precision values: 0.8f lies just above 0.8 and 0.7f just below 0.7.
TEST_P(SpliterDraws, ThresholdsAreSinglePrecision) {
  const auto& c = GetParam();
  const Spliter spliter(levelSettings(std::make_shared<ScriptedRandom>(std::deque<double>{c.draw})));
  const std::vector<WordData> words = {WordData(letters(c.length), 0, std::vector<std::string>{})};
  const auto positions = spliter.GetSplitIndexs(c.length, words);
  ASSERT_TRUE(positions.has_value());
  EXPECT_EQ(positions->size(), c.pieces);
  EXPECT_EQ(positions->back(), c.length - 1);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SpliterDraws,
                         ::testing::Values(DrawCase{8, 0.79, 3}, DrawCase{8, 0.8, 3}, DrawCase{8, 0.80000002, 2},
                                           DrawCase{9, 0.6999999, 3}, DrawCase{9, 0.69999999, 4},
                                           DrawCase{11, 0.1, 3}, DrawCase{12, 0.0, 4}, DrawCase{16, 0.0, 4}));

TEST(Spliter, CutsTextByCodePoint) {
  EXPECT_EQ(Spliter::Split("abcdef", {1, 5}), (std::vector<std::string>{"ab", "cdef"}));
  EXPECT_EQ(Spliter::Split("abc", {}), (std::vector<std::string>{"abc"}));
  // "éé" + "ab": the accented letters are two bytes each.
  EXPECT_EQ(Spliter::Split("\xC3\xA9\xC3\xA9" "ab", {1, 3}), (std::vector<std::string>{"\xC3\xA9\xC3\xA9", "ab"}));
}

TEST(Spliter, FindsAnAcceptedCutOfTheWorkedExample) {
  const Spliter spliter(levelSettings(std::make_shared<SeededSplitRandom>(7)));
  const std::vector<WordData> words = {WordData("abcd", 0, std::vector<std::string>{}),
                                       WordData("xyz", 1, std::vector<std::string>{}),
                                       WordData("cdxyz", 2, std::vector<std::string>{})};
  std::vector<WordData> out;
  ASSERT_TRUE(spliter.Split(words, out));
  ASSERT_EQ(out.size(), 3U);
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].content, words[i].content);
    EXPECT_EQ(out[i].index, words[i].index);
  }
  EXPECT_TRUE(spliter.GetChecker().CheckLevel(out));
  // cdx + yz would let cd + xyz spell the word: the accepted cut of cdxyz is cd + xyz.
  EXPECT_EQ(out[2].pieces(), (std::vector<std::string>{"cd", "xyz"}));
}

TEST(Spliter, RetriesUntilTheTimeOutThenGivesTheLastCut) {
  // A 1-letter word is always one piece of 1 letter, which the checker refuses.
  auto clock = std::make_shared<SteppedClock>();
  const Spliter spliter(levelSettings(std::make_shared<SeededSplitRandom>(1), clock));
  const std::vector<WordData> words = {WordData("a", 0, std::vector<std::string>{}),
                                       WordData("word", 1, std::vector<std::string>{})};
  std::vector<WordData> out;
  std::string problem;
  EXPECT_FALSE(spliter.Split(words, out, &problem));
  // One read at the start, one after each try: the 10th try ends at 1 s.
  EXPECT_EQ(clock->reads, 11);
  ASSERT_EQ(out.size(), 2U);
  EXPECT_EQ(out[0].pieces(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(out[1].pieces().size(), 2U);
  EXPECT_FALSE(problem.empty());
}

TEST(Spliter, AlwaysTriesOnceEvenWithoutTime) {
  auto clock = std::make_shared<SteppedClock>();
  SplitSettings s = levelSettings(std::make_shared<SeededSplitRandom>(3), clock);
  s.Timeout = std::chrono::seconds(0);
  const Spliter spliter(s);
  std::vector<WordData> out;
  EXPECT_TRUE(spliter.Split({WordData("horse", 0, std::vector<std::string>{})}, out));
  EXPECT_EQ(out[0].pieces().size(), 2U);
}

TEST(Spliter, WordTooLongForTheLimitsFailsAtOnce) {
  auto clock = std::make_shared<SteppedClock>();
  const Spliter spliter(levelSettings(std::make_shared<SeededSplitRandom>(5), clock));
  const std::vector<WordData> words = {WordData("cat", 0, std::vector<std::string>{}),
                                       WordData(letters(17), 1, std::vector<std::string>{})};
  std::vector<WordData> out;
  std::string problem;
  EXPECT_FALSE(spliter.Split(words, out, &problem));
  EXPECT_EQ(clock->reads, 1);  // no retry
  EXPECT_NE(problem.find(letters(17)), std::string::npos);
  EXPECT_EQ(out, words);
}

TEST(Spliter, RandomTableTakesTheFirstThresholdAboveTheDraw) {
  const std::vector<std::pair<float, std::int32_t>> table = {{0.25F, 1}, {0.5F, 2}, {0.75F, 3}};
  auto value = [&](double draw) {
    return Spliter(levelSettings(std::make_shared<ScriptedRandom>(std::deque<double>{draw}))).GetRandomNumber(table);
  };
  EXPECT_EQ(value(0.0), 1);
  EXPECT_EQ(value(0.25), 2);
  EXPECT_EQ(value(0.6), 3);
  EXPECT_EQ(value(0.9), 3);  // none above: the last entry
}

}  // namespace
}  // namespace tessalo::puzzle
