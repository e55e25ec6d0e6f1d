// Pixel packing and blending for in-memory pictures.
#include "platform/render/bitmap.hpp"

namespace tessalo::render {

namespace {

std::uint32_t channel(float v) {
  // Adding 0.5 before the truncating cast rounds to the nearest step, so 0.5 gives 128. The clamp
  // keeps the result within 0 to 255, or packColor's shifted channels would spill into each other.
  return static_cast<std::uint32_t>(core::mathf::clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

std::uint32_t packColor(core::Color c) {
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

core::Color unpackColor(std::uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
}

void Bitmap::blend(int x, int y, core::Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const float sa = core::mathf::clamp01(c.a * coverage);
  if (sa <= 0.0f) return;
  std::uint32_t& px = at(x, y);
  const core::Color d = unpackColor(px);
  const float oa = sa + d.a * (1.0f - sa);
  if (oa <= 0.0f) {
    px = 0;
    return;
  }
  // Straight alpha needs the weighted sum divided by the resulting alpha: white at 0.5 over a
  // fully transparent pixel gives k = 0 and 0.5 / 0.5 = 1, so it stays white.
  const float k = d.a * (1.0f - sa);
  px = packColor({(c.r * sa + d.r * k) / oa, (c.g * sa + d.g * k) / oa, (c.b * sa + d.b * k) / oa, oa});
}

}  // namespace tessalo::render
