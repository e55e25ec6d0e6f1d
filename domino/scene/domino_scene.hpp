// The domino program's scene "Domino", built in code: the table, its texts and buttons, and the
// component that runs the match.
#pragma once

#include <string>

namespace tessalo::domino {

inline constexpr const char* kDominoScene = "Domino";

// Registers the scene and the piece pictures and returns the scene to open first.
std::string registerDominoScenes();
void buildDominoScene();

}  // namespace tessalo::domino
