// Sorting layers by name: the 2D order draws lower layers first, and within a layer by sorting order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalo::render {

// "Default" is layer 0. `names` become layers 1, 2, ... in the order given, replacing the last set; a
// program sets them once, before its scenes are built.
void setSortingLayers(const std::vector<std::string>& names);
// The layer of that name; an unknown name is the default layer (logged once per name).
int sortingLayerId(std::string_view name);

}  // namespace tessalo::render
