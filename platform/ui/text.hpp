// A text: content, font, size, colour, alignment, best fit, preferred size and character boxes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/text_layout.hpp"

namespace tessalo::ui {

enum class FontStyle { Normal, Bold };

// Sizes are canvas units (reference pixels). Layout uses the font metrics set with
// FontMetrics::setCurrent; without them it falls back to a rough estimate and logs once.
class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void setText(std::string value) { text_ = std::move(value); }

  // Font by file stem; the Bold style picks "<font>-Bold".
  std::string font = kDefaultFont;
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // A drop shadow and an outline drawn under the text in effectColor, effectDistance apart.
  bool shadow = false;
  bool outline = false;
  core::Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  core::Vector2 effectDistance{3.0f, -3.0f};

  // The size the text takes unwrapped (width) and wrapped to the rectangle's width (height).
  float preferredWidth();
  float preferredHeight();
  // The layout for the rectangle as it is now (cached until text, settings or size change).
  const TextLayoutResult& layout();
  // The size in use: fontSize, or the best-fit choice.
  int cachedFontSize() { return layout().fontSize; }
  int characterCount() { return static_cast<int>(layout().chars.size()); }
  int lineCount();
  // The four corners of character i in world space: lower-left, upper-left, upper-right,
  // lower-right (z = the text's plane). Nothing for an index out of range.
  std::optional<std::array<core::Vector3, 4>> characterCorners(int index);

  void populate(DrawContext& context) override;

  // The font file stem this text is drawn with.
  std::string fontFile() const;
  TextSettings settings() const;

 private:
  std::string text_;
  TextSettings cachedSettings_;
  std::string cachedText_;
  bool haveCache_ = false;
  TextLayoutResult cache_;
};

// Metrics to use when none are set: a fixed share of the size per character.
FontMetrics& fallbackFontMetrics();

}  // namespace tessalo::ui
