// The arcade's catalogue.
#include "arcade/shared/arcade_games.hpp"

#include "arcade/jumper/jumper_scenes.hpp"

namespace tessalo::arcade {

const std::vector<ArcadeGame>& arcadeGames() {
  static const std::vector<ArcadeGame> games = {
      {"jumper", "the vertical jumper", {jumper::kReferenceWidth, jumper::kReferenceHeight}, true,
       [](engine::Registry& registry) { jumper::registerJumperScenes(registry); }},
  };
  return games;
}

const ArcadeGame* findArcadeGame(std::string_view id) {
  for (const ArcadeGame& game : arcadeGames()) {
    if (game.id == id) return &game;
  }
  return nullptr;
}

}  // namespace tessalo::arcade
