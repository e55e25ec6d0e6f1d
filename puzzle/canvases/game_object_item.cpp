// The hint sparkle's play and self-removal.
#include "puzzle/canvases/game_object_item.hpp"

#include "platform/engine/game_object.hpp"
#include "puzzle/canvases/image_item.hpp"

namespace tessalo::puzzle {

// Plays one hint sparkle: awake finds the child picture, Play scales the object and starts the
// clip, and a timed call destroys the whole object after kLife.
void GameObjectItem::awake() {
  if (!imageItem) imageItem = getComponentInChildren<ImageItem>(true);
}

void GameObjectItem::Play(float scale) {
  transform()->setLocalScale(core::Vector3::one() * scale);
  if (imageItem) imageItem->Play();
  invoke("DestroyItem", kLife, &GameObjectItem::DestroyItem);
}

void GameObjectItem::DestroyItem() {
  engine::GameObject::destroy(gameObject());
}

}  // namespace tessalo::puzzle
