// The plain model's rules.
#include "domino/model/game.hpp"

#include <algorithm>

#include "domino/match/game_controller.hpp"
#include "domino/pieces/domino_tile_extension.hpp"

namespace tessalo::domino::model {

namespace {

// Keeps the rules of the game on plain data, with no drawing and no players that act. The
// constructor builds the set, shuffles it and deals seven pieces to each player; PlayDomino then
// checks a play, sets its placement, scores it and passes the turn. The set's list keeps its
// pieces for the whole game, so Ownership, not the list, tells which are still in the boneyard. A
// placement holds -1 for the two values that its direction does not use, and the board's ends are
// the fronts and backs of its two lists.
bool has(const std::list<DominoPtr>& list, const DominoPtr& d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

bool isFront(const std::list<DominoPtr>& list, const DominoPtr& d) {
  return !list.empty() && list.front() == d;
}
bool isBack(const std::list<DominoPtr>& list, const DominoPtr& d) {
  return !list.empty() && list.back() == d;
}

}  // namespace

Domino::Domino(int value1, int value2) : value1_(value1), value2_(value2) {}

Game::Game() : Game(DominoRandom::generator()) {}

// The generator is kept by address and used by each later shuffle, so it must outlive the game.
Game::Game(std::mt19937& generator) : generator_(&generator) {
  Init();
  Shuffle();
  Deal(7, GameRole::Player1);
  Deal(7, GameRole::Player2);
}

void Game::Init() {
  // Starting b at a makes each pair once, 1-2 but not 2-1. With a top number of 6 that is
  // 7+6+5+4+3+2+1 = 28 pieces.
  for (int a = 0; a <= MAXNUM; ++a)
    for (int b = a; b <= MAXNUM; ++b) Tile.Dominoes.push_back(std::make_shared<Domino>(a, b));
}

void Game::Shuffle() {
  DominoTileExtension::Shuffle(Tile.Dominoes, *generator_);
}

const Player* Game::playerOf(GameRole role) const {
  if (role == GameRole::Player1) return &player1;
  if (role == GameRole::Player2) return &player2;
  return nullptr;
}

Player* Game::GetPlayerState(GameRole role) {
  return const_cast<Player*>(playerOf(role));
}

Player* Game::GetOpponentState(GameRole role) {
  if (role == GameRole::Player1) return &player2;
  if (role == GameRole::Player2) return &player1;
  return nullptr;
}

Player* Game::GetCurrentPlayer() {
  return GetPlayerState(CurrentGameRole);
}

void Game::Deal(int numbertiles, GameRole role) {
  Player* player = GetPlayerState(role);
  if (player == nullptr) return;
  for (int i = 0; i < numbertiles; ++i) {
    // Dealt pieces stay in the list and are skipped by owner. When the boneyard runs out, the deal
    // stops with fewer pieces and no error.
    const auto last = std::find_if(Tile.Dominoes.rbegin(), Tile.Dominoes.rend(),
                                   [](const DominoPtr& d) { return d->Ownership == GameRole::BoneYard; });
    if (last == Tile.Dominoes.rend()) break;
    (*last)->Ownership = role;
    player->Dominoes.push_back(*last);
  }
  Shuffle();
}

// The line is tried before the arm, because the spinner can be in both. A double lying across its
// list shows the same number on either half, so one is read. The piece must not be null; -1 means
// it is no end.
int Game::OpenValue(const DominoPtr& end) const {
  const auto& line = history.HorizontalDominoes;
  const auto& arm = history.VerticalDominoes;
  const DominoPlacement& p = end->Placement;
  const bool lying = p.Direction == DominoDirection::Horizontal;
  if (isFront(line, end)) return lying ? p.LeftValue : p.UpValue;
  if (isBack(line, end)) return lying ? p.RightValue : p.UpValue;
  if (isFront(arm, end)) return lying ? p.LeftValue : p.UpValue;
  if (isBack(arm, end)) return lying ? p.LeftValue : p.DownValue;
  return -1;
}

int Game::OpenEndSum() const {
  const auto& line = history.HorizontalDominoes;
  const auto& arm = history.VerticalDominoes;
  if (line.empty()) return 0;
  auto upright = [](const DominoPtr& d) { return d->Placement.Direction == DominoDirection::Vertical; };
  if (line.size() == 1) {
    const DominoPlacement& p = line.front()->Placement;
    return upright(line.front()) ? p.UpValue + p.DownValue : p.LeftValue + p.RightValue;
  }
  const DominoPlacement& first = line.front()->Placement;
  const DominoPlacement& last = line.back()->Placement;
  // A double across counts both halves: a line running from 6-1 to an upright 2-2 sums to 6+4 =
  // 10.
  int sum = upright(line.front()) ? first.UpValue + first.DownValue : first.LeftValue;
  sum += upright(line.back()) ? last.UpValue + last.DownValue : last.RightValue;
  if (arm.size() >= 2) {
    const DominoPlacement& top = arm.front()->Placement;
    const DominoPlacement& bottom = arm.back()->Placement;
    if (arm.front() != history.Spinner)
      sum += upright(arm.front()) ? top.UpValue : top.LeftValue + top.RightValue;
    if (arm.back() != history.Spinner)
      sum += upright(arm.back()) ? bottom.DownValue : bottom.LeftValue + bottom.RightValue;
  }
  return sum;
}

std::optional<std::list<DominoPtr>> Game::GetMovableDominoes(GameRole role) const {
  // No value means that it is not this role's turn; an empty list means that it is, but nothing
  // fits.
  if (role != CurrentGameRole) return std::nullopt;
  const Player* player = playerOf(role);
  if (player == nullptr) return std::nullopt;
  const auto& line = history.HorizontalDominoes;
  const auto& arm = history.VerticalDominoes;
  if (line.empty()) return player->Dominoes;
  std::vector<int> open{OpenValue(line.front()), OpenValue(line.back())};
  if (!arm.empty()) {
    open.push_back(OpenValue(arm.front()));
    open.push_back(OpenValue(arm.back()));
  }
  std::list<DominoPtr> movable;
  for (const DominoPtr& d : player->Dominoes) {
    const bool fits =
        std::any_of(open.begin(), open.end(), [&](int e) { return d->Value1() == e || d->Value2() == e; });
    if (fits) movable.push_back(d);
  }
  return movable;
}

bool Game::DrawCardFromTile(GameRole role, const DominoPtr& domino) {
  if (role != CurrentGameRole || !domino || domino->Ownership != GameRole::BoneYard) return false;
  Player* player = GetPlayerState(role);
  if (player == nullptr) return false;
  // Only a piece of this game's set: one made elsewhere would be a 29th piece.
  if (std::find(Tile.Dominoes.begin(), Tile.Dominoes.end(), domino) == Tile.Dominoes.end()) return false;
  // Drawing does not pass the turn. The new owner also keeps the piece from being drawn or dealt
  // again.
  domino->Ownership = role;
  player->Dominoes.push_back(domino);
  return true;
}

bool Game::IsDominoInHand(GameRole role, const DominoPtr& domino) const {
  const Player* player = playerOf(role);
  return player != nullptr && has(player->Dominoes, domino);
}

// Ownership keeps the player's role, so a played piece cannot be drawn from the boneyard again.
void Game::RemoveDominoInHand(Player& player, const DominoPtr& domino) {
  player.Dominoes.remove(domino);
}

bool Game::PlayDomino(GameRole role, const DominoPtr& piece, const DominoPtr& onBoard) {
  // Every refusal comes before the first change, so a false leaves hand, board, scores and turn as
  // they were.
  if (IsGameEnded || role != CurrentGameRole || !piece || !IsDominoInHand(role, piece)) return false;
  Player& player = *GetPlayerState(role);
  auto& line = history.HorizontalDominoes;
  auto& arm = history.VerticalDominoes;
  const int v1 = piece->Value1();
  const int v2 = piece->Value2();
  const bool isDouble = v1 == v2;
  DominoPlacement& p = piece->Placement;

  if (line.empty()) {
    if (onBoard) return false;
    RemoveDominoInHand(player, piece);
    line.push_back(piece);
    // A double that opens the board goes into both lists: it is the spinner, where the arm will
    // cross the line.
    if (isDouble) {
      p = {DominoDirection::Vertical, -1, -1, v1, v1};
      history.Spinner = piece;
      arm.push_back(piece);
    } else {
      p = {DominoDirection::Horizontal, v1, v2, -1, -1};
    }
    ScoreByPlaying(player);
    NextTurn();
    return true;
  }

  if (!onBoard) return false;
  // The order of these tests settles what the spinner is. While it is an end of the line it takes
  // a piece there; once the line goes past it on both sides it is the front of the arm, and after
  // a piece is played above it, the back.
  const bool front = isFront(line, onBoard);
  const bool back = !front && isBack(line, onBoard);
  const bool armFront = !front && !back && isFront(arm, onBoard);
  const bool armBack = !front && !back && !armFront && isBack(arm, onBoard);
  if (!front && !back && !armFront && !armBack) return false;
  const int e = OpenValue(onBoard);
  if (v1 != e && v2 != e) return false;
  // On an end showing 4, a 4-6 leaves 6 as the outer number and puts its 4 against the board.
  const int other = v1 == e ? v2 : v1;

  RemoveDominoInHand(player, piece);
  if (front || back) {
    if (isDouble) {
      p = {DominoDirection::Vertical, -1, -1, v1, v2};
      // Only the first double becomes the spinner; a later one lies across the line and opens no
      // arm.
      if (!history.Spinner) {
        history.Spinner = piece;
        arm.push_back(piece);
      }
    } else {
      p = front ? DominoPlacement{DominoDirection::Horizontal, other, e, -1, -1}
                : DominoPlacement{DominoDirection::Horizontal, e, other, -1, -1};
    }
    if (front)
      line.push_front(piece);
    else
      line.push_back(piece);
  } else {
    if (isDouble) {
      p = {DominoDirection::Horizontal, v1, v2, -1, -1};
    } else {
      p = armFront ? DominoPlacement{DominoDirection::Vertical, -1, -1, other, e}
                   : DominoPlacement{DominoDirection::Vertical, -1, -1, e, other};
    }
    if (armFront)
      arm.push_front(piece);
    else
      arm.push_back(piece);
  }
  ScoreByPlaying(player);
  if (player.Dominoes.empty()) ScoreByEndingHand(player);
  NextTurn();
  return true;
}

void Game::NextTurn() {
  if (CurrentGameRole == GameRole::Player1)
    CurrentGameRole = GameRole::Player2;
  else if (CurrentGameRole == GameRole::Player2)
    CurrentGameRole = GameRole::Player1;
}

void Game::ScoreByPlaying(Player& player) {
  const int sum = OpenEndSum();
  if (sum % 5 == 0) AddScore(player, sum);
}

void Game::ScoreByEndingHand(Player& player) {
  const Player& opponent = &player == &player1 ? player2 : player1;
  int sum = 0;
  for (const DominoPtr& d : opponent.Dominoes) sum += d->Value1() + d->Value2();
  AddScore(player, RoundToFive(sum));
}

void Game::AddScore(Player& player, int score) {
  player.Score += score;
  if (player.Score >= MaxScore) IsGameEnded = true;
}

// Works from the full set, so pieces in hands and on the board go back to the boneyard too. Scores
// and the turn stay, and nothing is shuffled or dealt.
void Game::Reset() {
  for (const DominoPtr& d : Tile.Dominoes) {
    d->Ownership = GameRole::BoneYard;
    d->Placement = DominoPlacement{};
  }
  player1.Dominoes.clear();
  player2.Dominoes.clear();
  history.HorizontalDominoes.clear();
  history.VerticalDominoes.clear();
  // A spinner kept from the last hand would stop a later double from opening the arm.
  history.Spinner.reset();
}

}  // namespace tessalo::domino::model
