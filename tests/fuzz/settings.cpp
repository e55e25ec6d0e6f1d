// The settings file given with --settings, read by key as the game reads it.
#include "platform/app/settings.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessalo::fuzz::quietLogs();
  tessalo::app::Settings settings;
  if (settings.loadText(tessalo::fuzz::text(data, size))) return 0;
  for (const char* key : {"config_server", "ads_first_sim_fill_rate", "ads_first_sim_value_micros", ""}) {
    (void)settings.getString(key, "");
    (void)settings.getInt(key, 0);
    (void)settings.getDouble(key, 0.0);
    (void)settings.getBool(key, false);
  }
  return 0;
}
