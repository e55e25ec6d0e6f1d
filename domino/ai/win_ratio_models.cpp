// Hashes and equality of the win-ratio records.
#include "domino/ai/win_ratio_models.hpp"

#include <algorithm>

namespace tessalo::domino {

namespace {

// Gives the table's records their hashes and equality, and turns live pieces into plain number
// pairs. The hashes build on one another, each multiplying by 33 and adding the next part, with 0
// for an absent piece or set.
std::uint32_t hashOf(const std::optional<DominoModel>& m) {
  return m ? m->hash() : 0u;
}

// Starts at 1 because 0 stands for a missing set in the status hash.
std::uint32_t gNextSetSerial = 1;

}  // namespace

DominoModel::DominoModel(int a, int b) : number1(std::min(a, b)), number2(std::max(a, b)) {}

std::uint32_t DominoModel::hash() const {
  // The piece 2|6 hashes to 2 * 33 + 6 = 72.
  return static_cast<std::uint32_t>(number1) * 33u + static_cast<std::uint32_t>(number2);
}

std::uint32_t ChosenWayToPlayModel::hash() const {
  return chosenDomino.hash() * 33u + hashOf(chosenPlace);
}

std::shared_ptr<const DominoModelSet> DominoModelSet::Make(std::set<DominoModel> models) {
  auto set = std::make_shared<DominoModelSet>();
  set->models = std::move(models);
  set->serial = gNextSetSerial++;
  return set;
}

std::uint32_t GameStatusModel::hash() const {
  std::uint32_t h = historySet ? historySet->serial : 0u;
  h = h * 33u + (playerSet ? playerSet->serial : 0u);
  h = h * 33u + hashOf(leftDomino);
  h = h * 33u + hashOf(rightDomino);
  h = h * 33u + hashOf(upperDomino);
  h = h * 33u + hashOf(lowerDomino);
  return h;
}

// The sets compare by pointer, which agrees with the hash, as one object has one serial.
bool GameStatusModel::operator==(const GameStatusModel& o) const {
  return historySet == o.historySet && playerSet == o.playerSet && leftDomino == o.leftDomino &&
         rightDomino == o.rightDomino && upperDomino == o.upperDomino && lowerDomino == o.lowerDomino;
}

std::uint32_t PlayActionModel::hash() const {
  return gameStatusModel.hash() * 33u + chosenWayToPlay.hash();
}

std::optional<DominoModel> Utility::DominoControllerToDominoModel(const DominoController* d) {
  if (d == nullptr) return std::nullopt;
  if (d->direction == DominoController::Direction::Vertical) return DominoModel(d->upperValue, d->lowerValue);
  return DominoModel(d->leftValue, d->rightValue);
}

}  // namespace tessalo::domino
