// A picture in memory: 32-bit pixels, straight (not premultiplied) alpha, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::render {

// Pixels are packed as 0xAARRGGBB, which is SDL's ARGB8888 on a little-endian machine.
struct Bitmap final {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }

  // Source-over blend of a straight-alpha colour with the given coverage (0 to 1).
  void blend(int x, int y, core::Color c, float coverage);
};

std::uint32_t packColor(core::Color c);
core::Color unpackColor(std::uint32_t argb);

}  // namespace tessalo::render
