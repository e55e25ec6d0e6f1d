// The immediate overlay: boxes, labels, textures and buttons drawn over everything else, for tools,
// debug read-outs and the arcade's heads-up displays and menus. Nothing is kept between frames: what
// a frame's begin() ... end() drew is on screen in that frame only, so a caller draws it again each
// frame, from update or later, or from the GUI pass (ui::GuiDrawer, immediate_gui.hpp), which opens
// and closes the overlay around every drawer's onGUI.
//
// Points are screen pixels, origin top-left, y down, as in the frame's draw list. Buttons read the input
// state of the frame; a tap on one still reaches the canvases below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::ui::overlay {

// How the overlay's boxes, labels and buttons look. Sprite names are from the sprite library; empty
// ones draw plain colour.
struct Skin final {
  int fontSize = 32;
  core::Color textColor = core::Color::white();
  core::Color boxColor{0.0f, 0.0f, 0.0f, 0.55f};
  std::string boxTexture;
  core::Color buttonFace{0.16f, 0.18f, 0.24f, 0.9f};
  core::Color buttonHeld{0.28f, 0.32f, 0.42f, 0.9f};
  std::string buttonTexture;
};

// Starts this frame's overlay with the default skin. A second begin() ... end() in the same frame adds
// to what the first one drew.
void begin();
void setSkin(Skin skin);
const Skin& skin();

// Until the matching endGroup(), rectangles are relative to the group's corner and drawing is cut to it.
void beginGroup(core::Rect rect);
void endGroup();

// A filled rectangle: x, y its top-left corner.
void box(core::Rect rect, core::Color color);
// The skin's box with the text centred in it (an empty text draws the box alone).
void box(core::Rect rect, std::string_view text);
// One line of text (DejaVu) with the top of its line box at `topLeft`, `size` pixels high.
void label(core::Vector2 topLeft, std::string_view text, int size = 32, core::Color color = core::Color::white());
// One line in the skin's font and colour at the rectangle's top-left, cut to the rectangle.
void label(core::Rect rect, std::string_view text);
// A sprite stretched over the rectangle.
void texture(core::Rect rect, std::string_view sprite);
// A box with its label centred; true on the frame the pointer is released inside it.
bool button(core::Rect rect, std::string_view text);
// A sprite that is a button; `name` is what a script taps it by (`tap-text NAME`).
bool textureButton(core::Rect rect, std::string_view sprite, std::string_view name = {});
// Hands the frame's overlay to the frame's last pass.
void end();

// The texts the overlay shows this frame, as a player sees them, for scripts and tests: labels and box
// texts, and buttons by caption or name. Rectangles are screen pixels, origin top-left.
struct ShownText final {
  std::string text;
  core::Rect rect;
  bool button = false;
};
std::vector<ShownText> shownTexts();

}  // namespace tessalo::ui::overlay
