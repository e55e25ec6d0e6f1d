// The 3D text's glyph painter on SDL2_ttf: glyph pictures of the fonts as in-memory pictures.
#pragma once

#include "platform/render/text_mesh.hpp"

namespace tessalo::sdl {

class TtfFonts;

// Reads `fonts`, which must outlive the painter's use.
render::GlyphPainter glyphPainterOf(TtfFonts& fonts);

}  // namespace tessalo::sdl
