// One frame as a list of draw items in screen pixels, for a backend to put on the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace tessalo::render {

// Screen pixels here have the origin at the top-left corner and y growing downwards, as in the
// pictures the backends write.
struct Vertex final {
  core::Vector2 position;
  core::Color color;
  core::Vector2 uv;  // 0..1 across the sprite, v from the top
  bool operator==(const Vertex&) const = default;
};

struct ClipRect final {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ClipRect&) const = default;
};

// One glyph of a text, placed by its pen point on the baseline. `right` and `up` are the screen
// displacement of one canvas unit along the text's x and y axes.
struct GlyphPlacement final {
  char32_t codePoint = 0;
  core::Vector2 origin;
  bool operator==(const GlyphPlacement&) const = default;
};

struct DrawItem final {
  enum class Kind { Triangles, Glyphs };
  Kind kind = Kind::Triangles;
  std::optional<ClipRect> clip;

  // Triangles: three vertices each; textured by the sprite, or plain colour without one.
  std::shared_ptr<const Sprite> sprite;
  std::vector<Vertex> vertices;
  // Screen pixels per sprite pixel, for the backend's choice of a smaller copy of the picture.
  float pixelScale = 1.0f;

  // Glyphs: the font, the size the text was laid out at (canvas units) and the size to rasterise
  // at (screen pixels), the colour and the axes.
  std::string font;
  float fontSize = 0.0f;
  int rasterSize = 0;
  core::Color color;
  core::Vector2 right;
  core::Vector2 up;
  std::vector<GlyphPlacement> glyphs;

  // Sprites never change once made (a repaint is a new one), so the same pointer is the same
  // picture as long as the item holding it lives.
  bool operator==(const DrawItem&) const = default;
};

struct DrawList final {
  int width = 0;
  int height = 0;
  core::Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<DrawItem> items;
  // Equal lists put the same pixels on the screen: a backend keeping the last one shown can skip
  // a frame that would change nothing.
  bool operator==(const DrawList&) const = default;
};

}  // namespace tessalo::render
