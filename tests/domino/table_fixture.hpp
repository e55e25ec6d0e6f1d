// A match with chosen seats and hands, for driving the players and the match flow by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "board_fixtures.hpp"
#include "domino/match/game_controller.hpp"
#include "domino/players/player_controller.hpp"

namespace tessalo::domino::testing {

struct Table {
  double now = 0.0;
  GameController game{[this] { return now; }};

  // Seats two players without dealing; the boneyard is left exhausted unless `drawable`.
  void seat(PlayerController& first, PlayerController& second, bool drawable = false) {
    game.player1 = &first;
    game.player2 = &second;
    first.active = second.active = true;
    if (!drawable)
      for (const DominoRef& d : game.tile.dominoes) d->ownership = GameRole::Player1;
  }

  // Gives a player upright pieces (upper, lower) as its hand, laid out.
  static std::vector<DominoRef> give(PlayerController& player,
                                     std::initializer_list<std::pair<int, int>> pieces) {
    player.dominoControllers.clear();
    for (const auto& [u, l] : pieces) player.dominoControllers.push_back(V(u, l));
    player.isFirstDeal = false;
    player.AddDomino();
    return player.dominoControllers;
  }

  // A press and a release on the piece where it stands, through the table's frame.
  void click(const DominoController& piece) {
    const core::Vector2 at{piece.position.x, piece.position.y};
    game.Step({true, false, at});
    game.Step({false, true, at});
  }
};

}  // namespace tessalo::domino::testing
