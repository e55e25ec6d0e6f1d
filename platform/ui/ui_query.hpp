// Questions scripts and tests ask of the screen: whether a player sees a text, which element shows
// it, and where to tap it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::ui {

class Text;

// What a player's eyes need of a text.
inline constexpr float kMinVisibleAlpha = 0.1f;  // effective alpha must be above this
inline constexpr float kMinGlyphHeight = 8.0f;   // pixels of the program's reference screen
inline constexpr float kMinVisibleShare = 0.5f;  // of the glyphs' area, on screen and uncovered
inline constexpr float kOpaqueAlpha = 0.9f;      // an image drawn above at least this hides

// Why a text element cannot be seen, in the order the checks are made: a later reason means the
// text came closer to being seen.
enum class Unseen {
  None,       // a player sees it
  NotDrawn,   // it, its canvas or a parent is inactive or disabled, or it is on no canvas
  Empty,      // it has no glyph with ink
  Faded,      // effective alpha (its colour times its groups) at or below kMinVisibleAlpha
  TooSmall,   // its glyphs are drawn lower than kMinGlyphHeight
  CutOff,     // some of its glyphs fall outside its own rectangle and are not drawn
  OffScreen,  // less than half of it is inside the screen and its masks
  Covered,    // less than half of it is left clear by the opaque images drawn above it
};

struct TextSight final {
  Unseen reason = Unseen::None;
  std::string why;  // a short clause for a failure line; empty when seen
  bool seen() const { return reason == Unseen::None; }
};

// Applies the rule to one text element as the screen is now.
TextSight sightOf(Text& text);

struct TextTarget final {
  Text* text = nullptr;
  engine::GameObject* element = nullptr;  // the object that takes the tap
  core::Vector2 screenCentre;             // pixels, origin lower-left
  core::Vector2 referenceCentre;          // pixels of the program's reference screen, origin top-left
};

// A search for a text on screen: what was found, or one line that says why nothing qualified.
template <typename Found>
struct TextSearch final {
  std::optional<Found> found;
  std::string why;
};

// The topmost interactable element showing exactly this text (surrounding spaces ignored), where a
// player sees the text and a tap at the element's centre would reach it.
TextSearch<TextTarget> searchTapTarget(std::string_view text);
std::optional<TextTarget> findTapTarget(std::string_view text);

// A text element showing exactly this text that a player sees.
TextSearch<Text*> searchShownText(std::string_view text);
bool isTextShown(std::string_view text);

}  // namespace tessalo::ui
