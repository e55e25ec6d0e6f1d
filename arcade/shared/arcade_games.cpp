// The arcade's catalogue.
#include "arcade/shared/arcade_games.hpp"

#include "arcade/bubble_playground/bubble_scenes.hpp"
#include "arcade/dragon_dodge/dragon_scenes.hpp"
#include "arcade/jumper/jumper_scenes.hpp"
#include "arcade/loose_scripts/loose_scenes.hpp"
#include "arcade/net_demo/net_scenes.hpp"
#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/scenes.hpp"

namespace tessalo::arcade {

const std::vector<ArcadeGame>& arcadeGames() {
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
