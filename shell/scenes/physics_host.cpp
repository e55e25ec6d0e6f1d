// Keeps the 2D physics world of the run.
#include "shell/scenes/physics_host.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::shell::scenes {

// Defined here, where World is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
PhysicsHost::PhysicsHost() = default;
PhysicsHost::~PhysicsHost() = default;

void PhysicsHost::Ensure() {
  if (physics2d::World::current() != nullptr) return;
  engine::GameObject* object = engine::GameObject::create("PhysicsWorld");
  object->addComponent<PhysicsHost>();
  engine::GameObject::dontDestroyOnLoad(object);
}

void PhysicsHost::awake() {
  // When a world already exists, world_ stays empty, so onDestroy releases only a world this host
  // made.
  if (physics2d::World::current() == nullptr) world_ = std::make_unique<physics2d::World>(engine::Engine::current());
}

void PhysicsHost::onDestroy() { world_.reset(); }

}  // namespace tessalo::shell::scenes
