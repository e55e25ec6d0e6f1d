// Building the island adventure's scenes: "Menu" (the title) and "Island".
#pragma once

#include "platform/engine/registry.hpp"

namespace tessalo::arcade::island {

void registerIslandScenes(engine::Registry& registry);

}  // namespace tessalo::arcade::island
