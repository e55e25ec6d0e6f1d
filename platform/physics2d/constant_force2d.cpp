// Applying the constant force before each step.
#include "platform/physics2d/constant_force2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics2d/box2d_convert.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::physics2d {

ConstantForce2D::ConstantForce2D() : world_(World::current()) {
  if (world_) world_->add(this);
}

ConstantForce2D::~ConstantForce2D() {
  if (world_) world_->remove(this);
}

void ConstantForce2D::apply() {
  if (!isActiveAndEnabled()) return;
  Rigidbody2D* rigidbody = getComponent<Rigidbody2D>();
  b2Body* body = rigidbody ? rigidbody->body() : nullptr;
  if (!body || !body->IsEnabled()) return;
  const b2Vec2 total = detail::toB2(force_) + b2Mul(body->GetTransform().q, detail::toB2(relativeForce_));
  // A zero force leaves a sleeping body asleep; a force that is not finite would poison the world.
  if (!total.IsValid() || !std::isfinite(torque_)) return;
  if (total.x != 0.0f || total.y != 0.0f) body->ApplyForceToCenter(total, true);
  if (torque_ != 0.0f) body->ApplyTorque(torque_, true);
}

}  // namespace tessalo::physics2d
