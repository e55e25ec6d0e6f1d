// An image: a named sprite drawn in its rectangle, tinted, plain, nine-sliced or partly filled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower-left,
  // 1 upper-left, 2 upper-right, 3 lower-right; Radial180 0 bottom, 1 left, 2 top, 3 right;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  Image();
  ~Image() override;

  // The sprite by name (see render::SpriteLibrary); empty draws a plain rectangle in the colour.
  const std::string& sprite() const { return spriteName_; }
  void setSprite(std::string name);
  std::shared_ptr<const render::Sprite> spriteData() const;

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool fillCenter = true;
  // Filled images cut their picture; a sliced image with a horizontal or vertical fill method is
  // drawn whole over the filled part of its rectangle instead (its borders shrink alike when that part
  // is narrower than them).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  // The rectangle takes the sprite's size in pixels.
  void setNativeSize();

  // One triangle corner in the rectangle's local space (canvas units) with its texture point.
  struct MeshVertex {
    core::Vector2 position;
    core::Vector2 uv;
  };
  // The triangles this image draws, three vertices each.
  std::vector<MeshVertex> mesh() const;

  void populate(DrawContext& context) override;

 private:
  std::string spriteName_;
  mutable std::shared_ptr<const render::Sprite> sprite_;
  mutable unsigned spriteGeneration_ = 0;
  float fillAmount_ = 1.0f;
};

// Adds an image of the sprite, tinted, to the object; it takes taps only when asked to, since most
// pictures of a screen are decoration over something that does.
Image* addImage(engine::GameObject* object, const std::string& sprite, core::Color color = core::Color::white(),
                bool raycast = false);

}  // namespace tessalo::ui
