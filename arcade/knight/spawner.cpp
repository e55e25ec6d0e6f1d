// Spawning skeletons up to the cap.
#include "arcade/knight/spawner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/quaternion.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::arcade::knight {

using core::Vector3;
using engine::GameObject;

// All draws of the spawner come from this one generator, made on first use. With a fixed seed,
// adding or reordering a draw changes every later one.
core::Random& knightRandom() {
  static core::Random random;
  return random;
}

// The result is cut down to a whole number: density 0.5 on 100 x 100 with radius 1 gives 5000 / 20
// = 250. A cap of 0 stops update from spawning at all.
int RandomSkeleton::capFor(float density, float w, float d, float radius) {
  if (radius <= 0.0f) return 0;
  return static_cast<int>(std::trunc(density * w * d / (radius * 20.0f)));
}

namespace {

// The world box of a renderer's mesh: its eight corners carried into the world.
void rendererBounds(const render::MeshRenderer& r, Vector3& lo, Vector3& hi) {
  // The box starts inside out, so the first corner replaces both ends.
  const float inf = std::numeric_limits<float>::infinity();
  lo = {inf, inf, inf};
  hi = {-inf, -inf, -inf};
  const Vector3 a = r.mesh->boundsMin();
  const Vector3 b = r.mesh->boundsMax();
  for (int i = 0; i < 8; ++i) {
    // The bits of `i` pick the ends: 5 takes b.x, a.y, b.z. All eight are needed, since under a
    // rotation any corner may be the outermost.
    const Vector3 corner{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
    const Vector3 p = r.transform()->transformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

}  // namespace

// Without a plan or mesh the bounds keep the values they already had, and the cap follows from
// those.
void RandomSkeleton::start() {
  const render::MeshRenderer* r = plan != nullptr ? plan->getComponentInChildren<render::MeshRenderer>() : nullptr;
  if (r != nullptr && r->mesh != nullptr) rendererBounds(*r, boundsMin, boundsMax);
  const float w = boundsMax.x - boundsMin.x;
  const float d = boundsMax.z - boundsMin.z;
  // A density outside 0 to 1, or 0 itself, asks for a random one.
  if (density <= 0.0f || density > 1.0f) density = knightRandom().value();
  maxSkeleton = capFor(density, w, d, radius);
}

// Makes one attempt per frame and at most one skeleton; a refused point is simply dropped until
// the next frame. The tag is counted afresh each time, so a skeleton that goes makes room for
// another.
void RandomSkeleton::update() {
  arraySkeleton = GameObject::findGameObjectsWithTag("Skeleton");
  if (static_cast<int>(arraySkeleton.size()) >= maxSkeleton) return;
  core::Random& random = knightRandom();
  // Both draws come before the checks, so a refused point still uses up two numbers; the yaw is
  // drawn only for an accepted one.
  const float x = random.range(boundsMin.x, boundsMax.x);
  const float z = random.range(boundsMin.z, boundsMax.z);
  const Vector3 point{x, 0.0f, z};
  physics3d::World* world = physics3d::World::current();
  // One overlap is tolerated and two refuse the point; without a physics world this test is
  // skipped.
  if (world != nullptr && world->overlapSphere(point, radius).size() > 1) return;
  // With no player nothing spawns, and a point at exactly the limit distance is still too near.
  if (player == nullptr || Vector3::distance(point, player->transform()->position()) <= distanceFromPlayer) return;
  const float yaw = random.range(0.0f, 360.0f);
  GameObject* o = engine::Templates::instantiate(modelSkeleton);
  if (o == nullptr) return;
  // The template's own tilt: its rotation's x and z parts, read as degrees (none for an upright one).
  const core::Quaternion t = o->transform()->rotation();
  o->transform()->setPosition(point);
  o->transform()->setRotation(core::Quaternion::euler({t.x, yaw, t.z}));
}

}  // namespace tessalo::arcade::knight
