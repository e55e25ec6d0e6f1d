// Texts: layout caching, preferred sizes, character corners and glyph drawing.
#include "platform/ui/text.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Vector2;
using core::Vector3;

namespace {

// Lays out a string in its rectangle and turns the result into glyph draw items, one per colour
// pass. settings() gathers what the layout depends on, and layout() keeps its result until the
// text or those settings differ; drawing, line count and character corners all read that result.
// Glyph sizes come from the current font metrics or, if none are set, from these rough ones, which
// depend on the font size alone.
class RoughMetrics final : public FontMetrics {
 public:
  float ascent(const std::string&, int size) override { return static_cast<float>(size) * 0.93f; }
  float descent(const std::string&, int size) override { return static_cast<float>(size) * -0.24f; }
  float lineHeight(const std::string&, int size) override { return static_cast<float>(size) * 1.17f; }
  GlyphMetrics glyph(const std::string&, int size, char32_t c) override {
    const float s = static_cast<float>(size);
    GlyphMetrics g;
    g.advance = s * 0.6f;
    // Spaces and line breaks keep the advance but get no box. At size 100 other characters advance
    // 60 and fill x 5 to 55, up to 72 high.
    if (c != U' ' && c != U'\n') {
      g.minX = s * 0.05f;
      g.maxX = s * 0.55f;
      g.maxY = s * 0.72f;
    }
    g.present = true;
    return g;
  }
  float kerning(const std::string&, int, char32_t, char32_t) override { return 0.0f; }
};

FontMetrics& metrics() {
  if (FontMetrics* m = FontMetrics::current()) return *m;
  // Static, so the warning appears once per run rather than on every layout.
  static bool warned = false;
  if (!warned) {
    warned = true;
    core::Log::warning("[Text]no font metrics set; text sizes are estimates");
  }
  return fallbackFontMetrics();
}

// Decides whether a cached layout may be reused. A setting that affects layout has to be filled in
// settings() and compared here, or changing it would leave the old layout on screen.
bool sameSettings(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
         a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.bestFit == b.bestFit && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.extents == b.extents && a.alignByGeometry == b.alignByGeometry;
}

}  // namespace

FontMetrics& fallbackFontMetrics() {
  static RoughMetrics rough;
  return rough;
}

Text::Text() = default;
Text::~Text() = default;

std::string Text::fontFile() const {
  // A name that already contains "-Bold" is kept, so the suffix is not added twice.
  if (fontStyle == FontStyle::Bold && font.find("-Bold") == std::string::npos) return font + "-Bold";
  return font;
}

TextSettings Text::settings() const {
  TextSettings s;
  s.font = fontFile();
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.alignByGeometry = alignByGeometry;
  // The size is part of the settings, so resizing the rectangle leads to a new layout. Without a
  // rectangle the extents keep their default.
  if (const RectTransform* rt = rectTransform()) s.extents = rt->rect().size();
  return s;
}

const TextLayoutResult& Text::layout() {
  const TextSettings s = settings();
  // The fields are public and can change without notice, so the comparison happens on each call.
  // The returned reference points at the cache, whose content the next changed layout replaces.
  if (!haveCache_ || cachedText_ != text_ || !sameSettings(s, cachedSettings_)) {
    cache_ = layoutText(text_, s, metrics());
    cachedText_ = text_;
    cachedSettings_ = s;
    haveCache_ = true;
  }
  return cache_;
}

// Measured afresh on each call, without reading or filling the layout cache.
float Text::preferredWidth() { return ui::preferredWidth(text_, settings(), metrics()); }

float Text::preferredHeight() { return ui::preferredHeight(text_, settings(), metrics()); }

int Text::lineCount() { return static_cast<int>(layout().lineWidths.size()); }

std::optional<std::array<Vector3, 4>> Text::characterCorners(int index) {
  const TextLayoutResult& l = layout();
  // The index counts laid-out characters, not bytes of the string.
  if (index < 0 || index >= static_cast<int>(l.chars.size())) return std::nullopt;
  const RectTransform* rt = rectTransform();
  if (!rt) return std::nullopt;
  // Layout coordinates are centred on the rectangle; the local space is centred on the pivot.
  const core::Rect r = rt->rect();
  const Vector2 centre = r.center();
  std::array<Vector3, 4> out;
  for (int k = 0; k < 4; ++k) {
    // Adding the centre moves from one origin to the other: with width 200 and the pivot at the
    // left edge the centre is x 100, so a corner at -10 lands at 90.
    const Vector2 p = l.chars[static_cast<std::size_t>(index)].corners[k] + centre;
    out[static_cast<std::size_t>(k)] = rt->transformPoint({p.x, p.y, 0.0f});
  }
  return out;
}

void Text::populate(DrawContext& ctx) {
  if (text_.empty()) return;
  const TextLayoutResult& l = layout();
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Vector2 centre = rt->rect().center();
  const Vector2 o = ctx.toScreen({0, 0, 0});
  // Subtracting the mapped origin removes the translation and leaves one local unit as a screen
  // vector, carrying both scale and rotation to the glyphs.
  const Vector2 right = ctx.toScreen({1, 0, 0}) - o;
  const Vector2 up = ctx.toScreen({0, 1, 0}) - o;

  // Adds one draw item holding all visible glyphs, moved by shift in local units. A pass that is
  // fully transparent or has no visible glyph adds nothing.
  auto emit = [&](Vector2 shift, core::Color c) {
    c.a *= ctx.alpha;
    if (c.a <= 0.0f) return;
    render::DrawItem item;
    item.kind = render::DrawItem::Kind::Glyphs;
    item.clip = ctx.clip;
    item.font = fontFile();
    item.fontSize = static_cast<float>(l.fontSize);
    // Glyphs are rasterised at their size on screen: font size 20 with an up vector of length 1.5
    // gives 30, and never less than 1. The layout's font size is used, since it may differ from
    // the field under best fit.
    item.rasterSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(l.fontSize) * up.length())));
    item.color = c;
    item.right = right;
    item.up = up;
    for (const LaidOutChar& ch : l.chars) {
      if (!ch.visible) continue;
      const Vector2 p = ch.pen + centre + shift;
      item.glyphs.push_back({ch.codePoint, ctx.toScreen({p.x, p.y, 0.0f})});
    }
    if (!item.glyphs.empty()) ctx.list->items.push_back(std::move(item));
  };
  if (outline) {
    const Vector2 d = effectDistance;
    // The outline is four copies of the text, one towards each diagonal; when both effects are on,
    // it replaces the shadow.
    for (const Vector2 s : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}}) {
      // The effect fades with the text: effect alpha 0.5 and text alpha 0.8 give 0.4, before the
      // context's alpha is applied in emit.
      emit(s, effectColor.withAlpha(effectColor.a * drawColor().a));
    }
  } else if (shadow) {
    emit(effectDistance, effectColor.withAlpha(effectColor.a * drawColor().a));
  }
  // The text itself is added last, so it follows its effect copies in the draw list.
  emit({}, drawColor());
}

}  // namespace tessalo::ui
