// The packed level list and dictionary ("lus", "dus"): 8 bytes and a gzip stream, read at start.
#include <optional>
#include <string>

#include "shell/resources/packed_resources.hpp"
#include "shell/resources/safety_utils.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessalo::shell;
  tessalo::fuzz::quietLogs();
  const std::string bytes(tessalo::fuzz::text(data, size));
  const ResourceBytes resources = [&bytes](const std::string&) -> std::optional<std::string> { return bytes; };
  (void)PackedResources::LoadWords(resources, "us", 3);
  (void)PackedResources::LoadBonus(resources, "us");
  return 0;
}
