// The 2D physics world on Box2D: gravity, the fixed-step simulation that moves bodies and their
// transforms, point and circle tests, and the contact reports to components.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/object.hpp"

class b2World;
class b2Contact;

namespace tessalo::engine {
class Engine;
}

namespace tessalo::physics2d {

class Collider2D;
class ConstantForce2D;
class Rigidbody2D;

// One world unit is one Box2D metre: the scene's units go into the simulation unchanged, and
// sizes given in an object's own units (reference pixels on a canvas) reach it through the
// object's world scale. Angles are degrees outside, radians only inside.
//
// Make the world right after the engine and let it go first: it steps in the engine's physics
// stage (every fixed step, after the fixedUpdate hooks), and components made while no world
// exists stay out of the simulation. Main thread only.
class World final {
 public:
  static constexpr core::Vector2 kDefaultGravity{0.0f, -9.81f};

  explicit World(engine::Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine, or null.
  static World* current();

  // Gravity belongs to the scene: a scene that was loaded after the last setGravity starts
  // again from kDefaultGravity.
  core::Vector2 gravity() const;
  void setGravity(core::Vector2 gravity);

  // One simulation step of `seconds`: constant forces, transforms moved by code are taken over,
  // colliders follow their object's scale and place, Box2D steps, transforms follow their
  // bodies, then contacts are reported. The physics stage calls it with the fixed step.
  void step(float seconds);

  // The collider whose shape holds the world point (edges have no inside); when several do,
  // the one created last. Triggers count.
  Collider2D* overlapPoint(core::Vector2 point) const;
  std::vector<Collider2D*> overlapPointAll(core::Vector2 point) const;
  // Colliders whose shape meets the circle.
  std::vector<Collider2D*> overlapCircleAll(core::Vector2 center, float radius) const;
  Collider2D* overlapCircle(core::Vector2 center, float radius) const;

  int bodyCount() const;
  int awakeBodyCount() const;

  // The simulation itself, read-only: for measuring this layer against a bare copy of its world.
  const b2World& simulation() const { return *world_; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class ConstantForce2D;
  friend class DistanceJoint2D;
  class Listener;
  struct Pair;

  b2World& box2d() { return *world_; }
  void add(Rigidbody2D* body);
  void remove(Rigidbody2D* body);
  void add(Collider2D* collider);
  void remove(Collider2D* collider);
  void add(ConstantForce2D* force);
  void remove(ConstantForce2D* force);
  void beginContact(b2Contact* contact);
  void endContact(b2Contact* contact);
  void preSolve(b2Contact* contact);
  // True when a one-way platform lets the new contact pass; it then stays disabled while it lasts.
  bool judgeOneWay(b2Contact* contact, Collider2D* a, Collider2D* b);
  void dispatchContacts();
  void resetGravityOnNewScene();

  engine::Engine& engine_;
  core::EventToken hook_ = 0;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<ConstantForce2D*> forces_;
  std::map<std::uint64_t, std::shared_ptr<Pair>> pairs_;  // touching pairs, by their colliders' ids
  struct Change {
    bool began;
    std::shared_ptr<Pair> pair;
  };
  std::set<b2Contact*> passing_;  // contacts a one-way platform lets through, until they end
  std::vector<Change> changes_;  // pairs that began or stopped touching since the last report
  long long steps_ = 0;
  int gravityScene_ = -1;  // the scene whose gravity is set
};

// The module "physics2d": the engine's one World, made when the program starts and let go before the
// engine, after the last frame.
engine::Module physics2dModule();

}  // namespace tessalo::physics2d
