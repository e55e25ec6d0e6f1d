// Puts draw lists on an SDL renderer: sprite textures (with smaller copies for small sizes),
// glyphs, clip rectangles; and an offscreen ARGB8888 target that gives the same pixels anywhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/bitmap.hpp"
#include "platform/render/draw_list.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tessalo::sdl {

class TtfFonts;

// Draws onto a renderer it does not own. Textures are made on first use and kept; a sprite
// painted again (a new version) gets new textures.
class Renderer final {
 public:
  Renderer(SDL_Renderer* renderer, TtfFonts* fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to the list's colour and draws every item in order (no present).
  void draw(const render::DrawList& list);
  // The two halves of draw: clearing, and items [begin, end) in order. Drawing a list in ranges
  // leaves the same pixels as drawing it whole.
  void clear(core::Color colour);
  void drawItems(const render::DrawList& list, std::size_t begin, std::size_t end);
  void clearCaches();

 private:
  struct SpriteTextures {
    int version = -1;
    std::vector<SDL_Texture*> levels;  // level 0 full size, each next one half as large
  };
  SDL_Texture* spriteTexture(const render::Sprite& sprite, float pixelScale);
  SDL_Texture* glyphTexture(const std::string& font, int size, char32_t cp, float& offsetX, float& ascent,
                            int& w, int& h);
  void drawTriangles(const render::DrawItem& item);
  void drawGlyphs(const render::DrawItem& item);

  SDL_Renderer* renderer_;
  TtfFonts* fonts_;
  std::map<std::string, SpriteTextures, std::less<>> sprites_;
  struct Glyph {
    SDL_Texture* texture = nullptr;
    float offsetX = 0.0f, ascent = 0.0f;
    int w = 0, h = 0;
  };
  std::map<std::tuple<std::string, int, char32_t>, Glyph> glyphs_;
};

// A software renderer on an ARGB8888 surface: the same output with any video driver, window or
// none (screenshots, headless runs, tests).
class OffscreenTarget final {
 public:
  OffscreenTarget(int width, int height, TtfFonts* fonts);
  // Draws straight into a part of another 32-bit surface whose bytes are laid out as ARGB8888 (a
  // window's XRGB framebuffer is), reading it as ARGB8888: the same drawing code, so the same
  // pixels, with no copy. The surface must outlive the target; resize does nothing on one.
  OffscreenTarget(SDL_Surface* into, int x, int y, int width, int height, TtfFonts* fonts);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Makes a new surface when the size changed (textures are made again).
  void resize(int width, int height);
  void draw(const render::DrawList& list);
  // Draws `list` when `previous` was the last list drawn here. The leading items the two share are
  // drawn once and their pixels kept: while a frame begins with the same items (a background and
  // panels under moving pieces), those come back as a copy instead of being drawn again. The
  // pixels are those draw() leaves.
  void drawFollowing(const render::DrawList& list, const render::DrawList& previous);
  render::Bitmap pixels() const;
  SDL_Surface* surface() const { return surface_; }

 private:
  void create(SDL_Surface* into, int x, int y);
  void destroy();
  int width_;
  int height_;
  TtfFonts* fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
  bool borrowed_ = false;
  // The pixels left by clearing to underClear_ and drawing underItems_.
  void copyRows(bool toSurface);
  std::vector<render::DrawItem> underItems_;
  core::Color underClear_;
  std::vector<std::uint8_t> under_;
};

}  // namespace tessalo::sdl
