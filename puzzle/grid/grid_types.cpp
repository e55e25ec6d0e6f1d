// Cells and directions of the letter grid.
#include "puzzle/grid/grid_types.hpp"

#include <functional>

namespace tessalo::puzzle {

// Turns grid cells into text and back, hashes them for use as keys, and translates between steps,
// directions and angles. Rows grow downwards, so Up is a step of -1 in i; GetVector and
// GetDirection both rely on this and have to change together.
std::string Point::PointToString(Point p) {
  return "(i:" + std::to_string(p.i) + ",j:" + std::to_string(p.j) + ")";
}

std::optional<Point> Point::StringToPoint(std::string_view text) {
  int digits[2] = {0, 0};
  int found = 0;
  // Testing k + 1 keeps the digit read inside the text and also covers an empty one. "(i:3,j:5)"
  // gives 3 and 5, while "i:-1" is refused at the minus sign.
  for (std::size_t k = 0; k + 1 < text.size() && found < 2; ++k) {
    if (text[k] != ':') continue;
    const char d = text[k + 1];
    if (d < '0' || d > '9') return std::nullopt;
    digits[found++] = d - '0';
  }
  if (found < 2) return std::nullopt;
  return Point{digits[0], digits[1]};
}

std::size_t PointHash::operator()(const Point& p) const noexcept {
  const std::size_t a = std::hash<float>{}(static_cast<float>(p.i));
  const std::size_t b = std::hash<float>{}(static_cast<float>(p.j));
  // The mix treats the two halves differently, so swapped cells such as (1,2) and (2,1) do not
  // collide by symmetry.
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

Point DirectionVector::GetVector(Direction direction) {
  switch (direction) {
    case Direction::Left: return {0, -1};
    case Direction::Right: return {0, 1};
    case Direction::Up: return {-1, 0};
    case Direction::Down: return {1, 0};
    case Direction::None: break;
  }
  return {0, 0};
}

Direction DirectionVector::GetDirection(Point step) {
  // Diagonals are ruled out first; otherwise the row tests below would claim them. Length is
  // ignored, so {-3, 0} is still Up.
  if (step.i != 0 && step.j != 0) return Direction::None;
  if (step.i < 0) return Direction::Up;
  if (step.i > 0) return Direction::Down;
  if (step.j < 0) return Direction::Left;
  if (step.j > 0) return Direction::Right;
  return Direction::None;
}

// A step without a direction gets 0, the same angle as Right.
float DirectionVector::GetEulerAngles(Point step) { return GetEulerAngles(GetDirection(step), 0.0f); }

float DirectionVector::GetEulerAngles(Direction direction, float defaultAngle) {
  switch (direction) {
    case Direction::Left: return 180.0f;
    case Direction::Right: return 0.0f;
    case Direction::Up: return 90.0f;
    case Direction::Down: return -90.0f;
    case Direction::None: break;
  }
  return defaultAngle;
}

}  // namespace tessalo::puzzle
