// The in-level save: the level state file, the bonus-bar files, the legacy files and the hint keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "puzzle/model/game_core.hpp"
#include "puzzle/save/analytics_event.hpp"

namespace tessalo::puzzle {

// Names in the private folder; the leading "/" is part of the name as the game has always written it.
inline constexpr std::string_view kGameDataFile = "/game_game_data.txt";
inline constexpr std::string_view kBonusCountFile = "/game_bonus_count.txt";
inline constexpr std::string_view kBonusNeedFile = "/game_bonus_need.txt";
inline constexpr std::string_view kBonusGoldFile = "/game_bonus_gold.txt";
inline constexpr std::string_view kBonusWordsFile = "/game_bonus_words.txt";
inline constexpr std::string_view kCanvasOffsetFile = "/game_canvas_offset.txt";
inline constexpr std::string_view kGameCompleteFile = "/game_game_complete.txt";

inline constexpr std::string_view kLevelKey = "level";
inline constexpr std::string_view kHintUseKey = "hintuse";
inline constexpr std::string_view kMagicUseKey = "magicuse";
inline constexpr std::string_view kMagnifiterNoKey = "magnifiterno";

inline constexpr int kDefaultBonusCount = 0;
inline constexpr int kDefaultBonusNeed = 5;
inline constexpr int kDefaultBonusGold = 10;

// What one save writes beside the level state (the in-game controller's hint fields and level).
struct LevelProgress final {
  std::int32_t level = 0;                // the main controller's current level
  std::int32_t hintCountSave = 0;        // "hintuse"
  std::int32_t magnifiterCountSave = 0;  // "magicuse"
  std::int32_t magnifiterNo = -1;        // "magnifiterno"
  float canvasQuadOffset = 0.0f;         // the legacy grid offset
  // The legacy completion flags, only when some were read at level start.
  std::optional<std::vector<bool>> completeFlags;
};

struct GameDataLoad final {
  std::optional<GameCore> state;        // none: no file, an empty one, or a damaged one
  std::optional<AnalyticsEvent> error;  // set for a damaged file: send it
};

// Files live in one private folder and keys in one preference store, both given, so tests use a
// temporary folder; `current()` is the app's. Every file write is atomic (the old content survives a
// crash mid-write), every key write is flushed at once. Main thread only.
class LevelSave final {
 public:
  LevelSave(storage::PrivateFolder folder, storage::PreferenceStore& prefs);
  static LevelSave current();

  // Steps of one save after the controller has checked that a level is in play: the state, "level",
  // the legacy files, the hint keys, and with clearNo the hint keys cleared. False when a write failed
  // (logged; what was written stays).
  bool GameSave(const GameCore& state, const LevelProgress& progress, bool clearNo);

  bool SaveGameData(const GameCore& state) const;
  // Whether a level state was ever saved (the first-install gift and the tutorial depend on it).
  bool HasGameData() const { return folder_.exists(kGameDataFile); }
  GameDataLoad LoadGameData() const;

  void SaveGameLevel(std::int32_t level);
  std::int32_t LoadGameLevel() const;
  void SaveHintCountSave(std::int32_t n);
  std::int32_t LoadHintCountSave() const;
  void SaveMagnifiterCountSave(std::int32_t n);
  std::int32_t LoadMagnifiterCountSave() const;
  void SaveMagnifiterNoSave(std::int32_t n);
  std::int32_t LoadMagnifiterNoSave() const;
  // Deletes the key without a flush.
  void ClearMagnifiterNoSave();

  // The bonus-bar readers fall back to their defaults on a missing, empty or unreadable file. A need
  // below 1 or a reward below 5 is unreadable too: the bar divides by the need and pays the reward
  // less 5, and normal play never writes either.
  bool SaveBonusWordsCount(std::int32_t n) const;
  std::int32_t LoadBonusWordsCount() const;
  bool SaveBonusNeedCount(std::int32_t n) const;
  std::int32_t LoadBonusNeedCount() const;
  bool SaveBonusGold(std::int32_t n) const;
  std::int32_t LoadBonusGold() const;
  // Joined by single spaces; read back split at every space (so "a  b" gives a, "", b).
  bool SaveListBonusWords(const std::vector<std::string>& words) const;
  std::vector<std::string> LoadListBonusWords() const;

  bool SaveCanvasQuadOffset(float offset) const;
  float LoadCanvasQuadOffset() const;
  // One byte per flag, 1 for complete. Failures are ignored, as nothing depends on the file.
  void SaveGameComplete(const std::vector<bool>& flags) const;
  // None when the file is empty (which is always, in practice): no flags were read.
  std::optional<std::vector<bool>> LoadGameComplete() const;

  const storage::PrivateFolder& folder() const { return folder_; }

 private:
  void setInt(std::string_view key, std::int32_t value);
  // The file's text, created empty first when it is missing.
  std::optional<std::string> openText(std::string_view name) const;
  std::int32_t loadNumber(std::string_view name, std::int32_t fallback, std::int32_t least) const;
  bool saveNumber(std::string_view name, std::int32_t n) const;

  storage::PrivateFolder folder_;
  storage::PreferenceStore* prefs_;
};

// Parses a decimal whole number with optional sign and surrounding white space.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

}  // namespace tessalo::puzzle
