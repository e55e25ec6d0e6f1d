// Pieces: the picture table, the two setters and the click rectangle.
#include "domino/pieces/domino_controller.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "platform/core/log.hpp"

namespace tessalo::domino {

namespace {

// Gives each piece its numbers, lie, picture and turn, and decides when a press and a release make
// a click. The two setters write direction, values, picture and angle together, because the number
// queries read just the pair that the direction names. The click test in turn takes its
// rectangle's shape from the direction. Create and Clone both draw from this one counter, so a
// serial is not handed out twice, and copies get a number of their own.
std::uint64_t gNextSerial = 1;

bool inSet(int n) {
  return n >= 0 && n <= 6;
}

}  // namespace

DominoController::Values::Values(int a, int b) : value1(std::min(a, b)), value2(std::max(a, b)) {}

// Pairs within 0..6 cannot collide: the second number stays below 31, so (1,2) gives 33 and (2,1),
// already sorted to the same key, gives 33 too.
std::size_t DominoController::ValuesHash::operator()(const Values& v) const noexcept {
  return static_cast<std::size_t>(v.value1) * 31u + static_cast<std::size_t>(v.value2);
}

int DominoController::PictureIndex(Values values) {
  // By the larger number from 6 down, then by the smaller from the larger down: the first index of
  // each larger number, for 0..6.
  static constexpr std::array<int, 7> kFirstOfLarger{27, 25, 22, 18, 13, 7, 0};
  // Tested before the lookup, since a number such as 7 would index past the table.
  if (!inSet(values.value1) || !inSet(values.value2)) return -1;
  // For (2,5) the larger number 5 starts at 7 and the difference is 3, which gives picture 10.
  return kFirstOfLarger[static_cast<std::size_t>(values.value2)] + (values.value2 - values.value1);
}

DominoRef DominoController::Create() {
  auto piece = std::make_shared<DominoController>();
  piece->serial_ = gNextSerial++;
  return piece;
}

DominoRef DominoController::Clone() const {
  auto copy = std::make_shared<DominoController>(*this);
  // The member-wise copy brought the handler and the serial along; both are replaced so that a
  // copy cannot start a play.
  copy->onClick = nullptr;
  copy->serial_ = gNextSerial++;
  return copy;
}

void DominoController::SetUpperLowerValues(int upper, int lower) {
  if (!inSet(upper) || !inSet(lower)) {
    core::Log::error("[Domino] SetUpperLowerValues: no piece (" + std::to_string(upper) + "," +
                     std::to_string(lower) + ") in a double-six set");
    assert(false && "a double-six piece has numbers 0..6");
    return;
  }
  direction = Direction::Vertical;
  spriteIndex = PictureIndex(Values(upper, lower));
  upperValue = upper;
  lowerValue = lower;
  // The pair of the other axis goes to -1, which equals no number of a real piece, so a stale
  // value cannot be taken for an open one.
  leftValue = rightValue = -1;
  angle = lower < upper ? 0.0f : 180.0f;
}

void DominoController::SetLeftRightValues(int left, int right) {
  if (!inSet(left) || !inSet(right)) {
    core::Log::error("[Domino] SetLeftRightValues: no piece (" + std::to_string(left) + "," +
                     std::to_string(right) + ") in a double-six set");
    assert(false && "a double-six piece has numbers 0..6");
    return;
  }
  direction = Direction::Horizontal;
  spriteIndex = PictureIndex(Values(left, right));
  leftValue = left;
  rightValue = right;
  upperValue = lowerValue = -1;
  // With 5 left and 2 right, 90 degrees counter-clockwise carries the picture's larger upper half
  // to the left; with 2 left and 5 right, 270 carries it to the right.
  angle = right < left ? 90.0f : 270.0f;
}

int DominoController::smallerValue() const {
  return direction == Direction::Vertical ? std::min(upperValue, lowerValue)
                                          : std::min(leftValue, rightValue);
}

int DominoController::largerValue() const {
  return direction == Direction::Vertical ? std::max(upperValue, lowerValue)
                                          : std::max(leftValue, rightValue);
}

bool DominoController::isDouble() const {
  return smallerValue() == largerValue();
}

bool DominoController::hasNumber(int n) const {
  return smallerValue() == n || largerValue() == n;
}

bool DominoController::IsWithinClickRectangle(core::Vector2 world) const {
  const bool vertical = direction == Direction::Vertical;
  const float w = vertical ? Constants::dominoWidth : Constants::dominoHeight;
  const float h = vertical ? Constants::dominoHeight : Constants::dominoWidth;
  // An upright piece reaches 0.405 to each side and 0.81 up and down; a lying one has the two
  // exchanged.
  const float halfW = dominoScale * w / 2.0f;
  const float halfH = dominoScale * h / 2.0f;
  return world.x >= beforeClickPositionX - halfW && world.x <= beforeClickPositionX + halfW &&
         world.y >= beforeClickPositionY - halfH && world.y <= beforeClickPositionY + halfH;
}

void DominoController::ClickStep(const PointerFrame& pointer) {
  // The press is handled before the release, so a frame that holds both still counts as a click.
  if (pointer.down) {
    beforeClickPositionX = position.x;
    beforeClickPositionY = position.y;
    pressSeen = true;
  }
  if (!pointer.up) return;
  const bool pressed = pressSeen;
  // Cleared by any release, even one outside the rectangle, so each click needs a press of its
  // own.
  pressSeen = false;
  if (!pressed || !IsWithinClickRectangle(pointer.world) || !onClick) return;
  // The handler may hand this piece another handler (a board end taken over by the next player).
  const OnClickDelegate handler = onClick;
  handler(*this);
}

}  // namespace tessalo::domino
