// The arcade's catalogue.
#include "arcade/shared/arcade_games.hpp"

#include "arcade/dragon_dodge/dragon_scenes.hpp"
#include "arcade/jumper/jumper_scenes.hpp"

namespace tessalo::arcade {

const std::vector<ArcadeGame>& arcadeGames() {
  static const std::vector<ArcadeGame> games = {
      {"jumper", "the vertical jumper", {jumper::kReferenceWidth, jumper::kReferenceHeight}, true, false,
       [](engine::Registry& registry) { jumper::registerJumperScenes(registry); }},
      {"dragon-dodge", "dragon dodge", {dragon_dodge::kReferenceWidth, dragon_dodge::kReferenceHeight}, false, true,
       [](engine::Registry& registry) { dragon_dodge::registerDragonScenes(registry); }},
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
