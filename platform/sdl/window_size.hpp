// The desktop window's size at the start, chosen from the program's reference screen and the display.
#pragma once

#include <optional>

#include "platform/engine/application.hpp"

namespace tessalo::sdl {

struct PixelSize final {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The largest size of exactly the reference's aspect (9:16 for 1080 x 1920) whose height fits 90% of
// the usable display's height and whose width fits 90% of its width, so the title bar and a task bar
// leave it whole; never larger than the reference itself. Without display facts (nullopt, or a display
// without a positive size): half the reference, 540 x 960 for the word game.
PixelSize initialWindowSize(engine::ReferenceScreen reference, std::optional<PixelSize> usableDisplay);

}  // namespace tessalo::sdl
