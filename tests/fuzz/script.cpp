// A headless run's input script, and the report of its errors.
#include "platform/headless/script.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessalo::fuzz::quietLogs();
  const auto script = tessalo::headless::parseScript(tessalo::fuzz::text(data, size));
  (void)tessalo::headless::describeErrors(script, "fuzz");
  return 0;
}
