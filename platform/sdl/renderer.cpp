// Drawing draw lists with SDL_RenderGeometry: sprites, plain triangles and glyph quads.
#include "platform/sdl/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/render/paint.hpp"
#include "platform/sdl/ttf_fonts.hpp"

namespace tessalo::sdl {

namespace {

// Draws lists of items through an SDL renderer and, with OffscreenTarget, into a surface whose
// pixels can be read back. drawItems sets the clip and hands each item to drawGlyphs or
// drawTriangles, which take their textures from caches filled on first use. Textured quads that
// pass uprightQuad are copied as rectangles; other triangles go out as geometry. OffscreenTarget
// puts a Renderer on a software renderer, and its drawFollowing keeps the pixels of a list's
// unchanged beginning between frames. Cached textures belong to one SDL renderer, so the caches
// must be cleared before it is destroyed.
SDL_Color toSdl(core::Color c) {
  // Clamping comes before scaling so that no value wraps in the 8-bit channel: 0.5 gives 127.5,
  // rounded to 128, and 1.7 gives 255.
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(core::mathf::clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Texture* upload(SDL_Renderer* r, const render::Bitmap& b) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, b.width, b.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, TtfFonts* fonts) : renderer_(renderer), fonts_(fonts) {}

Renderer::~Renderer() { clearCaches(); }

void Renderer::clearCaches() {
  for (auto& [name, s] : sprites_) {
    for (SDL_Texture* t : s.levels) {
      if (t) SDL_DestroyTexture(t);
    }
  }
  sprites_.clear();
  for (auto& [key, g] : glyphs_) {
    if (g.texture) SDL_DestroyTexture(g.texture);
  }
  glyphs_.clear();
}

// Textures are found by sprite name and count as current while the version matches, so pixels
// changed without a new version keep showing the old picture.
SDL_Texture* Renderer::spriteTexture(const render::Sprite& sprite, float pixelScale) {
  if (!sprite.bitmap || sprite.bitmap->empty()) return nullptr;
  SpriteTextures& entry = sprites_[sprite.name];
  if (entry.version != sprite.version && !sprite.smallerCopies && entry.levels.size() == 1 &&
      entry.levels[0]) {
    // A picture painted anew every frame (the 3D pass's) at the same size: its texture takes the new
    // pixels in place, with no copy of the picture and no new texture.
    int w = 0, h = 0;
    SDL_QueryTexture(entry.levels[0], nullptr, nullptr, &w, &h);
    if (w == sprite.bitmap->width && h == sprite.bitmap->height &&
        SDL_UpdateTexture(entry.levels[0], nullptr, sprite.bitmap->pixels.data(), w * 4) == 0) {
      // Bringing the version up to date here skips the rebuild below. A new size or a failed
      // update leaves it stale, and the textures are made anew.
      entry.version = sprite.version;
    }
  }
  if (entry.version != sprite.version) {
    for (SDL_Texture* t : entry.levels) {
      if (t) SDL_DestroyTexture(t);
    }
    entry.levels.clear();
    entry.version = sprite.version;
    // Textures are sampled without filtering here, so a picture shown much smaller than it is
    // would sparkle; smaller copies made with a box filter keep edges smooth.
    entry.levels.push_back(upload(renderer_, *sprite.bitmap));
    render::Bitmap level = sprite.smallerCopies ? *sprite.bitmap : render::Bitmap();
    // A 256x64 picture gets copies of 128x32, 64x16, 32x8 and 16x4 and stops there, as 4 is not
    // above 4. At most eight levels are kept, the full size included.
    while (sprite.smallerCopies && level.width > 4 && level.height > 4 && entry.levels.size() < 8) {
      level = render::paint::halve(level);
      entry.levels.push_back(upload(renderer_, level));
    }
  }
  std::size_t index = 0;
  if (pixelScale > 0.0f && pixelScale < 1.0f) {
    // Picks the smallest level that is still no smaller than the picture is shown: scale 0.3 gives
    // log2(3.33) = 1.74, so level 1, half size, which is then shrunk by 0.6. Scales beyond the
    // last level stay at the last one.
    index = static_cast<std::size_t>(std::floor(std::log2(1.0f / pixelScale)));
  }
  index = std::min(index, entry.levels.size() - 1);
  return entry.levels[index];
}

// Glyph textures are cached by font, size and code point. A glyph without a picture is stored too,
// with a null texture, so later draws do not ask the fonts for it again.
SDL_Texture* Renderer::glyphTexture(const std::string& font, int size, char32_t cp, float& offsetX, float& ascent,
                                    int& w, int& h) {
  const auto key = std::make_tuple(font, size, cp);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Glyph g;
    if (fonts_) {
      const TtfFonts::GlyphPicture pic = fonts_->glyphPicture(font, size, cp);
      if (pic.surface) {
        g.texture = SDL_CreateTextureFromSurface(renderer_, pic.surface);
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        g.w = pic.surface->w;
        g.h = pic.surface->h;
        g.offsetX = pic.offsetX;
        g.ascent = pic.ascent;
      }
    }
    it = glyphs_.emplace(key, g).first;
  }
  offsetX = it->second.offsetX;
  ascent = it->second.ascent;
  w = it->second.w;
  h = it->second.h;
  return it->second.texture;
}

namespace {

bool near(float a, float b) { return std::abs(a - b) < 0.01f; }

// Two triangles (a, b, c), (a, c, d) that make an upright rectangle with an upright texture
// window, one colour throughout: such quads can be copied with filtering instead of rasterised.
bool uprightQuad(const render::Vertex* v, SDL_FRect& dst, SDL_Rect& src, SDL_RendererFlip& flip, int texW, int texH) {
  const render::Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
  // Vertices 3 and 4 must repeat a and c, which leaves d as the sixth; only then do these six
  // vertices describe one quad with the diagonal a to c.
  if (!(v[3].position == a.position && v[4].position == c.position)) return false;
  if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
  if (!near(a.position.x, b.position.x) || !near(b.position.y, c.position.y) || !near(c.position.x, d.position.x) ||
      !near(d.position.y, a.position.y)) {
    return false;
  }
  if (!near(a.uv.x, b.uv.x) || !near(b.uv.y, c.uv.y) || !near(c.uv.x, d.uv.x) || !near(d.uv.y, a.uv.y)) return false;
  // Screen corners: a at (x0, ya), c at (x1, yc); the picture's u runs with x, v with y.
  const float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
  const float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
  if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
  // The picture is mirrored along an axis when position and texture coordinate run opposite ways:
  // with c to the right of a but u going from 1 to 0, uFlip is set. The source rectangle is built
  // from sorted edges, so the mirroring has to travel in the flags.
  const bool uFlip = (c.position.x > a.position.x) != (c.uv.x > a.uv.x);
  const bool vFlip = (c.position.y > a.position.y) != (c.uv.y > a.uv.y);
  const float u0 = std::min(a.uv.x, c.uv.x), u1 = std::max(a.uv.x, c.uv.x);
  const float v0 = std::min(a.uv.y, c.uv.y), v1 = std::max(a.uv.y, c.uv.y);
  // The window is in texels of the level in use: u from 0.25 to 0.75 on a texture 64 wide gives x
  // 16 and width 32.
  src = {static_cast<int>(std::lround(u0 * static_cast<float>(texW))), static_cast<int>(std::lround(v0 * static_cast<float>(texH))),
         static_cast<int>(std::lround((u1 - u0) * static_cast<float>(texW))),
         static_cast<int>(std::lround((v1 - v0) * static_cast<float>(texH)))};
  if (src.w <= 0 || src.h <= 0) return false;
  // Whole pixels, each edge rounded on its own, so that neighbouring pieces (the nine parts of a
  // sliced card) meet without a gap or an overlap.
  const float rx0 = std::round(x0), rx1 = std::round(x1), ry0 = std::round(y0), ry1 = std::round(y1);
  // Edges at 10.6 and 11.3 both round to 11, which would leave nothing to copy; such a quad is
  // refused here and drawn as triangles instead.
  if (rx1 - rx0 < 1.0f || ry1 - ry0 < 1.0f) return false;
  dst = {rx0, ry0, rx1 - rx0, ry1 - ry0};
  flip = static_cast<SDL_RendererFlip>((uFlip ? SDL_FLIP_HORIZONTAL : 0) | (vFlip ? SDL_FLIP_VERTICAL : 0));
  return true;
}

// Two triangles (a, b, c), (a, c, d) of an upright rectangle whose picture lies a quarter turn round
// (a sprite turned by 90 or 270 degrees). SDL copies any textured upright rectangle as if its picture
// stood upright, so such a quad is drawn as four triangles about its centre instead.
bool quarterTurnedQuad(const render::Vertex* v) {
  const render::Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
  if (!(v[3].position == a.position && v[4].position == c.position)) return false;
  // Here a to b is a horizontal side, yet u stays the same along it, so the picture's vertical
  // axis runs across the screen. In uprightQuad that side is vertical.
  return near(a.position.y, b.position.y) && near(b.position.x, c.position.x) && near(c.position.y, d.position.y) &&
         near(d.position.x, a.position.x) && near(a.uv.x, b.uv.x) && near(b.uv.y, c.uv.y);
}

void appendAboutCentre(const render::Vertex* q, std::vector<SDL_Vertex>& out) {
  const render::Vertex corners[4] = {q[0], q[1], q[2], q[5]};
  render::Vertex m = corners[0];
  m.position = (corners[0].position + corners[2].position) * 0.5f;
  m.uv = (corners[0].uv + corners[2].uv) * 0.5f;
  for (std::size_t k = 0; k < 4; ++k) {
    // The triangles are (a, b, m), (b, c, m), (c, d, m) and (d, a, m); the % 4 closes the ring.
    // Six vertices in become twelve out, and no triangle holds two opposite corners.
    const render::Vertex* triangle[3] = {&corners[k], &corners[(k + 1) % 4], &m};
    for (const render::Vertex* p : triangle)
      out.push_back({{p->position.x, p->position.y}, toSdl(p->color), {p->uv.x, p->uv.y}});
  }
}

}  // namespace

void Renderer::drawTriangles(const render::DrawItem& item) {
  if (item.vertices.size() < 3) return;
  SDL_Texture* tex = item.sprite ? spriteTexture(*item.sprite, item.pixelScale) : nullptr;
  int texW = 0, texH = 0;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
  std::vector<SDL_Vertex> v;
  v.reserve(item.vertices.size());
  // Leaves out an incomplete last triangle: 8 vertices give n = 6.
  const std::size_t n = item.vertices.size() - item.vertices.size() % 3;
  for (std::size_t i = 0; i < n; i += 3) {
    SDL_FRect dst;
    SDL_Rect src;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (tex && i + 6 <= n && uprightQuad(&item.vertices[i], dst, src, flip, texW, texH)) {
      // One corner's colour stands for the whole quad, since uprightQuad accepts only quads of a
      // single colour.
      const SDL_Color c = toSdl(item.vertices[i].color);
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, flip);
      // The tint was set on the cached texture, which later draws share, so it is put back to
      // neutral.
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      i += 3;
      continue;
    }
    if (tex && i + 6 <= n && quarterTurnedQuad(&item.vertices[i])) {
      appendAboutCentre(&item.vertices[i], v);
      i += 3;
      continue;
    }
    for (std::size_t k = i; k < i + 3; ++k) {
      const render::Vertex& p = item.vertices[k];
      v.push_back({{p.position.x, p.position.y}, toSdl(p.color), {p.uv.x, p.uv.y}});
    }
  }
  // The gathered triangles go out in a single call, after the quads the loop has copied.
  if (!v.empty()) SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Renderer::drawGlyphs(const render::DrawItem& item) {
  if (item.rasterSize <= 0) return;
  // Glyph pictures are in raster pixels; the layout is in canvas units of size fontSize.
  const float k = item.fontSize / static_cast<float>(item.rasterSize);
  const SDL_Color c = toSdl(item.color);
  // Screen y grows downwards, so upright text has a negative up.y and a positive right.x, with
  // neither vector leaning. Turned, slanted or mirrored text takes the geometry path below.
  const bool upright = std::abs(item.right.y) < 1e-4f && std::abs(item.up.x) < 1e-4f && item.right.x > 0.0f &&
                       item.up.y < 0.0f;
  for (const render::GlyphPlacement& g : item.glyphs) {
    float offsetX = 0.0f, ascent = 0.0f;
    int w = 0, h = 0;
    SDL_Texture* tex = glyphTexture(item.font, item.rasterSize, g.codePoint, offsetX, ascent, w, h);
    if (!tex) continue;
    auto at = [&](float x, float y) {
      const core::Vector2 p = g.origin + item.right * (x * k) + item.up * (y * k);
      return SDL_FPoint{p.x, p.y};
    };
    // These are distances from the glyph's origin on the baseline: with ascent 30 and h 40 the
    // picture reaches from 30 above the baseline to 10 below it.
    const float x0 = offsetX, x1 = offsetX + static_cast<float>(w);
    const float y1 = ascent, y0 = ascent - static_cast<float>(h);
    const SDL_FPoint tl = at(x0, y1), br = at(x1, y0);
    if (upright && tl.x < br.x && tl.y < br.y) {
      // Upright text: the glyph picture is already at screen size; copy it whole-pixel aligned.
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      const float left = std::round(tl.x), top = std::round(tl.y);
      const SDL_FRect dst{left, top, std::round(br.x) - left, std::round(br.y) - top};
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
      continue;
    }
    const SDL_Vertex v[4] = {{tl, c, {0, 0}}, {at(x1, y1), c, {1, 0}}, {br, c, {1, 1}}, {at(x0, y0), c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
  }
}

void Renderer::draw(const render::DrawList& list) {
  clear(list.clearColor);
  drawItems(list, 0, list.items.size());
}

void Renderer::clear(core::Color colour) {
  const SDL_Color bg = toSdl(colour);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
}

void Renderer::drawItems(const render::DrawList& list, std::size_t begin, std::size_t end) {
  // `current` mirrors the clip SDL has, so SDL is told only of changes. It starts empty, which
  // matches because clear() and the end of this method both take the clip off.
  std::optional<render::ClipRect> current;
  for (std::size_t i = begin; i < end && i < list.items.size(); ++i) {
    const render::DrawItem& item = list.items[i];
    if (item.clip) {
      // An empty clip would read as "no clip" to SDL: nothing of the item can show.
      if (item.clip->width <= 0 || item.clip->height <= 0) continue;
      if (current != item.clip) {
        const SDL_Rect r{item.clip->x, item.clip->y, item.clip->width, item.clip->height};
        SDL_RenderSetClipRect(renderer_, &r);
        current = item.clip;
      }
    } else if (current) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      current.reset();
    }
    if (item.kind == render::DrawItem::Kind::Glyphs) {
      drawGlyphs(item);
    } else {
      drawTriangles(item);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

OffscreenTarget::OffscreenTarget(int width, int height, TtfFonts* fonts)
    : width_(std::max(1, width)), height_(std::max(1, height)), fonts_(fonts) {
  create(nullptr, 0, 0);
}

OffscreenTarget::OffscreenTarget(SDL_Surface* into, int x, int y, int width, int height, TtfFonts* fonts)
    : width_(std::max(1, width)), height_(std::max(1, height)), fonts_(fonts), borrowed_(true) {
  create(into, x, y);
}

OffscreenTarget::~OffscreenTarget() { destroy(); }

void OffscreenTarget::create(SDL_Surface* into, int x, int y) {
  if (into) {
    // Finds the part's first pixel inside the other surface: with pitch 4096, x 10 and y 2 it lies
    // at byte 2 * 4096 + 40 = 8232. The new surface points at those bytes and steps by the same
    // pitch, so its rows line up with the other surface's.
    auto* at = static_cast<std::uint8_t*>(into->pixels) + static_cast<std::ptrdiff_t>(y) * into->pitch + x * 4;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(at, width_, height_, 32, into->pitch, SDL_PIXELFORMAT_ARGB8888);
  } else {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  if (!surface_) {
    core::Log::error(std::string("[Render]no offscreen surface: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Without a renderer drawer_ stays null: ok() is false, and draw and drawFollowing do nothing.
  if (!renderer_) {
    core::Log::error(std::string("[Render]no software renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawer_ = std::make_unique<Renderer>(renderer_, fonts_);
}

// The order matters: the drawer's textures belong to the renderer, and the renderer draws on the
// surface. On a borrowed target only the surface made by create() is freed; the pixels remain the
// other surface's.
void OffscreenTarget::destroy() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

void OffscreenTarget::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (borrowed_ || (width == width_ && height == height_)) return;
  destroy();
  width_ = width;
  height_ = height;
  create(nullptr, 0, 0);
}

void OffscreenTarget::draw(const render::DrawList& list) {
  if (drawer_) drawer_->draw(list);
}

// True puts the kept rows back on the surface, false saves them to under_. Rows are packed in
// under_, while the surface steps by its pitch, which on a borrowed part spans the other surface's
// full rows; so only width_ * 4 bytes of each row are touched.
void OffscreenTarget::copyRows(bool toSurface) {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  if (!toSurface) under_.resize(row * static_cast<std::size_t>(height_));
  // SDL may hold drawing back in a queue. Flushing first gets it into the rows being saved, and
  // keeps it from landing later on rows just restored.
  SDL_RenderFlush(renderer_);
  SDL_LockSurface(surface_);
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint8_t* kept = under_.data() + static_cast<std::size_t>(y) * row;
    if (toSurface) {
      std::memcpy(line, kept, row);
    } else {
      std::memcpy(kept, line, row);
    }
  }
  SDL_UnlockSurface(surface_);
}

// Say A, B, C was drawn and A, B, D follows: A and B are drawn and saved, then D is drawn. If A,
// B, E comes next, the saved rows return and only E is drawn. When the saved beginning or the
// clear colour no longer matches, drawing starts from a clear.
void OffscreenTarget::drawFollowing(const render::DrawList& list, const render::DrawList& previous) {
  if (!drawer_) return;
  const std::size_t n = list.items.size();
  std::size_t from = 0;
  if (!underItems_.empty() && underClear_ == list.clearColor && underItems_.size() <= n &&
      std::equal(underItems_.begin(), underItems_.end(), list.items.begin())) {
    copyRows(true);
    from = underItems_.size();
  } else {
    drawer_->clear(list.clearColor);
  }
  // The leading items this list shares with the last one will likely stay for the next frame too.
  std::size_t stable = 0;
  if (previous.clearColor == list.clearColor) {
    while (stable < n && stable < previous.items.size() && list.items[stable] == previous.items[stable]) ++stable;
  }
  // Saving happens only when the shared beginning reaches past what is already on the surface, and
  // before later items are drawn, so under_ holds the pixels of underItems_ and nothing more.
  if (stable > from) {
    drawer_->drawItems(list, from, stable);
    copyRows(false);
    underItems_.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(stable));
    underClear_ = list.clearColor;
    from = stable;
  }
  drawer_->drawItems(list, from, n);
}

render::Bitmap OffscreenTarget::pixels() const {
  render::Bitmap out(width_, height_);
  if (!surface_) return out;
  SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y * width_),
                static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                static_cast<std::size_t>(width_) * 4);
  }
  SDL_UnlockSurface(surface_);
  // The surface holds what was blended onto an opaque clear; its alpha is meaningless.
  for (auto& p : out.pixels) p |= 0xFF000000u;
  return out;
}

}  // namespace tessalo::sdl
