// The in-level save: a state read from it is written and read again to the same text.
#include <string>

#include "puzzle/save/game_core_json.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessalo::puzzle;
  tessalo::fuzz::quietLogs();
  const GameCoreParse read = GameCoreFromJson(tessalo::fuzz::text(data, size));
  if (!read.state) return 0;
  const std::string written = GameCoreToJson(*read.state);
  const GameCoreParse again = GameCoreFromJson(written);
  if (!again.state) tessalo::fuzz::fail("a saved state does not read back");
  if (GameCoreToJson(*again.state) != written) tessalo::fuzz::fail("a saved state reads back changed");
  return 0;
}
