// The movement demo's wire format, shared by the demo and its relay: "id|move|x|y|z;" in ASCII, and the
// whole-number points the demo asks for.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/result.hpp"

namespace tessalo::arcade::net_demo {

inline constexpr int kDefaultPort = 8765;
inline constexpr const char* kDefaultHost = "127.0.0.1";
// A coordinate beyond this, either way, is refused: no scene is that large, and it keeps positions sane.
inline constexpr double kMaxCoordinate = 1e6;

// A point with whole-number coordinates, each rounded halves to the even neighbour (2.5 to 2, 3.5 to 4,
// -0.5 to 0) and kept as a float; equal when every coordinate is exactly equal.
struct IntVector3 final {
  core::Vector3 vector3;

  IntVector3() = default;
  IntVector3(float x, float y, float z);
  explicit IntVector3(core::Vector3 v) : IntVector3(v.x, v.y, v.z) {}
  bool operator==(const IntVector3& other) const { return vector3 == other.vector3; }
};

float roundHalfToEven(float value);

// A number in its shortest plain decimal form, "." as the point whatever the locale, -0 as "0":
// 3 -> "3", -2 -> "-2", 1.5 -> "1.5".
std::string formatNumber(float value);
// "{id}|move|{x}|{y}|{z};".
std::string formatMoveCommand(int id, core::Vector3 destination);

enum class CommandFault { None, TooFewFields, BadId, BadNumber, OutOfRange };
struct MoveCommand final {
  int id = 0;
  core::Vector3 destination;
  bool operator==(const MoveCommand&) const = default;
};
// One received command, without its ";": field 1 an integer, fields 3 to 5 finite decimal numbers
// within kMaxCoordinate; field 2 is not looked at. The error text names the fault.
core::Result<MoveCommand, CommandFault> parseMoveCommand(std::string_view command);

}  // namespace tessalo::arcade::net_demo
