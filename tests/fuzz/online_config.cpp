// The configuration document, read by key the way the game reads it.
#include "services/config/online_config.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessalo::services::OnlineConfig;
  tessalo::fuzz::quietLogs();
  const auto config = OnlineConfig::parse(tessalo::fuzz::text(data, size));
  if (!config) return 0;
  for (const char* key : {"init_coins", "after_level", "review_level", "banner_id", "interad_delay", ""}) {
    (void)config->readInt(key);
    (void)config->readText(key);
    (void)config->readIntArray(key);
    (void)config->readIntCommaList(key);
  }
  return 0;
}
