// Laying out a text in its rectangle: wrapping, alignment, best fit and the box of every character.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::ui {

class FontMetrics;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings final {
  std::string font = "DejaVuSans";
  int fontSize = 14;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  // Align lines by the ink of their glyphs rather than by their advances.
  bool alignByGeometry = false;
  // Width and height of the rectangle the text lays out in, canvas units.
  core::Vector2 extents;
};

// One laid-out character. The corners are in the rectangle's own coordinates: origin at the
// rectangle's centre, y up, canvas units. Order: lower-left, upper-left, upper-right, lower-right.
struct LaidOutChar final {
  char32_t codePoint = 0;
  int line = 0;
  core::Vector2 corners[4];
  core::Vector2 pen;  // where the glyph is drawn from: pen x on the baseline
  bool visible = false;  // false for spaces, line breaks and characters cut off below the rect
  bool cut = false;      // a glyph with ink that falls below a truncating rect, so is not drawn
};

struct TextLayoutResult final {
  int fontSize = 0;  // the size used: the set size, or the best-fit choice
  std::vector<LaidOutChar> chars;  // one per code point of the text, line breaks included
  std::vector<float> lineWidths;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // lines x line height
};

// Lays out UTF-8 text. Invalid UTF-8 bytes are shown as U+FFFD.
TextLayoutResult layoutText(const std::string& text, const TextSettings& settings, FontMetrics& metrics);

// The width the text needs on one line per paragraph (no wrapping), at the set size.
float preferredWidth(const std::string& text, const TextSettings& settings, FontMetrics& metrics);
// The height the text needs when wrapped to the settings' width, at the set size.
float preferredHeight(const std::string& text, const TextSettings& settings, FontMetrics& metrics);

std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

}  // namespace tessalo::ui
