// Our own triangle rasterizer: clip-space triangles into a colour picture with a per-pixel depth
// buffer, the same pixels on every machine and backend.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/bitmap.hpp"

namespace tessalo::render {

struct ClipVertex final {
  std::array<float, 4> position{};  // clip space: x, y, z, w
  core::Color color;                // straight alpha
  core::Vector2 uv;
};

// Pixel centres sample at (x + 0.5, y + 0.5); a pixel belongs to a triangle by the top-left rule, so
// triangles that share an edge cover each pixel once. Depth runs from 0 (near) to 1 (far).
class Rasterizer final {
 public:
  void begin(int width, int height, core::Color background);
  // Clipped at the near plane; back faces (anticlockwise on the screen) dropped unless two-sided.
  // Opaque colours write depth; translucent ones blend over what is there and write none.
  void drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Bitmap* texture,
                    core::Vector2 uvOffset, core::Vector2 uvScale, bool twoSided);
  const Bitmap& picture() const { return picture_; }
  Bitmap takePicture() { return std::move(picture_); }
  float depthAt(int x, int y) const { return depth_[static_cast<std::size_t>(y * picture_.width + x)]; }
  long long pixelsDrawn() const { return drawn_; }

 private:
  void fill(const ClipVertex* v, const Bitmap* texture, core::Vector2 uvOffset, core::Vector2 uvScale, bool twoSided);

  Bitmap picture_;
  std::vector<float> depth_;
  long long drawn_ = 0;
};

}  // namespace tessalo::render
