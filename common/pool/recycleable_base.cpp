// The pool's operations on a poolable component.
#include "common/pool/recycleable_base.hpp"

namespace tessalo::common {

// Acts on the whole object that carries the component, not on the component alone. An override of
// InitGameObject or RecycleGameObject that skips the base leaves the active state unswitched.
std::int32_t RecycleableBase::GameObjectInstanceID() {
  if (!instanceId_) instanceId_ = gameObject()->instanceId();
  return *instanceId_;
}

void RecycleableBase::InitGameObject() {
  gameObject()->setActive(true);
}

void RecycleableBase::RecycleGameObject() {
  gameObject()->setActive(false);
}

void RecycleableBase::DestroyGameObject() {
  engine::GameObject::destroy(gameObject());
}

}  // namespace tessalo::common
