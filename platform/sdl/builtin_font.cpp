// The built-in font's bytes, taken whole from the font file by the assembler at build time.
#include "platform/sdl/builtin_font.hpp"

#ifndef TESSALO_BUILTIN_FONT_FILE
#error "TESSALO_BUILTIN_FONT_FILE names the font file to build in"
#endif

// .incbin keeps the 700 KB out of the compiler's way: no generated array to parse.
__asm__(".section .rodata\n"
        ".balign 16\n"
        "tessalo_builtin_font_begin:\n"
        ".incbin \"" TESSALO_BUILTIN_FONT_FILE "\"\n"
        "tessalo_builtin_font_end:\n"
        ".previous\n");

extern "C" const unsigned char tessalo_builtin_font_begin[];
extern "C" const unsigned char tessalo_builtin_font_end[];

namespace tessalo::sdl {

BuiltinFont builtinFont() {
  return {tessalo_builtin_font_begin,
          static_cast<std::size_t>(tessalo_builtin_font_end - tessalo_builtin_font_begin)};
}

}  // namespace tessalo::sdl
