// A plain model of a two-player double-six match with all-fives scoring to 150: pieces, boneyard,
// line of play and arm, players and the rules of a play. It uses nothing of the engine.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino::model {

using domino::GameRole;

enum class DominoDirection { NotSpecified = 0, Horizontal = 1, Vertical = 2 };

struct DominoPlacement final {
  DominoDirection Direction = DominoDirection::NotSpecified;
  int LeftValue = -1;
  int RightValue = -1;
  int UpValue = -1;
  int DownValue = -1;
};

class Domino final {
 public:
  // Face down, in the boneyard, not placed. The numbers keep the order given.
  Domino(int value1, int value2);
  int Value1() const { return value1_; }
  int Value2() const { return value2_; }
  bool IsObservableByAll = false;
  GameRole Ownership = GameRole::BoneYard;
  DominoPlacement Placement;

 private:
  int value1_;
  int value2_;
};

using DominoPtr = std::shared_ptr<Domino>;

struct DominoTile final {
  std::vector<DominoPtr> Dominoes;
  DominoTile() { Dominoes.reserve(28); }
};

struct History final {
  DominoPtr Spinner;
  std::list<DominoPtr> HorizontalDominoes;  // left to right
  std::list<DominoPtr> VerticalDominoes;    // top to bottom; holds the spinner
};

struct Player final {
  std::list<DominoPtr> Dominoes;
  int Score = 0;
};

class Game final {
 public:
  static constexpr int MaxScore = 150;
  static constexpr int MAXNUM = 6;
  static constexpr int TILE = 28;

  // Builds the set, shuffles it with the game's generator and deals seven to each player.
  Game();
  explicit Game(std::mt19937& generator);

  void Init();
  void Shuffle();
  // Gives `role` the last undrawn pieces in list order, one by one, then shuffles the boneyard once.
  void Deal(int numbertiles, GameRole role);

  // None unless `role` is to move; else the hand pieces that fit an open end (all on an empty line).
  std::optional<std::list<DominoPtr>> GetMovableDominoes(GameRole role) const;
  Player* GetCurrentPlayer();
  Player* GetPlayerState(GameRole role);
  Player* GetOpponentState(GameRole role);
  bool DrawCardFromTile(GameRole role, const DominoPtr& domino);
  bool IsDominoInHand(GameRole role, const DominoPtr& domino) const;
  void RemoveDominoInHand(Player& player, const DominoPtr& domino);
  bool PlayDomino(GameRole role, const DominoPtr& dominoInHand, const DominoPtr& dominoOnBoard);
  void NextTurn();
  void ScoreByPlaying(Player& player);
  void ScoreByEndingHand(Player& player);
  void AddScore(Player& player, int score);
  // Every piece back in the boneyard, unplaced; hands, line, arm and spinner emptied. Scores, the
  // role to move and the end flag stay.
  void Reset();

  // The number an end piece offers: at a line end a lying piece its outer side, an upright double
  // its upper value; at an arm end an upright piece its outer side, a crosswise double its left.
  // -1 when the piece is no end.
  int OpenValue(const DominoPtr& end) const;
  // The sum of the open ends, as the live board counts it; 0 on an empty line.
  int OpenEndSum() const;

  bool IsGameEnded = false;
  GameRole CurrentGameRole = GameRole::Player1;
  DominoTile Tile;
  History history;
  Player player1;
  Player player2;

 private:
  const Player* playerOf(GameRole role) const;
  std::mt19937* generator_;
};

}  // namespace tessalo::domino::model
