// The immediate overlay: boxes, labels and buttons drawn over everything else, for tools, debug read-outs
// and the arcade's heads-up displays. Nothing is kept between frames: what a frame's begin() ... end()
// drew is on screen in that frame only, so a caller draws it again each frame (from update or later).
//
// Points are screen pixels, origin top-left, y down, as in the frame's draw list. Buttons read the input
// state of the frame; a tap on one still reaches the canvases below it.
#pragma once

#include <string_view>

#include "platform/core/math.hpp"

namespace tessalo::ui::overlay {

// Starts this frame's overlay, dropping what the last one drew.
void begin();
// A filled rectangle: x, y its top-left corner.
void box(core::Rect rect, core::Color color);
// One line of text (DejaVu) with the top of its line box at `topLeft`, `size` pixels high.
void label(core::Vector2 topLeft, std::string_view text, int size = 32, core::Color color = core::Color::white());
// A box with its label centred; true on the frame the pointer is released inside it.
bool button(core::Rect rect, std::string_view text);
// Hands the frame's overlay to the frame's last pass.
void end();

}  // namespace tessalo::ui::overlay
