// The grid's tile pool.
#include "puzzle/grid/quad_pool.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "puzzle/grid/image_quad.hpp"

namespace tessalo::puzzle {

// Keeps spare tiles hidden in a map keyed by instance id, filled up front and drawn on one at a
// time. GetObject takes the entry with the lowest id and falls back to making a tile, while
// SetObject puts one back through the same parking step the constructor uses.
QuadPool::QuadPool(std::string tileTemplate, engine::GameObject* parent)
    : template_(std::move(tileTemplate)), parent_(parent) {
  for (int k = 0; k < kInitialTiles; ++k) {
    engine::GameObject* tile = make();
    // A failed make ends the filling, so the pool can start with fewer than kInitialTiles.
    if (tile == nullptr) break;
    file(tile);
  }
}

engine::GameObject* QuadPool::make() { return engine::Templates::instantiate(template_, parent_.get()); }

void QuadPool::file(engine::GameObject* tile) {
  if (auto* quad = tile->getComponent<ImageQuad>()) {
    quad->SetMoveMode(ImageQuad::kPark);
    quad->IsGoldQuad = false;
  }
  filed_[tile->instanceId()] = tile;
  tile->setActive(false);
}

bool QuadPool::holds(const engine::GameObject* tile) const {
  return tile != nullptr && filed_.count(tile->instanceId()) != 0;
}

engine::GameObject* QuadPool::GetObject() {
  engine::GameObject* tile = nullptr;
  while (!filed_.empty() && tile == nullptr) {
    auto first = filed_.begin();
    tile = first->second.get();  // a tile destroyed meanwhile reads as null and is dropped
    // Erased whether or not the handle still resolves, so each pass shrinks the map and the loop
    // ends.
    filed_.erase(first);
  }
  if (tile == nullptr) tile = make();
  if (tile != nullptr) tile->setActive(true);
  return tile;
}

void QuadPool::SetObject(engine::GameObject* tile) {
  if (tile == nullptr || holds(tile)) return;
  file(tile);
}

}  // namespace tessalo::puzzle
