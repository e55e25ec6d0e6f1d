// Reading and writing the in-level save's files and keys.
#include "puzzle/save/level_save.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/log.hpp"
#include "puzzle/save/game_core_json.hpp"

namespace tessalo::puzzle {

namespace {

// Keeps a level's progress as small files in one private folder and integer keys in one preference
// store, and reads it back with a fallback where content is missing or unusable. GameSave runs the
// full sequence of writes; the other methods each handle one file or key. The bonus counters share
// saveNumber and loadNumber, which parse through ParseDecimal, while the word list, the float
// offset and the completion flags each have their own format. Most file readers create a missing
// file as empty, but LoadGameData leaves it missing, because HasGameData takes the file's
// existence to mean a level was saved.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Accepts the whole trimmed text or nothing: " +12\n" gives 12, while "12a", "1 2", an empty text
// and 2147483648 (one past the 32-bit range) give no value. The plus sign is stripped by hand
// because std::from_chars accepts only a minus.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-3" would lose its plus and be read as -3.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so the end
  // pointer must be compared with the end of the text.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

LevelSave::LevelSave(storage::PrivateFolder folder, storage::PreferenceStore& prefs)
    : folder_(std::move(folder)), prefs_(&prefs) {}

LevelSave LevelSave::current() {
  return LevelSave(storage::PrivateFolder::current(), storage::PreferenceStore::current());
}

// The result covers the level state and the canvas offset only; the key writes and the completion
// flags report nothing back. A failed step does not stop the ones after it.
bool LevelSave::GameSave(const GameCore& state, const LevelProgress& progress, bool clearNo) {
  bool ok = SaveGameData(state);
  SaveGameLevel(progress.level);
  if (progress.completeFlags) SaveGameComplete(*progress.completeFlags);
  SaveHintCountSave(progress.hintCountSave);
  SaveMagnifiterCountSave(progress.magnifiterCountSave);
  // The call stands left of && so that the offset is written even when the state write has already
  // failed.
  ok = SaveCanvasQuadOffset(progress.canvasQuadOffset) && ok;
  SaveMagnifiterNoSave(progress.magnifiterNo);
  // Overwrites the hint values stored just above. The deletion comes first because it does not
  // flush by itself; the two zero counts that follow go through setInt, which does.
  if (clearNo) {
    ClearMagnifiterNoSave();
    SaveMagnifiterCountSave(0);
    SaveHintCountSave(0);
  }
  return ok;
}

bool LevelSave::SaveGameData(const GameCore& state) const {
  core::Log::debug("[Debug]SaveGameData");
  return folder_.writeText(kGameDataFile, GameCoreToJson(state), storage::ByteOrderMark::With).ok();
}

// Three outcomes: neither field set for a missing or empty file, error set for one that can't be
// read or parsed, and state set on success.
GameDataLoad LevelSave::LoadGameData() const {
  GameDataLoad result;
  if (!folder_.exists(kGameDataFile)) {
    core::Log::debug("[Debug]LoadGameDataNotExist");
    return result;
  }
  const auto failed = [&result](std::string_view why) {
    core::Log::warning("[Debug]", std::string("level save unreadable: ") + std::string(why));
    core::Log::debug("[Debug]LoadGameDataFailed");
    result.state.reset();
    result.error = AnalyticsEvent{kEventLoadGameDataFailed, {}};
    return result;
  };
  const auto text = folder_.readText(kGameDataFile);
  if (!text) return failed("cannot read the file");
  core::Log::debug("[Debug]" + *text);
  core::Log::debug("[Debug]LoadGameDataSuccess");
  core::Log::debug("[Debug]" + *text);
  // An empty file counts as nothing saved, not as damage, so no event is returned for it.
  if (text->empty()) return result;
  auto parsed = GameCoreFromJson(*text);
  if (parsed.failed) return failed(parsed.error);
  result.state = std::move(parsed.state);
  return result;
}

void LevelSave::setInt(std::string_view key, std::int32_t value) {
  prefs_->setInt(key, value);
  // A failed flush is logged by the store and retried by the next one.
  (void)prefs_->flush();
}

void LevelSave::SaveGameLevel(std::int32_t level) {
  setInt(kLevelKey, level);
}
std::int32_t LevelSave::LoadGameLevel() const {
  return prefs_->getInt(kLevelKey, 0);
}
void LevelSave::SaveHintCountSave(std::int32_t n) {
  setInt(kHintUseKey, n);
}
std::int32_t LevelSave::LoadHintCountSave() const {
  return prefs_->getInt(kHintUseKey, 0);
}
void LevelSave::SaveMagnifiterCountSave(std::int32_t n) {
  setInt(kMagicUseKey, n);
}
std::int32_t LevelSave::LoadMagnifiterCountSave() const {
  return prefs_->getInt(kMagicUseKey, 0);
}
void LevelSave::SaveMagnifiterNoSave(std::int32_t n) {
  setInt(kMagnifiterNoKey, n);
}
// The default is -1 rather than 0 because 0 is a valid word number;
// CanvasGameText::ShowCompleteWordHint treats -1 as no hinted word.
std::int32_t LevelSave::LoadMagnifiterNoSave() const {
  return prefs_->getInt(kMagnifiterNoKey, -1);
}
void LevelSave::ClearMagnifiterNoSave() {
  prefs_->deleteKey(kMagnifiterNoKey);
}

// A file created here reads back as empty text, so callers must handle an empty string as well as
// a missing value.
std::optional<std::string> LevelSave::openText(std::string_view name) const {
  // A file that cannot be made is logged by the folder; the read below then fails and the caller falls back.
  if (!folder_.exists(name)) (void)folder_.createEmpty(name);
  auto text = folder_.readText(name);
  if (!text) return std::nullopt;
  return std::move(*text);
}

// The bound is inclusive. With fallback 5 and least 1, "0" and "abc" give 5 while "1" gives 1. The
// file keeps its content when the fallback is used.
std::int32_t LevelSave::loadNumber(std::string_view name, std::int32_t fallback, std::int32_t least) const {
  const auto text = openText(name);
  if (!text || text->empty()) return fallback;
  const auto value = ParseDecimal(*text);
  if (!value || *value < least) return fallback;
  return *value;
}

bool LevelSave::saveNumber(std::string_view name, std::int32_t n) const {
  return folder_.writeText(name, std::to_string(n), storage::ByteOrderMark::Without).ok();
}

bool LevelSave::SaveBonusWordsCount(std::int32_t n) const {
  return saveNumber(kBonusCountFile, n);
}
std::int32_t LevelSave::LoadBonusWordsCount() const {
  // The smallest 32-bit value as the bound switches the range check off, so a negative count is
  // returned as stored.
  return loadNumber(kBonusCountFile, kDefaultBonusCount, std::numeric_limits<std::int32_t>::min());
}
bool LevelSave::SaveBonusNeedCount(std::int32_t n) const {
  return saveNumber(kBonusNeedFile, n);
}
std::int32_t LevelSave::LoadBonusNeedCount() const {
  return loadNumber(kBonusNeedFile, kDefaultBonusNeed, 1);
}
bool LevelSave::SaveBonusGold(std::int32_t n) const {
  return saveNumber(kBonusGoldFile, n);
}
std::int32_t LevelSave::LoadBonusGold() const {
  return loadNumber(kBonusGoldFile, kDefaultBonusGold, 5);
}

// Words are not escaped, so a word with a space in it comes back as two. An empty list and a list
// of one empty word both write empty text, which loads as no words.
bool LevelSave::SaveListBonusWords(const std::vector<std::string>& words) const {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += ' ';
    text += words[i];
  }
  return folder_.writeText(kBonusWordsFile, text, storage::ByteOrderMark::Without).ok();
}

std::vector<std::string> LevelSave::LoadListBonusWords() const {
  std::vector<std::string> words;
  const auto text = openText(kBonusWordsFile);
  if (!text || text->empty()) return words;
  std::size_t start = 0;
  // For "ab cd" the first pass finds the space at 2, stores "ab" and moves start to 3; the second
  // finds none, stores "cd" and stops. After a trailing space start equals the length, and substr
  // then gives a last empty word.
  while (true) {
    const auto space = text->find(' ', start);
    words.push_back(text->substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return words;
}

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// the decimal mark is always a point.
bool LevelSave::SaveCanvasQuadOffset(float offset) const {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, offset);
  // to_chars adds no terminating null, so the string is built from the two pointers.
  const std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
  return folder_.writeText(kCanvasOffsetFile, text, storage::ByteOrderMark::Without).ok();
}

float LevelSave::LoadCanvasQuadOffset() const {
  const auto text = openText(kCanvasOffsetFile);
  if (!text) return 0.0f;
  const auto trimmed = trim(*text);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The finite test is needed because from_chars also accepts "inf" and "nan" as valid numbers.
  if (trimmed.empty() || ec != std::errc() || end != trimmed.data() + trimmed.size() ||
      !std::isfinite(value)) {
    return 0.0f;
  }
  return value;
}

void LevelSave::SaveGameComplete(const std::vector<bool>& flags) const {
  std::string bytes;
  // Flags true, false, true become the bytes 01 00 01. They are appended as single characters, so
  // the zero bytes count towards the length.
  for (bool complete : flags) bytes += complete ? '\x01' : '\x00';
  // Logged by the folder on failure; the flags are written whole again at the next save.
  (void)folder_.writeAll(kGameCompleteFile, bytes);
}

std::optional<std::vector<bool>> LevelSave::LoadGameComplete() const {
  if (!folder_.exists(kGameCompleteFile)) (void)folder_.createEmpty(kGameCompleteFile);
  const auto bytes = folder_.readAll(kGameCompleteFile);
  if (!bytes || bytes->empty()) return std::nullopt;
  std::vector<bool> flags;
  // Only the byte 1 means complete; any other byte, the digit '1' included, reads as not complete.
  for (char b : *bytes) flags.push_back(b == '\x01');
  return flags;
}

}  // namespace tessalo::puzzle
