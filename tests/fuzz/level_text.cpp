// The level tool's check: every line of a level text through the parser and the checker.
#include "puzzle/levels/level_text_check.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessalo::fuzz::quietLogs();
  (void)tessalo::puzzle::CheckLevelText(tessalo::fuzz::text(data, size));
  return 0;
}
