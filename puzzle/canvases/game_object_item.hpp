// GameObjectItem: one hint sparkle over a hinted slot or bubble; it removes itself after 5 s.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::puzzle {

class ImageItem;

class GameObjectItem final : public engine::Component {
 public:
  static constexpr float kLife = 5.0f;  // game seconds

  engine::Handle<ImageItem> imageItem;

  // Uniform scale `scale`, the sparkle plays, and "DestroyItem" is called after kLife.
  void Play(float scale);
  void DestroyItem();

 protected:
  void awake() override;
};

}  // namespace tessalo::puzzle
