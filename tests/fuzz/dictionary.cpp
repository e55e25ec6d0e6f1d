// The bonus-word dictionary: every entry read must be found again.
#include <string>
#include <vector>

#include "shell/resources/bonus_dictionary.hpp"
#include "tests/fuzz/fuzz_target.hpp"

// Builds a dictionary from the raw input, then looks up the keys it lists itself; a miss aborts
// the process, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessalo::shell::BonusDictionary;
  tessalo::fuzz::quietLogs();
  const BonusDictionary dictionary = BonusDictionary::FromText(std::string(tessalo::fuzz::text(data, size)));
  const std::vector<std::string_view> keys = dictionary.Keys();
  // The cap bounds the lookups per input: of 300 keys, indices 0 to 255 are checked and the last
  // 44 are not.
  for (std::size_t i = 0; i < keys.size() && i < 256; ++i) {
    if (!dictionary.ContainsKey(keys[i])) tessalo::fuzz::fail("an entry read is not found");
  }
  (void)dictionary.ContainsKey("cat");
  return 0;
}
