// A named picture for images and sprite renderers, with its nine-slice border.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/bitmap.hpp"

namespace tessalo::render {

// Edge widths in pixels that stay unstretched when an image is drawn sliced.
struct SpriteBorder final {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

struct Sprite final {
  std::string name;
  std::shared_ptr<const Bitmap> bitmap;
  SpriteBorder border;
  // Pixels per world unit for sprite renderers, and per canvas unit (reference pixel) for
  // images: a sprite's native size on a canvas is its pixel size.
  float pixelsPerUnit = 100.0f;
  // True for the magenta stand-in drawn where a name is unknown.
  bool placeholder = false;
  // Bumped when a name is painted again, so that backends refresh their cached textures.
  int version = 0;
  // Off for a picture always shown at its own size (the 3D pass's): no smaller copies are made.
  bool smallerCopies = true;

  core::Vector2 size() const {
    return bitmap ? core::Vector2{static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)}
                  : core::Vector2{};
  }
};

}  // namespace tessalo::render
