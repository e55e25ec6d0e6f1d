// The level tool's split: "word;word---tip" lines cut into pieces with a seeded draw, written as a
// level text that the checker then reads.
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/levels/level_data_parse.hpp"
#include "puzzle/levels/level_text_check.hpp"
#include "puzzle/levels/spliter.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessalo::puzzle;
  tessalo::fuzz::quietLogs();
  if (size == 0) return 0;
  SplitSettings settings = SplitSettings::LevelData();
  settings.Random = std::make_shared<SeededSplitRandom>(data[0]);
  // A line that no cut satisfies is tried again until the time-out: kept short, so the fuzzer goes on.
  settings.Timeout = std::chrono::milliseconds(2);
  const Spliter spliter(settings);
  std::istringstream lines(std::string(tessalo::fuzz::text(data + 1, size - 1)));
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    const auto parsed = LevelDataParse::WordsLineParse(line);
    if (!parsed) continue;
    std::vector<WordData> cut;
    if (!spliter.Split(parsed->words, cut)) continue;
    LevelDataParse::WordDataToText({parsed->tip}, {cut}, out);
  }
  (void)CheckLevelText(out);
  return 0;
}
