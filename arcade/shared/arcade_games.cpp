// The arcade's catalogue.
#include "arcade/shared/arcade_games.hpp"

#include "arcade/bubble_playground/bubble_scenes.hpp"
#include "arcade/dragon_dodge/dragon_scenes.hpp"
#include "arcade/island/island_layout.hpp"
#include "arcade/island/island_scenes.hpp"
#include "arcade/jumper/jumper_scenes.hpp"
#include "arcade/knight/knight_scenes.hpp"
#include "arcade/loose_scripts/loose_scenes.hpp"
#include "arcade/net_demo/net_scenes.hpp"
#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/scenes.hpp"
#include "arcade/survival_shooter/shooter_scenes.hpp"

namespace tessalo::arcade {

// Holds the table of games from which a caller picks one by id and then runs its registerScenes.
// Each entry joins a screen size and the physics worlds needed with a small function that calls
// the game's own registration. Building the table only stores these functions, so no scene is
// registered and no global state changes until one is called. A new game needs its header included
// above and an entry here.
const std::vector<ArcadeGame>& arcadeGames() {
  // Built on the first call. Entries are filled by position, so the two flags are the 2D world
  // first and the 3D world second: the jumper has true, false, the island false, true, and the
  // loose scripts use both.
  static const std::vector<ArcadeGame> games = {
      {"jumper", "the vertical jumper", {jumper::kReferenceWidth, jumper::kReferenceHeight}, true, false,
       [](engine::Registry& registry) { jumper::registerJumperScenes(registry); }},
      {"side-scroller", "the side-scroller with its boss",
       {side_scroller::kReferenceWidth, side_scroller::kReferenceHeight}, true, false,
       [](engine::Registry& registry) { side_scroller::registerSideScrollerScenes(registry); }},
      {"dragon-dodge", "dragon dodge", {dragon_dodge::kReferenceWidth, dragon_dodge::kReferenceHeight}, false, true,
       [](engine::Registry& registry) { dragon_dodge::registerDragonScenes(registry); }},
      {"loose-scripts", "the loose scene scripts", {loose_scripts::kReferenceWidth, loose_scripts::kReferenceHeight}, true,
       true, [](engine::Registry& registry) { loose_scripts::registerLooseScenes(registry); }},
      {"bubble-playground", "the bubble playground",
       {bubble_playground::kReferenceWidth, bubble_playground::kReferenceHeight}, false, true,
       [](engine::Registry& registry) { bubble_playground::registerBubbleScenes(registry); }},
      {"net-demo", "the networked movement demo", {net_demo::kReferenceWidth, net_demo::kReferenceHeight}, false, true,
       [](engine::Registry& registry) { net_demo::registerNetDemoScenes(registry); }},
      {"survival-shooter", "the survival shooter",
       {survival_shooter::kReferenceWidth, survival_shooter::kReferenceHeight}, false, true,
       [](engine::Registry& registry) { survival_shooter::registerShooterScenes(registry); }},
      {"island", "the island adventure", {island::kReferenceWidth, island::kReferenceHeight}, false, true,
       [](engine::Registry& registry) { island::registerIslandScenes(registry); }},
      {"knight", "the knight and the aircraft against skeletons", {knight::kReferenceWidth, knight::kReferenceHeight},
       false, true, [](engine::Registry& registry) { knight::registerKnightScenes(registry); }},
  };
  return games;
}

const ArcadeGame* findArcadeGame(std::string_view id) {
  for (const ArcadeGame& game : arcadeGames()) {
    // The match is exact, including case. The pointer leads into the static table, which does not
    // change after it is built, so it stays valid and the caller must not delete it.
    if (game.id == id) return &game;
  }
  return nullptr;
}

}  // namespace tessalo::arcade
