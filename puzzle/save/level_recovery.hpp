// The test made at every level start: resume the saved level state, or start fresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/game_core.hpp"
#include "puzzle/save/analytics_event.hpp"
#include "puzzle/save/level_save.hpp"

namespace tessalo::puzzle {

struct RecoveryInput final {
  const std::vector<WordData>* levelWords = nullptr;  // the level's words, sorted, numbered by position
  const GameCore* saved = nullptr;                    // the state read from the save, if any
  std::int32_t savedLevel = 0;                        // "level"
  std::int32_t currentLevel = 0;                      // the main controller's current level
  std::string_view languageCode;
  std::int32_t magnifiterNo = -1;  // "magnifiterno"
  std::int32_t hintCountSave = 0;  // "hintuse"
};

struct RecoveryDecision final {
  // The state to resume, with its word numbers made the level's own; none: start fresh.
  std::optional<GameCore> resume;
  // The hint state to resume with, in the level's numbering (meaningful only with a resume).
  std::int32_t magnifiterNo = -1;
  std::int32_t hintCountSave = 0;
  // Send it when set: the player replays a level they had won, or the save did not fit its words.
  std::optional<AnalyticsEvent> event;
  // Why no resume, for the log ("" when resuming).
  std::string reason;
};

// The save is resumed only when the saved level is the current one, its state is of that level, has
// as many words as the level and every level word among them, and is not won. A won save of the level
// sends "FinishAllLevelsPlayer_" + language code.
//
// A save that passes those tests is also checked against itself before it is trusted, since play
// would otherwise fail later on it: unique word numbers, pieces that spell each word, words left
// taken from the level's words, exactly their pieces on the board, hint points on pieces left. A
// save that fails is not resumed and sends "Error_GameRecover_NotLoadBug". A saved hinted word that is
// no word left is forgotten, and revealed letters are kept within the hinted word's length.
//
// The texts are compared, not the order, so a save may list the level's words in another order; its
// word numbers are then changed to the level's (words, pieces, hint points and the hinted word), since
// the answer slots are laid out in the level's order.
RecoveryDecision CheckRecovery(const RecoveryInput& input);

// Everything a level start reads, in the order it reads it, and the decision.
struct LevelStartRead final {
  std::optional<GameCore> gameSave;  // the state read (as read, before any renumbering)
  std::int32_t levelSave = 0;
  std::optional<std::vector<bool>> completeFlags;
  RecoveryDecision decision;
  std::vector<AnalyticsEvent> events;  // to send, in order
};

LevelStartRead ReadLevelStart(const LevelSave& save, const std::vector<WordData>& levelWords,
                              std::int32_t currentLevel, std::string_view languageCode);

}  // namespace tessalo::puzzle
