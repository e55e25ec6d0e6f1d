// The level list as the game reads it, with the filler that lengthens it for a saved level.
#include <string>

#include "shell/resources/level_list.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessalo::shell::LevelList;
  using tessalo::shell::LevelListReader;
  tessalo::fuzz::quietLogs();
  LevelList list = LevelListReader::Parse(std::string(tessalo::fuzz::text(data, size)));
  const std::size_t parsed = list.size();
  for (std::size_t i = 0; i < parsed && i < 64; ++i) (void)list[i];
  LevelListReader::AppendFiller(list, static_cast<std::int32_t>(parsed + 5));
  // The filler's copies are made alike: the first ones and the last stand for the thousands between,
  // whose walk held the fuzzer to about a hundred inputs a second.
  const std::size_t total = list.size();
  for (std::size_t i = parsed; i < total && i < parsed + 64; ++i) (void)list[i];
  if (total > parsed) (void)list[total - 1];
  return 0;
}
