// Text in the 3D world: a line of text painted into a picture and shown on a quad by its object's mesh
// renderer, so it is lit by nothing, hidden by what is nearer and hides what is behind.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/bitmap.hpp"

namespace tessalo::render {

class MeshRenderer;

// One glyph as the backend's fonts paint it: white on transparent; its picture's left edge is
// `offsetX` pixels right of the pen, its top `ascent` pixels above the baseline; the pen then moves
// on by `advance`.
struct GlyphBitmap final {
  Bitmap picture;
  float offsetX = 0.0f;
  float ascent = 0.0f;
  float advance = 0.0f;
};
// Set by the backend (the SDL one on its fonts, with or without a window); none: 3D text shows
// nothing (said once).
using GlyphPainter = std::function<std::optional<GlyphBitmap>(const std::string& font, int size, char32_t codePoint)>;
void setGlyphPainter(GlyphPainter painter);
const GlyphPainter& glyphPainter();

// The picture of one line of UTF-8 text at `size` pixels: as wide as the pens' travel, as tall as the
// tallest glyph picture, white with the glyphs' coverage as alpha. Empty without a painter or text.
Bitmap paintTextLine(const std::string& text, const std::string& font, int size);

// Takes (or adds) the mesh renderer of its object and gives it a quad of the text's picture in the
// object's x-y plane, readable from -z (the way a default camera looks): `height` world units high
// for the line, as wide as its picture asks, placed by `anchor` (0, 0 its lower-left corner, 1, 1 its
// upper-right) on the object's origin. Rebuilt when a value changes.
class TextMesh final : public engine::Component {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 64;  // the pixels the glyphs are painted at
  float height = 1.0f;
  core::Vector2 anchor{0.5f, 0.5f};
  core::Color color = core::Color::white();

  // The world size of the quad as last built (0 x 0 for none).
  core::Vector2 size() const { return size_; }

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  void rebuild();
  engine::Handle<MeshRenderer> renderer_;
  std::string builtKey_;
  core::Vector2 size_;
};

}  // namespace tessalo::render
