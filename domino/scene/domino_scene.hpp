// The domino program's scene "Domino", built in code: the table, its texts and buttons, and the
// component that runs the match.
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::domino {

inline constexpr const char* kDominoScene = "Domino";

// The table is landscape: its reference screen.
inline constexpr int kReferenceWidth = 1920;
inline constexpr int kReferenceHeight = 1080;

// Registers the scene (the program's first and only one) and the piece pictures.
void registerDominoScenes(engine::Registry& registry);
void buildDominoScene();

}  // namespace tessalo::domino
