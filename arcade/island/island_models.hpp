// The island's models, made in code: terrain, sea, palms, the outpost with its generator door, the
// coconut shy, the campfire, the pickups and the rescue boat.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::render {
struct Bitmap;
struct Material;
class MeshRenderer;
}  // namespace tessalo::render

namespace tessalo::arcade::island {

class TriggerZone;
class ThrowTrigger;
class CoconutWin;

// The pieces the scene wires together.
struct IslandWorld final {
  engine::GameObject* campfire = nullptr;
  TriggerZone* zone = nullptr;
  ThrowTrigger* throwZone = nullptr;
  CoconutWin* stall = nullptr;
  render::MeshRenderer* meter = nullptr;
  std::vector<std::shared_ptr<const render::Bitmap>> meterPictures;
};

// Everything that stands on the island, the pickups apart.
IslandWorld buildIslandWorld();
engine::GameObject* makePowerCell(core::Vector3 at);
engine::GameObject* makeMatches(core::Vector3 at);
engine::GameObject* makeCoconut();
// The rescue: a boat sailing in to the campfire's beach and a flare over it.
engine::GameObject* makeRescue();

}  // namespace tessalo::arcade::island
