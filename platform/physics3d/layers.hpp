// Layers by name: the object layer numbers 0 to 31 that rays and overlap tests filter by.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tessalo::physics3d {

// Layer 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are there from the
// start; a game names the others it uses (for its own run: names are global state).
class Layers final {
 public:
  static constexpr std::uint32_t kAll = 0xffffffffu;
  // Every layer but "Ignore Raycast": what rays and overlap tests see unless told otherwise.
  static constexpr std::uint32_t kDefaultQuery = ~(1u << 2);

  // False (logged) for an index outside 0..31, an empty name or a name another layer has.
  static bool define(int index, std::string name);
  // -1 for a name no layer has.
  static int nameToLayer(std::string_view name);
  // Empty for a layer without a name.
  static std::string layerToName(int index);
  // The mask of the named layers; unknown names add nothing.
  static std::uint32_t mask(std::initializer_list<std::string_view> names);
  // Forgets every name the game gave, keeping the built-in ones.
  static void reset();
};

}  // namespace tessalo::physics3d
