// Fonts on SDL2_ttf: the metrics text layout asks for, and glyph pictures for the renderer.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/font_metrics.hpp"

struct _TTF_Font;
struct SDL_Surface;

namespace tessalo::sdl {

// Opens <folder>/<name>.ttf at each size asked for and keeps it. Needs no window: SDL2_ttf works
// without the video subsystem, so headless runs measure with the same fonts as the desktop. An unknown
// font falls back to the default one, and a folder without the default font to the built-in copy.
class TtfFonts final : public ui::FontMetrics {
 public:
  explicit TtfFonts(std::filesystem::path folder);
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  // False when SDL2_ttf could not start or no default font, not even the built-in one, opens.
  bool ok() const { return ok_; }

  float ascent(const std::string& font, int size) override;
  float descent(const std::string& font, int size) override;
  float lineHeight(const std::string& font, int size) override;
  ui::GlyphMetrics glyph(const std::string& font, int size, char32_t codePoint) override;
  float kerning(const std::string& font, int size, char32_t left, char32_t right) override;

  // A white glyph on transparent, as SDL2_ttf renders it, and where the picture sits: its left
  // edge is `offsetX` pixels right of the pen, its top edge `ascent` pixels above the baseline.
  struct GlyphPicture {
    SDL_Surface* surface = nullptr;  // owned by the cache
    float offsetX = 0.0f;
    float ascent = 0.0f;
  };
  GlyphPicture glyphPicture(const std::string& font, int size, char32_t codePoint);

 private:
  _TTF_Font* open(const std::string& font, int size);

  std::filesystem::path folder_;
  bool ok_ = false;
  bool builtinInUse_ = false;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, char32_t>, ui::GlyphMetrics> glyphs_;
  std::map<std::tuple<std::string, int, char32_t>, GlyphPicture> pictures_;
};

}  // namespace tessalo::sdl
