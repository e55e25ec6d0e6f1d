// Scene objects: name, tag, active flag, ordered children, a transform and components.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/component_cast.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {

class Transform;

// Objects live in the current engine's scene (or among the objects kept across scene changes) and
// are owned by it: hold raw pointers within a frame, Handle<GameObject> across frames. Destroy is
// deferred to the end of the frame, so pointers taken in a frame stay valid to its end.
class GameObject final : public Object {
 public:
  // A new object with a plain Transform, or with a Transform subtype (such as a UI rectangle):
  // GameObject::create<ui::RectTransform>("Panel", canvas). A null parent makes a root object of
  // the scene being built or the active one. The object starts active.
  template <class TransformType = Transform>
  static GameObject* create(std::string name, GameObject* parent = nullptr);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivating disables the components of the object and its children (onDisable) and stops
  // their routines; activating enables them again (awake first for those that never woke).
  void setActive(bool active);

  Transform* transform() const { return transform_; }

  // Hierarchy. Children keep their order; the sibling index is the position among the parent's
  // children (or among the scene's roots).
  GameObject* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const;
  // A snapshot: safe to loop over while children are added, moved or destroyed.
  std::vector<GameObject*> children() const;
  // A direct child by name, or a path of names "A/B/C" below this object; inactive ones included.
  GameObject* findChild(std::string_view pathOrName) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const GameObject* ancestor) const;
  GameObject* root();

  // Components. addComponent runs awake and onEnable at once, unless a creation batch is open (then
  // they run when it closes) or the object is inactive (then they run when it becomes active).
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Deferred to the end of the frame like destroy; the transform cannot be removed.
  void removeComponent(Component* component);

  // Calls the method of that name on every component of this object that registered it
  // (Component::addMessageHandler), enabled or not, in component order; an inactive object gets
  // nothing. Returns how many components received it.
  int sendMessage(std::string_view methodName, const std::any& argument = {});

  // Scene lookups over every live object, kept-across-scenes ones included. Name lookups accept a
  // path "A/B"; find, findWithTag and findGameObjectsWithTag see active objects only.
  static GameObject* find(std::string_view nameOrPath);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* findObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> findObjectsOfType(bool includeInactive = false);

  // End-of-frame destroy of the object, its children and components; with a delay in game seconds,
  // the earliest of several requests wins. Destroying null or an object already going does nothing.
  static void destroy(GameObject* object, float delay = 0.0f);
  static void destroy(Component* component);
  // Keeps a root object (or the root of the given one) across scene loads.
  static void dontDestroyOnLoad(GameObject* object);
  bool keptAcrossScenes() const;
  // Every root object: the scene's, then those kept across scenes, each in sibling order.
  static std::vector<GameObject*> roots();

 private:
  friend class Engine;
  friend struct Engine::State;
  friend class Transform;
  friend class Component;

  GameObject(std::string name, GameObject* parent, std::unique_ptr<Transform> (*makeTransform)());
  static GameObject* createWith(std::string name, GameObject* parent,
                                std::unique_ptr<Transform> (*makeTransform)());
  Component* adopt(std::unique_ptr<Component> component);
  static void setConstructing(GameObject* owner);
  static GameObject* constructing();
  void collectComponents(std::vector<Component*>& out, bool includeInactive) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  double destroyAt_ = -1.0;  // game time of a delayed destroy; negative when none
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <class TransformType>
GameObject* GameObject::create(std::string name, GameObject* parent) {
  static_assert(std::is_base_of_v<Transform, TransformType>, "an object's transform derives from Transform");
  return createWith(
      std::move(name), parent,
      +[]() -> std::unique_ptr<Transform> { return std::unique_ptr<Transform>(new TransformType()); });
}

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  GameObject* previous = constructing();
  setConstructing(this);
  std::unique_ptr<T> made(new T(std::forward<Args>(args)...));
  setConstructing(previous);
  return static_cast<T*>(adopt(std::move(made)));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (auto* t = detail::ComponentCast<T>::of(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = detail::ComponentCast<T>::of(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> all;
  collectComponents(all, includeInactive);
  std::vector<T*> out;
  for (Component* c : all) {
    if (auto* t = detail::ComponentCast<T>::of(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class C>
void Component::invoke(std::string methodName, float delay, void (C::*method)()) {
  C* self = dynamic_cast<C*>(this);
  if (!self) return;
  invoke(std::move(methodName), delay, [self, method] { (self->*method)(); });
}

template <class C>
void Component::invokeRepeating(std::string methodName, float delay, float rate, void (C::*method)()) {
  C* self = dynamic_cast<C*>(this);
  if (!self) return;
  invokeRepeating(std::move(methodName), delay, rate, [self, method] { (self->*method)(); });
}

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return gameObject_->getComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
  return gameObject_->getComponents<T>();
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
  return gameObject_->getComponentsInChildren<T>(includeInactive);
}

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
  for (GameObject* root : roots()) {
    if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : roots()) {
    for (T* t : root->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

}  // namespace tessalo::engine

// create<>() names Transform as its default: callers get it complete without a second include.
#include "platform/engine/transform.hpp"
