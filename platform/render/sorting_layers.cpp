// The named sorting layers.
#include "platform/render/sorting_layers.hpp"

#include <algorithm>
#include <set>

#include "platform/core/log.hpp"

namespace tessalo::render {

namespace {

// Turns a layer name into a draw-order number: its position in one shared list, counted from where
// "Default" stands.
struct Layers final {
  std::vector<std::string> names;
  std::set<std::string, std::less<>> warned;
};

Layers& layers() {
  static Layers l;
  return l;
}

}  // namespace

void setSortingLayers(const std::vector<std::string>& names) {
  layers().names = names;
  layers().warned.clear();
}

int sortingLayerId(std::string_view name) {
  if (name == "Default") return 0;
  const auto& names = layers().names;
  // A name listed twice takes its first position.
  const auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) {
    const auto zero = std::find(names.begin(), names.end(), "Default");
    // {"Back", "Default", "UI"} has base 1, giving -1, 0 and 1; without "Default", base -1 makes
    // the first name 1.
    const auto base = zero == names.end() ? -1 : static_cast<int>(zero - names.begin());
    return static_cast<int>(it - names.begin()) - base;
  }
  // Insertion succeeds only for a name not yet in the set, which setSortingLayers empties.
  if (layers().warned.emplace(name).second)
    core::Log::warning("[Render]no sorting layer named \"" + std::string(name) + "\"; drawn on the default layer");
  return 0;
}

}  // namespace tessalo::render
