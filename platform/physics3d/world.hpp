// The 3D physics world on Bullet: gravity, the fixed-step simulation that moves bodies and their
// transforms, rays and sphere tests, pairs kept apart, and the contact reports to components.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ray.hpp"
#include "platform/engine/module.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/layers.hpp"

namespace tessalo::engine {
class Engine;
}

namespace tessalo::physics3d {

class Rigidbody;

namespace detail {
struct Simulation;
}

// Make the world right after the engine and let it go first: it steps in the engine's physics stage
// (every fixed step, after the fixedUpdate hooks; a time scale of 0 makes no steps, so nothing moves),
// and components made while no world exists stay out of the simulation. Main thread only.
class World final {
 public:
  static constexpr core::Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  explicit World(engine::Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();

  // Gravity is the program's: a game sets it for its own run and it stays through its scene loads.
  core::Vector3 gravity() const;
  void setGravity(core::Vector3 gravity);

  // One step of `seconds`: transforms moved by code are taken over, shapes follow their objects'
  // scale and place, Bullet steps once, transforms follow their bodies, then contacts are reported.
  void step(float seconds);

  // Queries see colliders and bodies where their objects stand now, moved by code since the last
  // step included.
  // The nearest collider on the ray within `maxDistance` whose object's layer is in `layerMask`.
  bool raycast(const core::Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = Layers::kDefaultQuery, bool hitTriggers = true) const;
  // Every such collider, nearest first.
  std::vector<RaycastHit> raycastAll(const core::Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                     std::uint32_t layerMask = Layers::kDefaultQuery, bool hitTriggers = true) const;
  // Colliders whose shape meets the sphere, in the order they were made.
  std::vector<Collider*> overlapSphere(core::Vector3 center, float radius,
                                       std::uint32_t layerMask = Layers::kAll, bool hitTriggers = true) const;
  bool checkSphere(core::Vector3 center, float radius, std::uint32_t layerMask = Layers::kAll,
                   bool hitTriggers = true) const;

  // The two colliders pass through each other (and stop touching, with an exit) until this is undone.
  // A collider on a body with several colliders keeps that whole body apart from the other.
  void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
  bool isIgnored(const Collider* a, const Collider* b) const;

  int bodyCount() const;
  int awakeBodyCount() const;
  // Touching pairs now, for tests and measures.
  std::size_t contactPairCount() const { return touching_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  struct Touch;

  void add(Collider* c);
  void remove(Collider* c);
  void add(Rigidbody* b);
  void remove(Rigidbody* b);
  // Places every collider and body where its object stands (queries see this frame's moves).
  void prepare();
  void sync();
  void syncBody(Rigidbody& body);
  core::Vector3 velocityBefore(const Collider& c) const;
  void syncCollider(Collider& collider);
  void rebuildBody(Rigidbody& body);
  void pushPoses();
  void collectContacts();
  void dispatch(std::vector<std::pair<bool, Touch>>& changes);
  void detach(Collider& c);
  void detach(Rigidbody& b);

  engine::Engine& engine_;
  core::EventToken hook_ = 0;
  std::unique_ptr<detail::Simulation> sim_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::set<std::pair<int, int>> ignored_;  // by instance ids, the lower first
  std::map<std::pair<int, int>, std::shared_ptr<Touch>> touching_;
};

// The module "physics3d": the engine's one World and the pointer events over colliders, made when
// the program starts and let go before the engine.
engine::Module physics3dModule();

}  // namespace tessalo::physics3d
