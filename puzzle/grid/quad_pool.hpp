// The spare tiles of the letter grid, parked out of sight until a tile is wanted.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle {

class QuadPool final {
 public:
  static constexpr int kInitialTiles = 120;

  // Makes the 120 tiles from the template under `parent`, each parked, filed and hidden.
  QuadPool(std::string tileTemplate, engine::GameObject* parent);

  // A filed tile (a new one when none is left), shown. Null only when the template is unknown.
  engine::GameObject* GetObject();
  // Parks the tile, clears its coin flag and files and hides it; a tile filed already stays as it is.
  void SetObject(engine::GameObject* tile);

  std::size_t size() const { return filed_.size(); }
  bool holds(const engine::GameObject* tile) const;

 private:
  engine::GameObject* make();
  void file(engine::GameObject* tile);

  std::string template_;
  engine::Handle<engine::GameObject> parent_;
  std::map<int, engine::Handle<engine::GameObject>> filed_;
};

}  // namespace tessalo::puzzle
