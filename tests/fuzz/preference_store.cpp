// The preference store reads its file at start, then writes it again: what it wrote must read back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/preference_store.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessalo::storage::PreferenceStore;
  tessalo::fuzz::quietLogs();
  // Made and removed for each input: libFuzzer may end the process without running exit handlers.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessalo_fuzz_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Cleanup {
    const std::filesystem::path& folder;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } cleanup{folder};
  const std::filesystem::path file = folder / "prefs.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  PreferenceStore store(file);
  const int level = store.getInt("level", -1);
  const std::string language = store.getString("language", "");
  store.setInt("fuzz_written", 1);
  if (!store.flush()) return 0;
  PreferenceStore again(file);
  if (again.getInt("fuzz_written", 0) != 1) tessalo::fuzz::fail("a flushed value does not read back");
  if (again.getInt("level", -1) != level || again.getString("language", "") != language)
    tessalo::fuzz::fail("a kept value changed in the flush");
  return 0;
}
