// Composing glyph pictures into one line, and the quad that shows it.
#include "platform/render/text_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::render {

namespace {
// Turns a string into one picture and shows it on a quad. paintTextLine asks the installed glyph
// painter for each character, measures the line, then copies the glyphs in; TextMesh checks its
// fields every frame and rebuilds quad and material only when one has changed. The glyph painter
// is shared by the whole program and must be set before text can appear.
GlyphPainter& painter() {
  static GlyphPainter p;
  return p;
}
}  // namespace

void setGlyphPainter(GlyphPainter p) { painter() = std::move(p); }
const GlyphPainter& glyphPainter() { return painter(); }

Bitmap paintTextLine(const std::string& text, const std::string& font, int size) {
  if (!painter() || text.empty()) return {};
  std::vector<std::pair<float, GlyphBitmap>> placed;  // pen x, glyph
  float pen = 0.0f, ascent = 0.0f, below = 0.0f, right = 0.0f;
  for (char32_t cp : core::utf8::toCodePoints(text)) {
    std::optional<GlyphBitmap> g = painter()(font, size, cp);
    // A character without a glyph is skipped and takes no room.
    if (!g) continue;
    ascent = std::max(ascent, g->ascent);
    // The part under the baseline: height 20 with ascent 15 leaves 5.
    below = std::max(below, static_cast<float>(g->picture.height) - g->ascent);
    right = std::max(right, pen + g->offsetX + static_cast<float>(g->picture.width));
    const float advance = g->advance;
    placed.emplace_back(pen, std::move(*g));
    pen += advance;
  }
  // The pen covers trailing space, the right edge covers a last glyph that overhangs its advance.
  const int w = static_cast<int>(std::ceil(std::max(pen, right))), h = static_cast<int>(std::ceil(ascent + below));
  if (w <= 0 || h <= 0) return {};
  // White with zero alpha: only coverage is written later, and the material's colour tints it.
  Bitmap line(w, h, 0x00ffffffu);
  for (const auto& [x, g] : placed) {
    // Lines up baselines: ascent 12 in a line of 15 starts at row 3.
    const int left = static_cast<int>(std::lround(x + g.offsetX)), top = static_cast<int>(std::lround(ascent - g.ascent));
    for (int y = 0; y < g.picture.height; ++y) {
      for (int gx = 0; gx < g.picture.width; ++gx) {
        const int px = left + gx, py = top + y;
        // A negative offset or rounding can push pixels past the line's edge; those are dropped.
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        // Glyphs may overlap a little: the larger coverage wins.
        const std::uint32_t a = std::max(line.at(px, py) >> 24, g.picture.at(gx, y) >> 24);
        line.at(px, py) = a << 24 | 0x00ffffffu;
      }
    }
  }
  return line;
}

void TextMesh::awake() {
  renderer_ = getComponent<MeshRenderer>();
  if (!renderer_) renderer_ = gameObject()->addComponent<MeshRenderer>();
  rebuild();
}

void TextMesh::lateUpdate() { rebuild(); }

void TextMesh::rebuild() {
  MeshRenderer* r = renderer_.get();
  if (!r) return;
  // The separator keeps neighbouring fields from running together, so text "a1" with font "b"
  // differs from "a" with "1b".
  const std::string key = text + '\x1f' + font + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(height) +
                          '\x1f' + std::to_string(anchor.x) + ',' + std::to_string(anchor.y) + '\x1f' +
                          std::to_string(packColor(color));
  if (key == builtKey_) return;
  // Stored before painting, so text that yields no picture is not tried again every frame.
  builtKey_ = key;
  if (!painter() && !text.empty()) {
    static bool said = false;
    if (!said) core::Log::warning("[Render]no glyph painter: 3D text shows nothing");
    said = true;
  }
  auto picture = std::make_shared<Bitmap>(paintTextLine(text, font, std::max(1, fontSize)));
  if (picture->empty()) {
    r->mesh.reset();
    size_ = {};
    return;
  }
  // A 120 by 40 picture at height 2 gives k 0.05 and a width of 6.
  const float k = height / static_cast<float>(picture->height);
  size_ = {static_cast<float>(picture->width) * k, height};
  // Anchor 0.5 centres the quad on the object; 0 puts its left or bottom edge there.
  const float x0 = -anchor.x * size_.x, y0 = -anchor.y * size_.y;
  auto quad = std::make_shared<Mesh>();
  quad->vertices = {{x0, y0, 0}, {x0 + size_.x, y0, 0}, {x0, y0 + size_.y, 0}, {x0 + size_.x, y0 + size_.y, 0}};
  quad->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  quad->triangles = {0, 2, 1, 2, 3, 1};
  r->mesh = std::move(quad);
  // Its own material: the text's picture belongs to this text alone.
  auto look = std::make_shared<Material>();
  look->color = color;
  look->texture = std::move(picture);
  look->shading = Shading::Unlit;
  look->blended = true;
  r->material = std::move(look);
}

}  // namespace tessalo::render
