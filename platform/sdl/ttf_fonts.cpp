// SDL2_ttf fonts: opening by name and size, metrics caches and glyph pictures.
#include "platform/sdl/ttf_fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <set>

#include "platform/core/log.hpp"
#include "platform/sdl/builtin_font.hpp"

namespace tessalo::sdl {

namespace {

// TTF sizes are whole points; sizes beyond this are shrunk to it (no screen needs more).
constexpr int kMaxSize = 512;

}  // namespace

// Starts SDL2_ttf unless it is already running, then opens the default font at size 16 as a trial:
// ok_ tells whether there is a font to draw with at all.
TtfFonts::TtfFonts(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    core::Log::error(std::string("[Font]SDL2_ttf did not start: ") + TTF_GetError());
    return;
  }
  ok_ = open(ui::kDefaultFont, 16) != nullptr;
  if (!ok_) core::Log::error("[Font]no font at all: SDL2_ttf cannot read the built-in one");
}

TtfFonts::~TtfFonts() {
  // The surfaces handed out by glyphPicture are owned here, so callers neither free them nor use
  // them after this object is gone.
  for (auto& [key, pic] : pictures_) SDL_FreeSurface(pic.surface);
  // A font that fell back to the default one shares its handle: close each handle once.
  std::set<TTF_Font*> open;
  for (auto& [key, font] : fonts_) {
    if (font) open.insert(font);
  }
  for (TTF_Font* font : open) TTF_CloseFont(font);
}

// The cache key uses the clamped size, so requests for 600 and 512 share one entry. A font that
// could not be opened is stored as null and not tried again.
_TTF_Font* TtfFonts::open(const std::string& font, int size) {
  size = std::clamp(size, 1, kMaxSize);
  const auto key = std::make_pair(font, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  // A name with '/' or ".." is not looked up in the folder; it ends at the default font below.
  const bool safeName = font.find('/') == std::string::npos && font.find("..") == std::string::npos;
  if (safeName) f = TTF_OpenFont((folder_ / (font + ".ttf")).string().c_str(), size);
  if (!f && font == ui::kDefaultFont) {
    // Without the default font nothing could be read, not even the error screen that says why.
    if (!builtinInUse_) core::Log::error("[Font]default font missing in " + folder_.string() + "; using the built-in one");
    builtinInUse_ = true;
    const BuiltinFont builtin = builtinFont();
    // The 1 hands the SDL_RWops to the font, which goes on reading the bytes as glyphs are needed,
    // so they must outlive it.
    f = TTF_OpenFontRW(SDL_RWFromConstMem(builtin.bytes, static_cast<int>(builtin.size)), 1, size);
  }
  if (!f && font != ui::kDefaultFont) {
    core::Log::warning("[Font]no font \"" + font + "\"; using " + ui::kDefaultFont);
    // The recursion goes one level deep, since the default font does not enter this branch. Its
    // handle is then stored under the requested name too, which is why the destructor gathers
    // handles in a set.
    f = open(ui::kDefaultFont, size);
    fonts_[key] = f;
    return f;
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;
  return f;
}

float TtfFonts::ascent(const std::string& font, int size) {
  TTF_Font* f = open(font, size);
  // With no font at all, fixed proportions keep the layout going: size 100 gives ascent 93 here,
  // and below descent -24 and line height 117, the sum of the two distances.
  return f ? static_cast<float>(TTF_FontAscent(f)) : static_cast<float>(size) * 0.93f;
}

float TtfFonts::descent(const std::string& font, int size) {
  TTF_Font* f = open(font, size);
  return f ? static_cast<float>(TTF_FontDescent(f)) : static_cast<float>(size) * -0.24f;
}

float TtfFonts::lineHeight(const std::string& font, int size) {
  TTF_Font* f = open(font, size);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(size) * 1.17f;
}

ui::GlyphMetrics TtfFonts::glyph(const std::string& font, int size, char32_t codePoint) {
  const auto key = std::make_tuple(font, size, codePoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  ui::GlyphMetrics g;
  TTF_Font* f = open(font, size);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // A newline, a missing font or a failed call leaves the default metrics, which are cached like
  // any others.
  if (f && codePoint != U'\n' && TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
    g.advance = static_cast<float>(advance);
    g.minX = static_cast<float>(minx);
    g.maxX = static_cast<float>(maxx);
    g.minY = static_cast<float>(miny);
    g.maxY = static_cast<float>(maxy);
    g.present = TTF_GlyphIsProvided32(f, codePoint) != 0;
  }
  glyphs_[key] = g;
  return g;
}

float TtfFonts::kerning(const std::string& font, int size, char32_t left, char32_t right) {
  TTF_Font* f = open(font, size);
  return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

TtfFonts::GlyphPicture TtfFonts::glyphPicture(const std::string& font, int size, char32_t codePoint) {
  size = std::clamp(size, 1, kMaxSize);
  const auto key = std::make_tuple(font, size, codePoint);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  GlyphPicture pic;
  TTF_Font* f = open(font, size);
  if (f) {
    // Glyphs are rendered in white so that drawing can tint them: one cached picture serves text
    // of every colour.
    pic.surface = TTF_RenderGlyph32_Blended(f, codePoint, SDL_Color{255, 255, 255, 255});
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &advance);
    // A glyph that reaches left of the pen is rendered shifted right by that much.
    pic.offsetX = static_cast<float>(std::min(0, minx));
    pic.ascent = static_cast<float>(TTF_FontAscent(f));
  }
  pictures_[key] = pic;
  return pic;
}

}  // namespace tessalo::sdl
