// The small records of the letter grid: a cell, the four step directions and the legacy word and
// status records.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::puzzle {

// A grid cell: i is the row counted from the top, j the column.
struct Point final {
  int i = 0;
  int j = 0;

  friend bool operator==(const Point&, const Point&) = default;

  // "(i:3,j:5)".
  static std::string PointToString(Point p);
  // Reads the digit right after each of the first two ':' (grid cells have one-digit coordinates).
  // A text without two such digits is no point.
  static std::optional<Point> StringToPoint(std::string_view text);
};

// Hashes the pair as two floats, so a cell files under the same key as its float coordinates.
struct PointHash final {
  std::size_t operator()(const Point& p) const noexcept;
};

struct Word final {
  std::string word;
  int no = 0;
};

struct Status final {
  char32_t c = 0;
  int no = 0;
  int l = 0;
};

enum class Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// Steps are (row, column); angles are degrees about the view axis, right being 0.
struct DirectionVector final {
  static Point GetVector(Direction direction);
  // The direction of a step along one axis; a step along both or neither is None.
  static Direction GetDirection(Point step);
  static float GetEulerAngles(Point step);
  static float GetEulerAngles(Direction direction, float defaultAngle);
};

}  // namespace tessalo::puzzle
