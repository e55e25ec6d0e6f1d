// The fourteen button faces of play and its dialogs that take the level's interface colour.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell::scenes {

// A tinted face: the in-game controller's name for it, and where the scene builds it: the root
// canvas and the object's name anywhere below that root.
struct TintedBackground final {
  std::string_view key;
  std::string_view canvas;
  std::string_view object;
};

// Every face in the order the in-game controller tints them.
std::span<const TintedBackground> tintedBackgrounds();

// The face of one entry in the live scene (inactive objects included), or null when the scene has
// no such canvas or object.
engine::GameObject* findTintedBackground(const TintedBackground& entry);

// The sprite a tinted face is drawn from: white, so that the tint is the colour the player sees. A
// coloured face would multiply with the tint, and a blue level colour over a yellow face comes out
// nearly black.
inline constexpr std::string_view kTintedFaceSprite = "button_white";

// Finds every face, repaints it from the neutral sprite and returns it; a face the scene lacks is
// logged and left out.
std::vector<engine::GameObject*> collectTintedBackgrounds();

}  // namespace tessalo::shell::scenes
