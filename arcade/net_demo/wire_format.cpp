// The demo's wire format.
#include "arcade/net_demo/wire_format.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/net/delimited_text.hpp"

namespace tessalo::arcade::net_demo {

// Turns points into the relay's text commands and reads such commands back. Outgoing coordinates
// are written without exponent or locale; incoming text is split at the bars and accepted only if
// the id and all three coordinates are valid, so a caller never gets a half-read command.
float roundHalfToEven(float value) {
  const float down = std::floor(value);
  const float rest = value - down;
  float r = down;
  // For -1.5 down is -2 and rest is 0.5; -2 is even, so the result stays -2.
  if (rest > 0.5f || (rest == 0.5f && std::fmod(down, 2.0f) != 0.0f)) r = down + 1.0f;
  return r == 0.0f ? 0.0f : r;  // no negative zero
}

IntVector3::IntVector3(float x, float y, float z) : vector3(roundHalfToEven(x), roundHalfToEven(y), roundHalfToEven(z)) {}

std::string formatNumber(float value) {
  if (value == 0.0f || !std::isfinite(value)) return "0";
  // Enough for every finite float in fixed form: the largest has 39 digits, the smallest about 47
  // characters.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(text, end);
}

std::string formatMoveCommand(int id, core::Vector3 d) {
  return std::to_string(id) + "|move|" + formatNumber(d.x) + "|" + formatNumber(d.y) + "|" + formatNumber(d.z) + ";";
}

namespace {

std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto bar = text.find('|');
    out.push_back(text.substr(0, bar));
    if (bar == std::string_view::npos) return out;
    text.remove_prefix(bar + 1);
  }
}

template <class T>
bool readWhole(std::string_view text, T& value) {
  text = net::trimmed(text);
  // from_chars does not accept a leading plus, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

core::Result<MoveCommand, CommandFault> parseMoveCommand(std::string_view command) {
  const auto f = fields(command);
  if (f.size() < 5) return core::fail(CommandFault::TooFewFields, "fewer than five fields");
  MoveCommand c;
  if (!readWhole(f[0], c.id)) return core::fail(CommandFault::BadId, "the id is not a whole number");
  double xyz[3];
  for (int i = 0; i < 3; ++i) {
    // from_chars also reads "inf" and "nan", which the finite test turns away.
    if (!readWhole(f[static_cast<std::size_t>(i) + 2], xyz[i]) || !std::isfinite(xyz[i])) {
      return core::fail(CommandFault::BadNumber, "a coordinate is not a number");
    }
    // Checked as a double, before the narrowing to float could round a value back to the limit.
    if (std::fabs(xyz[i]) > kMaxCoordinate) return core::fail(CommandFault::OutOfRange, "a coordinate is out of range");
  }
  c.destination = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
  return c;
}

}  // namespace tessalo::arcade::net_demo
