// The painted look of each of the 70 backgrounds: its sprite name and the colours of its gradient.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::shell {

// A vertical gradient from the top of the screen to the bottom. Two or three stops, evenly spaced;
// every stop is dark enough for white text (contrast 4.5:1 or better).
struct BackgroundLook final {
  std::string spriteName;
  std::vector<core::Color> stops;
};

class BackgroundLooks final {
 public:
  // "Background/game_background{n}": the name the background canvas asks the sprites for.
  static std::string spriteName(int backgroundNo);
  // backgroundNo outside 0..69 wraps, as the level rule does.
  static BackgroundLook look(int backgroundNo);
  // Makes the sprite library paint "Background/game_background{n}" with these gradients; the app
  // calls it once at start-up, before the first background is drawn.
  static void installInSpriteLibrary();

  // Themes 0 to 13 are backgrounds 0 to 13, one of each colour family; their names are keys of the
  // interface texts ("Lagoon", "Coral", ...). Empty outside that range.
  static constexpr int kThemeCount = 14;
  static std::string_view themeNameKey(int themeNo);
};

}  // namespace tessalo::shell
