// The word game's scenes, registered with the engine by name.
#pragma once

#include <string>

namespace tessalo::apps {

// The scene the word game opens first.
inline constexpr const char* kFirstScene = "Loading";

// Registers every scene of the word game; returns the name of the first one.
std::string registerTessaloScenes();

}  // namespace tessalo::apps
