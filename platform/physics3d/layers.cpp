// The layer names, one table for the run.
#include "platform/physics3d/layers.hpp"

#include <array>

#include "platform/core/log.hpp"

namespace tessalo::physics3d {

namespace {

// Keeps one process-wide table of 32 names indexed by layer number, where an empty string marks a
// layer without a name. The table starts from the built-in names on first use, and reset restores
// them. define checks a name before storing it, so no two layers share one and a lookup has a
// single answer.
std::array<std::string, 32> builtIn() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, 32>& table() {
  // Built on the first call, so it is ready even when static initialisers elsewhere use it.
  static std::array<std::string, 32> names = builtIn();
  return names;
}

}  // namespace

bool Layers::define(int index, std::string name) {
  if (index < 0 || index > 31 || name.empty()) {
    core::Log::error("[Physics3D]a layer needs an index from 0 to 31 and a name");
    return false;
  }
  const int taken = nameToLayer(name);
  // Giving a layer the name it already has passes. A new name replaces the old one, built-in names
  // included, until reset.
  if (taken >= 0 && taken != index) {
    core::Log::error("[Physics3D]layer name '" + name + "' is taken by layer " + std::to_string(taken));
    return false;
  }
  table()[static_cast<std::size_t>(index)] = std::move(name);
  return true;
}

int Layers::nameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < 32; ++i) {
    if (table()[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string Layers::layerToName(int index) {
  if (index < 0 || index > 31) return {};
  return table()[static_cast<std::size_t>(index)];
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  for (std::string_view n : names) {
    const int layer = nameToLayer(n);
    // Skipping -1 avoids an invalid shift. "Default" and "UI" give 1 | 32 = 33; if no name is
    // known the mask is 0.
    if (layer >= 0) m |= 1u << static_cast<unsigned>(layer);
  }
  return m;
}

void Layers::reset() { table() = builtIn(); }

}  // namespace tessalo::physics3d
