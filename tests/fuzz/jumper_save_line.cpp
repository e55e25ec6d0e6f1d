// The jumper's save file: whatever its text, reading it never crashes, and values it took are written
// as a line that reads back to the same values.
#include <string>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/file_manager.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessalo::arcade::jumper;
  tessalo::fuzz::quietLogs();
  Data_Manager::reset();
  if (File_Manager::applySaveText(tessalo::fuzz::text(data, size)) != SaveRead::Applied) return 0;
  // A name read from a file may hold "|" only if the line had more parts, which it did not.
  const std::string name = Data_Manager::Player_Name, hash = Data_Manager::Player_Hash;
  const int best = Data_Manager::High_Score;
  const std::string line = File_Manager::saveLine();
  Data_Manager::reset();
  if (File_Manager::applySaveText(line) != SaveRead::Applied) tessalo::fuzz::fail("a written save line does not read back");
  if (Data_Manager::Player_Name != name || Data_Manager::Player_Hash != hash || Data_Manager::High_Score != best)
    tessalo::fuzz::fail("a save line reads back changed");
  return 0;
}
