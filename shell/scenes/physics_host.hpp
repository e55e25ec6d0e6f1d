// Keeps the 2D physics world of the run: made with the first scene, gone before the engine.
#pragma once

#include <memory>

#include "platform/engine/component.hpp"

namespace tessalo::physics2d {
class World;
}

namespace tessalo::shell::scenes {

// The program runner makes no physics world, and the board's bubbles need one. This component,
// on an object kept across scenes, makes it when none exists and lets it go when the objects are
// destroyed, which the engine does before it ends itself.
class PhysicsHost final : public engine::Component {
 public:
  PhysicsHost();
  ~PhysicsHost() override;
  // Adds the host to the scene being built, unless a world already exists.
  static void Ensure();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  std::unique_ptr<physics2d::World> world_;
};

}  // namespace tessalo::shell::scenes
