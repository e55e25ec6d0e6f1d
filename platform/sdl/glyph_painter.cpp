// SDL surfaces to pictures: converted to ARGB8888, which is the pictures' own packing.
#include "platform/sdl/glyph_painter.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/ttf_fonts.hpp"

namespace tessalo::sdl {

// Turns the glyph pictures of `fonts` into bitmaps for 3D text. For each glyph it takes picture
// and metrics at the same size, converts the surface and copies it row by row. A glyph with no
// picture, or one that cannot be converted, still comes back with its offsets and advance.
render::GlyphPainter glyphPainterOf(TtfFonts& fonts) {
  return [&fonts](const std::string& font, int size, char32_t codePoint) -> std::optional<render::GlyphBitmap> {
    const TtfFonts::GlyphPicture pic = fonts.glyphPicture(font, size, codePoint);
    const ui::GlyphMetrics metrics = fonts.glyph(font, size, codePoint);
    render::GlyphBitmap out;
    out.offsetX = pic.offsetX;
    out.ascent = pic.ascent;
    out.advance = metrics.advance;
    if (!pic.surface) return out;  // a space: an advance, no picture
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pic.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return out;
    out.picture = render::Bitmap(argb->w, argb->h);
    if (SDL_LockSurface(argb) == 0) {
      for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one at a time because a surface's pitch may be wider than w * 4 bytes,
        // while the bitmap's rows are packed.
        std::memcpy(out.picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                    static_cast<std::size_t>(argb->w) * 4);
      }
      SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return out;
  };
}

}  // namespace tessalo::sdl
