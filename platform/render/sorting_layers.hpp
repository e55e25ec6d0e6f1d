// Sorting layers by name: the 2D order draws lower layers first, and within a layer by sorting order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalo::render {

// "Default" is layer 0, the layer of everything that names none (canvases among them). `names` are the
// layers from back to front, replacing the last set; "Default" may stand among them, so that layers
// before it draw under the canvases (negative ids) and those after it over them; without it every named
// layer is in front of it (1, 2, ...). A program sets them once, before its scenes are built.
void setSortingLayers(const std::vector<std::string>& names);
// The layer of that name; an unknown name is the default layer (logged once per name).
int sortingLayerId(std::string_view name);

}  // namespace tessalo::render
