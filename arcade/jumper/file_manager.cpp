// The jumper's save line.
#include "arcade/jumper/file_manager.hpp"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "arcade/jumper/data_manager.hpp"
#include "platform/core/base64.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::arcade::jumper {

namespace {

// Turns the player's name, hash and best score into one Base64 line and back. Save_Info writes the
// line built from Data_Manager; Get_Info reads the file and passes its text to applySaveText,
// which splits, decodes and stores it. The parts are joined with "|" and not escaped, so neither
// name nor hash may contain one.
int gKeepAwake = 0;

// The views point into the given text, which has to outlive them. A closing line break adds no
// line: "abc\n" gives one line, "abc\n\n" gives two and an empty text gives none.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Accepts files with Windows line endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Empty parts are kept, so "||0" gives "", "" and "0", and an empty text still gives one part. The
// count of three in applySaveText relies on this.
std::vector<std::string> splitBars(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    parts.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A decimal integer with an optional sign and white space around it, within an int.
bool parseScore(std::string_view text, int& out) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches both an empty text and a sign with no digits.
  if (i == text.size()) return false;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    // Checked at each digit so that a long run cannot overflow value. The bound is one above the
    // largest int, because -2147483648 is still valid.
    if (value > 2147483648LL) return false;
  }
  if (negative) value = -value;
  // Refuses 2147483648 without a minus sign, which the loop lets through. The caller's number is
  // written only after this check.
  if (value > 2147483647LL || value < -2147483648LL) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::string File_Manager::saveLine() {
  return core::base64Encode(Data_Manager::Player_Name + "|" + Data_Manager::Player_Hash + "|" +
                            std::to_string(Data_Manager::High_Score)) +
         "\n";
}

SaveRead File_Manager::applySaveText(std::string_view text) {
  const std::vector<std::string_view> lines = splitLines(text);
  if (lines.size() != 1) {
    Data_Manager::Player_Name.clear();
    Data_Manager::Player_Hash.clear();
    Data_Manager::High_Score = 0;
    return SaveRead::Reset;
  }
  const std::optional<std::string> decoded = core::base64Decode(lines.front());
  // Decoding comes before any value is touched, so a damaged line leaves all three as they were.
  if (!decoded) return SaveRead::NotBase64;
  const std::vector<std::string> parts = splitBars(*decoded);
  if (parts.size() != 3) {
    Data_Manager::Player_Name.clear();
    Data_Manager::Player_Hash.clear();
    Data_Manager::High_Score = 0;
    return SaveRead::Reset;
  }
  Data_Manager::Player_Name = parts[0];
  Data_Manager::Player_Hash = parts[1];
  int score = 0;
  // Name and hash are already stored by now; only the score waits for the parse.
  if (!parseScore(parts[2], score)) return SaveRead::BadNumber;
  Data_Manager::High_Score = score;
  return SaveRead::Applied;
}

bool File_Manager::Save_Info() {
  return storage::PrivateFolder::current().writeAll(kFileName, saveLine()).ok();
}

void File_Manager::Get_Info() {
  // Counted before the read, so a call that finds no file is counted too.
  ++gKeepAwake;
  core::Log::info("[Jumper]keep the screen awake (recorded: no screen to keep on here)");
  const auto text = storage::PrivateFolder::current().readAll(kFileName);
  if (!text) return;
  const SaveRead read = applySaveText(*text);
  if (read == SaveRead::NotBase64) core::Log::warning("[Jumper]the save line is not Base64; values kept");
  if (read == SaveRead::BadNumber) core::Log::warning("[Jumper]the save line's score is not a number; best kept");
}

int File_Manager::keepAwakeRequests() {
  return gKeepAwake;
}

}  // namespace tessalo::arcade::jumper
