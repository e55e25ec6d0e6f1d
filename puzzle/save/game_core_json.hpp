// The level state as the in-level save writes it: one compact JSON object, members in a fixed order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/model/game_core.hpp"

namespace tessalo::puzzle {

// {"gameLevel":N,"wordDatas":[...],"wordExists":[...],"bubbleDatas":[...],"hintDatas":[{"x":N,"y":N},...]}
// The selection, the selected text and the piece map are not written.
std::string GameCoreToJson(const GameCore& state);

struct GameCoreParse final {
  std::optional<GameCore> state;  // set when the text held a level state
  bool failed = false;            // the text was not JSON, or not in the form of a level state
  std::string error;              // what was wrong, for the log
};

// Reads what GameCoreToJson writes; the JSON value null reads as no state without a failure. Every
// member must be present with its type: the resume would fail on a missing one later anyway, and a
// clear failure here lets the level start fresh. Unknown members are ignored; hint points read
// twice keep their first place.
GameCoreParse GameCoreFromJson(std::string_view text);

}  // namespace tessalo::puzzle
