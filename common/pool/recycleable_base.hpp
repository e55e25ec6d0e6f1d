// The base of every component the object pool can hand out and take back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"

namespace tessalo::common {

// A poolable component. Copies are made from the template the component's object was built from
// (`templatePath`, set by the template's factory), since objects here are built by code, not cloned.
class RecycleableBase : public engine::Component {
 public:
  // The kind name that selects the pool's queue.
  virtual std::string RecycleName() const = 0;
  // The most objects of this kind the queue keeps.
  virtual std::int32_t LimitCount() const = 0;
  // The engine's identity of this component's object, looked up on first use and then kept.
  std::int32_t GameObjectInstanceID();

  // Taken from the pool: the base activates the object.
  virtual void InitGameObject();
  // Given back to the pool: the base deactivates the object.
  virtual void RecycleGameObject();
  // A new object like this one, from its template; null (logged) when it has none.
  template <class T>
  T* InstantiateGameObject() const;
  virtual void DestroyGameObject();

  // The template path copies are made from ("Prefabs/Pre_GoldCoin").
  std::string templatePath;

 private:
  std::optional<std::int32_t> instanceId_;
};

template <class T>
T* RecycleableBase::InstantiateGameObject() const {
  if (templatePath.empty() || !engine::Templates::has(templatePath)) {
    core::Log::warning("RecycleableBase", "no template to copy from: '" + templatePath + "'");
    return nullptr;
  }
  engine::GameObject* copy = engine::Templates::instantiate(templatePath);
  T* component = copy ? copy->getComponent<T>() : nullptr;
  if (copy && !component) {
    core::Log::warning("RecycleableBase",
                       "the copy of '" + templatePath + "' has no component of the kind asked");
    engine::GameObject::destroy(copy);
  }
  return component;
}

}  // namespace tessalo::common
