// A font built into the program, for text when the resource folder has none (the error screen of a
// missing resource folder must still be read).
#pragma once

#include <cstddef>

namespace tessalo::sdl {

// The bytes of DejaVuSans.ttf, linked in at build time; lives for the whole run.
struct BuiltinFont final {
  const unsigned char* bytes;
  std::size_t size;
};

BuiltinFont builtinFont();

}  // namespace tessalo::sdl
