// The jumper's save line: Base64 of "name|hash|score" in one file of the private folder.
#pragma once

#include <string>
#include <string_view>

namespace tessalo::arcade::jumper {

// What reading a save file's text did to the values.
enum class SaveRead { Applied, Reset, NotBase64, BadNumber };

class File_Manager final {
 public:
  // The file's name in the private folder; no file of the word game's has it.
  static constexpr const char* kFileName = "jumper_player.txt";

  // The save line of the current values, its line break included.
  static std::string saveLine();
  // Applies a save file's whole text to the values: one line of three "|" parts sets name, hash and
  // score; any other number of lines or parts resets them to empty, empty and 0; a line that is not
  // Base64 changes nothing; a score that is not a decimal integer keeps the name and hash read and the
  // score as it was.
  static SaveRead applySaveText(std::string_view text);

  // Replaces the file with the save line (a temporary file renamed over it); false when that failed.
  static bool Save_Info();
  // Reads the file into the values, after asking for the screen to stay awake; a missing file changes
  // nothing.
  static void Get_Info();
  // The keep-awake requests made so far (the desktop has no screen to keep on: they are recorded).
  static int keepAwakeRequests();
};

}  // namespace tessalo::arcade::jumper
