// The match flow: seats two players, deals, passes the turn, scores every play by the all-fives rule,
// ends hands by domino or by block and matches at 150, and runs matches in a series that counts each
// seat's wins. It holds the texts and which buttons show; the scene draws them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "domino/board/history_controller.hpp"
#include "domino/pieces/tile_controller.hpp"

namespace tessalo::domino {

class PlayerController;
class ComputerPlayer;

// What the table shows besides the pieces.
struct MatchTexts final {
  std::string scoreText1, scoreText2, winText, turnText, P1update, P2update, Rounds, P1Wins, P2Wins;
  // Real time (seconds) at which each "+n" text was last set; it fades out over kUpdateFade.
  double P1updateSetAt = -1e9;
  double P2updateSetAt = -1e9;
};

struct MatchScreen final {
  bool modeButtons = true;
  bool playAgainButton = false;
  bool mainMenuButton = false;
  bool scoreTexts = false;
  bool turnText = false;
  bool marks = false;  // P1 and P2
};

class GameController final {
 public:
  static constexpr int MaxScore = 150;
  static constexpr double kUpdateFade = 1.0;

  // `realTime` gives seconds of real time (unaffected by the game's time scale) for the fades.
  explicit GameController(std::function<double()> realTime = {});
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  void PlayerVsGreedyButtonOnClick();
  void GreedyVsReinforcementOnClick();
  void PlayAgainButtonOnClick();
  void MainMenuButtonOnClick();
  void Reset();

  // `player` plays `domino` (already out of its hand and turned) on the end `anotherDomino` (null
  // on an empty board). A play the board refuses is logged, goes back to the hand, and the turn
  // stays; false then.
  bool PlayerPlayDomino(PlayerController& player, const DominoRef& domino, const DominoRef& anotherDomino);
  void PlayerIsBlocked(PlayerController& player);

  // One frame of the table: every piece's click test in creation order, then the seated players'
  // steps.
  void Step(const PointerFrame& pointer);

  void StartHand(PlayerController& player);
  void ResetHand();
  void ScoreByCurrentPlay(PlayerController& player);
  void ScoreByEndingHand(PlayerController& player, int score);
  int GetSumOfDominoInHand(const PlayerController& player) const;
  int GetSumOfHistoryDominoes() const;
  void UpdateScoreTexts();
  void UpdateTurnText(const PlayerController& player);
  void ShowPlayerWin();
  // The alpha of a "+n" text now: 1 when just set, 0 a second later.
  double UpdateAlpha(double setAt) const;

  // Every piece of the table that is drawn: both seats' hands and the board.
  std::vector<DominoRef> PiecesOnTable() const;
  bool seriesOver() const { return screen.playAgainButton; }
  int matchesFinished() const { return matchesFinished_; }
  int handsStarted() const { return handsStarted_; }
  // "Player1 150 : 85 Player2" for the last match that ended.
  const std::string& lastMatchResult() const { return lastMatchResult_; }

  int scoreOfPlayer1 = 0;
  int scoreOfPlayer2 = 0;
  TileController tile;
  HistoryController history;
  std::unique_ptr<PlayerController> humanPlayer1, humanPlayer2;
  std::unique_ptr<ComputerPlayer> greedyAI1, greedyAI2, reinforcementAI1, reinforcementAI2;
  MatchTexts texts;
  MatchScreen screen;
  PlayerController* player1 = nullptr;
  PlayerController* player2 = nullptr;
  bool isPlayer1Blocked = false;
  bool isPlayer2Blocked = false;
  int TestTimes = 50;
  int Round = 1;
  int P1count = 0, P2count = 0;
  int P1count2 = 0, P2count2 = 0;

 private:
  void seat(PlayerController* first, PlayerController* second);
  PlayerController& other(const PlayerController& player) const;
  void showUpdate(const PlayerController& player, int points);
  void endMatch();
  void forEachPlayer(const std::function<void(PlayerController&)>& f) const;

  std::function<double()> realTime_;
  int matchesFinished_ = 0;
  int handsStarted_ = 0;
  std::string lastMatchResult_;
};

// The rounding of a hand's points to a multiple of 5: remainders 0 to 2 down, 3 and 4 up.
int RoundToFive(int score);

}  // namespace tessalo::domino
