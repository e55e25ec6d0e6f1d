// The match flow, scoring and the series.
#include "domino/match/game_controller.hpp"

#include <algorithm>

#include "domino/ai/call_trace.hpp"
#include "domino/ai/greedy_ai_controller.hpp"
#include "domino/ai/reinforcement_ai_controller.hpp"
#include "domino/board/utility.hpp"
#include "domino/players/player_controller.hpp"
#include "platform/core/log.hpp"

namespace tessalo::domino {

// Runs matches between two seated players: it deals, scores plays and hand endings, passes the
// turn and counts wins over a series. Six players are made once and share one boneyard and one
// board; seat picks the two that play. The turn moves by calls, not by a loop: a play or a block
// arrives in PlayerPlayDomino or PlayerIsBlocked, which settles the points and calls PlayDomino on
// the next seat. A finished hand must be cleared by ResetHand before StartHand deals the next one.
// Step feeds the pointer to the pieces and then steps the players.
int RoundToFive(int score) {
  const int q = score / 5;
  const int r = score - 5 * q;
  // 12 leaves 2 and gives 10; 13 leaves 3 and gives 15.
  return r < 3 ? 5 * q : 5 * q + 5;
}

GameController::GameController(std::function<double()> realTime) : realTime_(std::move(realTime)) {
  humanPlayer1 = std::make_unique<PlayerController>();
  humanPlayer2 = std::make_unique<PlayerController>();
  greedyAI1 = std::make_unique<GreedyAIController>();
  greedyAI2 = std::make_unique<GreedyAIController>();
  reinforcementAI1 = std::make_unique<ReinforcementAIController>();
  reinforcementAI2 = std::make_unique<ReinforcementAIController>();
  // The name has to match the seat a player is given, since PlayerPlayDomino compares names to
  // find the next player: two players both called player1 would send the second seat's turn back
  // to itself.
  const std::pair<PlayerController*, const char*> seats[] = {
      {humanPlayer1.get(), "player1"},     {humanPlayer2.get(), "player2"},
      {greedyAI1.get(), "player1"},        {greedyAI2.get(), "player2"},
      {reinforcementAI1.get(), "player1"}, {reinforcementAI2.get(), "player2"}};
  for (const auto& [player, name] : seats) {
    player->gameController = this;
    player->tileController = &tile;
    player->history = &history;
    player->turnText = &texts.turnText;
    player->playerName = name;
  }
}

// Defined here because the header only declares the player types, and unique_ptr needs them
// complete to delete them.
GameController::~GameController() = default;

void GameController::forEachPlayer(const std::function<void(PlayerController&)>& f) const {
  for (PlayerController* p :
       {humanPlayer1.get(), humanPlayer2.get(), static_cast<PlayerController*>(greedyAI1.get()),
        static_cast<PlayerController*>(greedyAI2.get()),
        static_cast<PlayerController*>(reinforcementAI1.get()),
        static_cast<PlayerController*>(reinforcementAI2.get())})
    f(*p);
}

PlayerController& GameController::other(const PlayerController& player) const {
  return &player == player1 ? *player2 : *player1;
}

void GameController::seat(PlayerController* first, PlayerController* second) {
  screen.modeButtons = false;
  screen.scoreTexts = screen.turnText = screen.marks = true;
  // The old pair is switched off before the new pair is switched on, so a player seated again ends
  // up active.
  if (player1 != nullptr) player1->active = false;
  if (player2 != nullptr) player2->active = false;
  player1 = first;
  player2 = second;
  player1->active = player2->active = true;
  isPlayer1Blocked = isPlayer2Blocked = false;
  scoreOfPlayer1 = scoreOfPlayer2 = 0;
  ResetHand();
}

void GameController::PlayerVsGreedyButtonOnClick() {
  seat(humanPlayer1.get(), greedyAI2.get());
  StartHand(*player1);
  texts.turnText = "Player1's turn";
}

void GameController::GreedyVsReinforcementOnClick() {
  seat(greedyAI1.get(), reinforcementAI2.get());
  StartHand(*player2);
  texts.turnText = "Player2's turn";
}

void GameController::PlayAgainButtonOnClick() {
  texts.winText.clear();
  screen.playAgainButton = screen.mainMenuButton = false;
  isPlayer1Blocked = isPlayer2Blocked = false;
  scoreOfPlayer1 = scoreOfPlayer2 = 0;
  // With no pair seated there is nobody to deal to, and StartHand would follow a null pointer.
  if (player1 == nullptr || player2 == nullptr) return;
  ResetHand();
  StartHand(*player1);
  texts.turnText = "Player1's turn";
}

void GameController::MainMenuButtonOnClick() {
  texts.winText.clear();
  screen.playAgainButton = screen.mainMenuButton = false;
  screen.scoreTexts = screen.turnText = screen.marks = false;
  screen.modeButtons = true;
  isPlayer1Blocked = isPlayer2Blocked = false;
  scoreOfPlayer1 = scoreOfPlayer2 = 0;
  ResetHand();
}

void GameController::Reset() {
  isPlayer1Blocked = isPlayer2Blocked = false;
  scoreOfPlayer1 = scoreOfPlayer2 = 0;
}

void GameController::StartHand(PlayerController& player) {
  ++handsStarted_;
  core::Log::debug("[Domino] hand " + std::to_string(handsStarted_) + " dealt; " + player.playerName +
                   " leads");
  tile.Shuffle();
  // Both hands are dealt before the leader plays, because its play can call PlayDomino on the
  // other seat at once.
  player1->AddDomino();
  player2->AddDomino();
  player.PlayDomino();
}

void GameController::ResetHand() {
  tile.ResetHand();
  history.ResetHand();
  if (player1 != nullptr) player1->ResetHand();
  if (player2 != nullptr) player2->ResetHand();
}

bool GameController::PlayerPlayDomino(PlayerController& player, const DominoRef& domino,
                                      const DominoRef& anotherDomino) {
  const CallTrace::Scope scope("GameController::PlayerPlayDomino");
  // The board decides first. On refusal it is unchanged, so the piece only has to go back to the
  // hand, and no flag, score or turn has moved.
  if (auto error = history.Add(domino, anotherDomino.get())) {
    core::Log::error("[Domino] " + player.playerName + " cannot play there (" + *error + "); the turn stays");
    player.ReturnToHand(domino);
    return false;
  }
  (&player == player1 ? isPlayer1Blocked : isPlayer2Blocked) = false;
  ScoreByCurrentPlay(player);
  // A play that brings a seat to 150 ends the match here, even if it also emptied the hand, so the
  // opponent's pieces are then not counted.
  if (scoreOfPlayer1 < MaxScore && scoreOfPlayer2 < MaxScore) {
    if (!player.dominoControllers.empty()) {
      PlayerController& next = player.playerName == player1->playerName ? *player2 : *player1;
      UpdateTurnText(next);
      next.PlayDomino();
      return true;
    }
    UpdateTurnText(player);
    // Must come before ResetHand, which empties the hand being summed. Pieces worth 13 left with
    // the opponent give 15 points; the seat that went out leads the next hand.
    ScoreByEndingHand(player, GetSumOfDominoInHand(other(player)));
    if (scoreOfPlayer1 < MaxScore && scoreOfPlayer2 < MaxScore) {
      ResetHand();
      StartHand(player);
      return true;
    }
  }
  endMatch();
  return true;
}

// A seat's flag stays set until its next accepted play. As turns alternate, both flags are set
// together only when neither seat could play in its turn; otherwise the other seat simply goes on.
void GameController::PlayerIsBlocked(PlayerController& player) {
  const bool first = &player == player1;
  (first ? isPlayer1Blocked : isPlayer2Blocked) = true;
  UpdateTurnText(other(player));
  if (!(isPlayer1Blocked && isPlayer2Blocked)) {
    other(player).PlayDomino();
    return;
  }
  const int s1 = GetSumOfDominoInHand(*player1);
  const int s2 = GetSumOfDominoInHand(*player2);
  PlayerController* leader = nullptr;
  // The smaller hand wins the difference: with 20 against 7, the second seat gets 13 rounded to
  // 15. On equal hands the first seat gets 0 and leads.
  if (s2 < s1) {
    ScoreByEndingHand(*player2, s1 - s2);
    leader = player2;
  } else {
    ScoreByEndingHand(*player1, s2 - s1);
    leader = player1;
  }
  if (scoreOfPlayer1 < MaxScore && scoreOfPlayer2 < MaxScore) {
    ResetHand();
    core::Log::info("Block both");
    // The turn text still names the seat that was blocked last; a human leading under the other
    // seat's name would have every click ignored and the match would stand still.
    UpdateTurnText(*leader);
    StartHand(*leader);
    return;
  }
  endMatch();
}

void GameController::showUpdate(const PlayerController& player, int points) {
  // Without a clock, both this and UpdateAlpha read 0, so a text once set stays at full alpha.
  const double now = realTime_ ? realTime_() : 0.0;
  if (&player == player1) {
    texts.P1update = "+" + std::to_string(points);
    texts.P1updateSetAt = now;
  } else {
    texts.P2update = "+" + std::to_string(points);
    texts.P2updateSetAt = now;
  }
}

double GameController::UpdateAlpha(double setAt) const {
  const double now = realTime_ ? realTime_() : 0.0;
  // A text set at 10.0 has alpha 0.75 at 10.25. The clamp turns the far-past starting time of a
  // text that was never set into 0.
  return std::clamp(1.0 - (now - setAt) / kUpdateFade, 0.0, 1.0);
}

void GameController::ScoreByCurrentPlay(PlayerController& player) {
  const int n = GetSumOfHistoryDominoes();
  // Sums of 10 or 15 score in full, 12 scores nothing. An open sum of 0 passes too and shows "+0".
  if (n % 5 != 0) return;
  (&player == player1 ? scoreOfPlayer1 : scoreOfPlayer2) += n;
  showUpdate(player, n);
  UpdateScoreTexts();
}

void GameController::ScoreByEndingHand(PlayerController& player, int score) {
  const int rounded = RoundToFive(score);
  (&player == player1 ? scoreOfPlayer1 : scoreOfPlayer2) += rounded;
  showUpdate(player, rounded);
  UpdateScoreTexts();
}

int GameController::GetSumOfDominoInHand(const PlayerController& player) const {
  int sum = 0;
  for (const DominoRef& d : player.dominoControllers) sum += d->upperValue + d->lowerValue;
  return sum;
}

int GameController::GetSumOfHistoryDominoes() const {
  return Utility::GetSumOfHistoryDominoes(history);
}

void GameController::UpdateScoreTexts() {
  texts.scoreText1 = "Player1: " + std::to_string(scoreOfPlayer1);
  texts.scoreText2 = "Player2: " + std::to_string(scoreOfPlayer2);
}

void GameController::UpdateTurnText(const PlayerController& player) {
  texts.turnText = &player == player1 ? "Player1's turn" : "Player2's turn";
}

void GameController::ShowPlayerWin() {
  texts.winText = scoreOfPlayer1 < scoreOfPlayer2 ? "Player2 Wins!" : "Player1 Wins!";
}

void GameController::endMatch() {
  ++matchesFinished_;
  ShowPlayerWin();
  lastMatchResult_ =
      "Player1 " + std::to_string(scoreOfPlayer1) + " : " + std::to_string(scoreOfPlayer2) + " Player2";
  // With TestTimes at 50, matches are counted and followed by the next while Round is 1 to 50. At
  // 51 the match ends with the buttons shown and the series stops.
  if (TestTimes < Round) {
    screen.playAgainButton = screen.mainMenuButton = true;
    return;
  }
  texts.Rounds = "Round:" + std::to_string(Round);
  const bool seat1Won = !(scoreOfPlayer1 < scoreOfPlayer2);
  // With 50 matches, rounds 1 to 24 go to the first pair of counters and 25 to 50 to the second.
  const bool secondHalf = Round >= TestTimes / 2;
  int& count = seat1Won ? (secondHalf ? P1count2 : P1count) : (secondHalf ? P2count2 : P2count);
  ++count;
  if (seat1Won) {
    texts.P1Wins = "Player1 Wins:" + std::to_string(P1count) + "," + std::to_string(P1count2);
  } else {
    texts.P2Wins = "Player2 Wins:" + std::to_string(P2count) + "," + std::to_string(P2count2);
  }
  // Raised before the next match is dealt, since PlayAgainButtonOnClick already calls PlayDomino
  // and a later endMatch reads Round.
  ++Round;
  PlayAgainButtonOnClick();
}

std::vector<DominoRef> GameController::PiecesOnTable() const {
  std::vector<DominoRef> all;
  if (player1 != nullptr)
    all.insert(all.end(), player1->dominoControllers.begin(), player1->dominoControllers.end());
  if (player2 != nullptr)
    all.insert(all.end(), player2->dominoControllers.begin(), player2->dominoControllers.end());
  const std::vector<DominoRef> board = history.pieces();
  all.insert(all.end(), board.begin(), board.end());
  return all;
}

void GameController::Step(const PointerFrame& pointer) {
  const CallTrace::Scope scope("GameController::Step");
  // Every piece runs its click test, the boneyard's own entries included, in the order the pieces
  // were made; a piece made or dropped by a click in this frame is not stepped again in it.
  std::vector<DominoRef> pieces = tile.dominoes;
  // Walking a copy lets a click move pieces between hands, boneyard and board without disturbing
  // the loop.
  forEachPlayer([&](PlayerController& p) {
    pieces.insert(pieces.end(), p.dominoControllers.begin(), p.dominoControllers.end());
  });
  const std::vector<DominoRef> board = history.pieces();
  pieces.insert(pieces.end(), board.begin(), board.end());
  // Sorting also brings repeats of one piece side by side, which std::unique needs to drop them.
  std::sort(pieces.begin(), pieces.end(),
            [](const DominoRef& a, const DominoRef& b) { return a->serial() < b->serial(); });
  pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
  auto live = [this](const DominoController* piece) {
    if (history.contains(piece)) return true;
    if (std::any_of(tile.dominoes.begin(), tile.dominoes.end(),
                    [piece](const DominoRef& d) { return d.get() == piece; }))
      return true;
    bool held = false;
    forEachPlayer([&](PlayerController& p) { held = held || p.holds(piece); });
    return held;
  };
  for (const DominoRef& piece : pieces) {
    if (pointer.down || pointer.up) {
      if (!live(piece.get())) continue;
    }
    piece->ClickStep(pointer);
  }
  for (PlayerController* seatPlayer : {player1, player2}) {
    if (seatPlayer != nullptr && seatPlayer->active) seatPlayer->Step();
  }
}

}  // namespace tessalo::domino
