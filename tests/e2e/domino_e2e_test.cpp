// The domino program run as a process, headless: the computer-against-computer series from its mode
// button to the play-again button on several seeds, and a whole hand played by taps as a person
// would, the taps worked out by replaying the same seeded run in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "domino/pieces/domino_random.hpp"
#include "domino/players/player_controller.hpp"
#include "domino/scene/domino_scene.hpp"
#include "domino/scene/domino_table.hpp"
#include "tests/e2e/run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

// A generous bound: a match to 150 takes about a hundred frames (one play a frame).
constexpr int kFramesPerMatchBound = 2000;

class DominoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("tessalo_domino_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  Outcome run(const std::string& settings, const std::string& script) {
    std::ofstream(dir_ / "settings.json") << settings;
    std::ofstream(dir_ / "script.txt") << script;
    return runBuiltProgram("tessalo-domino",
                           {"--headless", "--data-dir", (dir_ / "data").string(), "--settings",
                            (dir_ / "settings.json").string(), "--script", (dir_ / "script.txt").string()},
                           dir_);
  }

  fs::path dir_;
};

class DominoSeries : public DominoRun, public ::testing::WithParamInterface<unsigned> {};

TEST_P(DominoSeries, TheComputerModeRunsItsWholeSeriesToThePlayAgainButtonWithEveryMatchEnding) {
  const unsigned seed = GetParam();
  const fs::path shot = dir_ / "series_end.png";
  // 51 matches at about a hundred frames each: four minutes of game time is twice what they need.
  const Outcome outcome = run("{\"seed\": " + std::to_string(seed) + "}",
                              "tap-text Greedy vs Win-ratio\nwait 240\nexpect-text Play Again\n"
                              "expect-text Main Menu\nscreenshot " +
                                  shot.string() + "\nquit\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err.substr(outcome.err.size() > 3000 ? outcome.err.size() - 3000
                                                                               : 0);
  EXPECT_NE(outcome.err.find("shuffle seed " + std::to_string(seed) + " (given)"), std::string::npos);

  const std::regex line(R"(\[Domino\] match (\d+) over after (\d+) frames)");
  int matches = 0;
  for (std::sregex_iterator it(outcome.err.begin(), outcome.err.end(), line), end; it != end; ++it) {
    ++matches;
    EXPECT_EQ(std::stoi((*it)[1]), matches);
    EXPECT_LE(std::stoi((*it)[2]), kFramesPerMatchBound) << "match " << matches;
  }
  EXPECT_EQ(matches, 51) << "fifty counted matches and the fifty-first that ends the series";
  EXPECT_NE(outcome.err.find("[Domino] series over"), std::string::npos);
  EXPECT_TRUE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DominoSeries, ::testing::Values(7u, 101u, 2024u, 31337u));

// Reference pixels (origin top-left) of a world point: headless, the screen is the program's landscape
// reference screen, seen through the table's camera.
core::Vector2 referenceOf(core::Vector2 world) {
  const float w = static_cast<float>(domino::kReferenceWidth);
  const float h = static_cast<float>(domino::kReferenceHeight);
  const float aspect = w / h;
  const float size = domino::DominoTable::OrthographicSizeFor(aspect);
  return {(world.x / (2.0f * size * aspect) + 0.5f) * w, (0.5f - world.y / (2.0f * size)) * h};
}

TEST_F(DominoRun, APersonPlaysAWholeHandByTapsAgainstTheGreedyPlayer) {
  constexpr unsigned kSeed = 11;
  // The same run in this process: the taps a person would make, piece then end, turn by turn.
  domino::DominoRandom::seed(kSeed);
  auto game = domino::MakeTableGame({});
  game->PlayerVsGreedyButtonOnClick();
  domino::PlayerController& human = *game->humanPlayer1;
  std::ostringstream script;
  script << "tap-text Player vs Greedy\nwait 0.2\n";
  auto tap = [&](const domino::DominoController& piece) {
    const core::Vector2 world{piece.position.x, piece.position.y};
    game->Step({true, false, world});
    game->Step({false, true, world});
    for (int i = 0; i < 10; ++i) game->Step({});
    const core::Vector2 px = referenceOf(world);
    char line[64];
    std::snprintf(line, sizeof line, "tap %.1f %.1f\nwait 0.2\n", static_cast<double>(px.x),
                  static_cast<double>(px.y));
    script << line;
  };
  const int firstHand = game->handsStarted();
  int plays = 0;
  int playsOnEnds = 0;
  while (game->handsStarted() == firstHand && plays < 40) {
    ASSERT_EQ(game->texts.turnText, "Player1's turn");
    const bool empty = game->history.empty();
    domino::DominoRef piece;
    domino::DominoRef end;
    for (const domino::DominoRef& d : human.dominoControllers) {
      const auto places = human.ListOfValidPlaces(*d);
      if (empty || !places.empty()) {
        piece = d;
        if (!empty) end = places.front();
        break;
      }
    }
    ASSERT_TRUE(piece) << "the human's turn always has a piece that fits";
    tap(*piece);
    if (end) {
      tap(*end);
      ++playsOnEnds;
    }
    ++plays;
    ASSERT_FALSE(human.holds(piece.get())) << "play " << plays << " reached the board";
  }
  ASSERT_GT(game->handsStarted(), firstHand) << "the hand ended";
  ASSERT_GE(plays, 3);
  // What the table shows once the hand is over.
  if (!game->texts.scoreText1.empty()) script << "expect-text " << game->texts.scoreText1 << "\n";
  if (!game->texts.scoreText2.empty()) script << "expect-text " << game->texts.scoreText2 << "\n";
  script << "expect-text " << game->texts.turnText << "\n";
  const fs::path shot = dir_ / "after_hand.png";
  script << "screenshot " << shot.string() << "\nquit\n";

  const Outcome outcome = run("{\"seed\": " + std::to_string(kSeed) + ", \"debug_log\": true}", script.str());
  ASSERT_EQ(outcome.status, 0) << outcome.err.substr(outcome.err.size() > 3000 ? outcome.err.size() - 3000
                                                                               : 0);
  // Each play on an end writes the way it went; the hand's end deals the next.
  std::size_t ways = 0;
  for (std::size_t at = outcome.err.find("excute "); at != std::string::npos;
       at = outcome.err.find("excute ", at + 1))
    ++ways;
  EXPECT_EQ(ways, static_cast<std::size_t>(playsOnEnds));
  EXPECT_NE(outcome.err.find("[Domino] hand " + std::to_string(firstHand + 1) + " dealt"), std::string::npos);
  EXPECT_EQ(outcome.err.find("ERROR"), std::string::npos) << "no refused play, no lost piece";
}

}  // namespace
}  // namespace tessalo::e2e
