// The interface texts of a language.
#include "shell/localization/localization.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessalo::fuzz::quietLogs();
  (void)tessalo::shell::Localization::fromJson(tessalo::fuzz::text(data, size));
  return 0;
}
