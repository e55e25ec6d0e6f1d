// What text layout asks of a font: line metrics, glyph boxes, advances and kerning, per size.
#pragma once

#include <string>

namespace tessalo::ui {

// One glyph at one size, in pixels of that size; y grows upwards from the baseline.
struct GlyphMetrics final {
  float advance = 0.0f;
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
  bool present = false;  // false when the font has no glyph for the code point
};

// Implemented by the SDL backend on SDL2_ttf (with or without a window). Fonts are named by file
// stem ("DejaVuSans", "DejaVuSans-Bold"); an unknown name falls back to the default font.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Distance from the baseline to the top of the tallest glyph, and (negative) to the bottom.
  virtual float ascent(const std::string& font, int size) = 0;
  virtual float descent(const std::string& font, int size) = 0;
  // The recommended distance between baselines.
  virtual float lineHeight(const std::string& font, int size) = 0;
  virtual GlyphMetrics glyph(const std::string& font, int size, char32_t codePoint) = 0;
  virtual float kerning(const std::string& font, int size, char32_t left, char32_t right) = 0;

  // The metrics every text uses; null until a backend sets one.
  static FontMetrics* current();
  static void setCurrent(FontMetrics* metrics);
};

inline constexpr const char* kDefaultFont = "DejaVuSans";

}  // namespace tessalo::ui
