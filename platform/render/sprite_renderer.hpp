// A sprite in the world (domino pieces, arcade actors): drawn through the main camera by order.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/render/draw_context.hpp"
#include "platform/render/sprite.hpp"

namespace tessalo::render {

// Drawn centred on the object, sprite pixels / pixelsPerUnit world units large (or `size` when
// set), in increasing (sortingLayer, sortingOrder), after the world and before screen canvases of
// a higher order.
class SpriteRenderer final : public engine::Component {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  const std::string& sprite() const { return spriteName_; }
  void setSprite(std::string name);
  std::shared_ptr<const Sprite> spriteData() const;

  core::Color color = core::Color::white();
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  // World size; zero means the sprite's own size.
  core::Vector2 size;
  core::Vector2 pivot{0.5f, 0.5f};

  // The drawn rectangle in local units.
  core::Rect localBounds() const;
  core::Rect worldBounds() const;
  void populate(DrawContext& context) const;

  static std::vector<SpriteRenderer*> all();

 protected:
  void onDestroy() override;

 private:
  std::string spriteName_;
  mutable std::shared_ptr<const Sprite> sprite_;
  mutable unsigned spriteGeneration_ = 0;
};

}  // namespace tessalo::render
