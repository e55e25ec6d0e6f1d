// Object templates: a resource path such as "Prefabs/Pre_CoinSpawner" names a factory in code that
// builds the object tree with its components; or an existing object (often one kept inactive as a
// template) is copied with the current values of its components' fields.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/core/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"

namespace tessalo::engine {

class GameObject;

// While a copy is made: the copy of each object and component of the original's tree. A reference to
// something outside the tree stays as it was.
class CopyMap final {
 public:
  GameObject* operator()(GameObject* original) const;
  Component* operator()(Component* original) const;
  template <class T>
  Handle<T> remap(const Handle<T>& original) const {
    T* found = original.get();
    if (found == nullptr) return original;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return Handle<T>(static_cast<T*>((*this)(static_cast<GameObject*>(found))));
    } else {
      return Handle<T>(static_cast<T*>((*this)(static_cast<Component*>(found))));
    }
  }
  template <class T>
  T remap(const T& value) const {
    return value;
  }

  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

// The running engine's registry seen from game code.
class Templates final {
 public:
  // False (logged) when the registry refuses it: a path registered already keeps its first factory.
  static bool add(std::string path, TemplateFactory factory);
  static bool has(std::string_view path);
  // Runs the factory inside one creation batch (every awake of the copy before any onEnable) and
  // names the root "<name>(Clone)" as copies are named. An unknown path logs and returns null.
  static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);

  // A copy of `original` and its children, named "<name>(Clone)", at the world `position` under
  // `parent`: names, tags, layers, active flags (the copy's root is active even when the original is
  // kept inactive as a template), local poses, and every component that has a copy rule, with the
  // values its fields have now; references into the original's tree point into the copy's. All of
  // the copy's awake hooks run after every field is set. A component without a rule is left out
  // (logged); a transform subtype (a UI rectangle) cannot be copied: null, logged.
  static GameObject* instantiate(const GameObject& original, core::Vector3 position, GameObject* parent = nullptr);

  // The copy rule of component type T by its members: copies assign each member (handles remapped).
  template <class T, class... Members>
  static void copies(Members T::*... members) {
    copies<T>([=](const T& from, T& to, const CopyMap& map) { ((to.*members = map.remap(from.*members)), ...); });
  }
  // The copy rule of T by a function, for types whose values sit behind setters.
  template <class T>
  static void copies(std::function<void(const T& from, T& to, const CopyMap& map)> copy) {
    addCopyRule(typeid(T), {[](GameObject& to) -> Component* { return to.addComponent<T>(); },
                            [copy](const Component& from, Component& to, const CopyMap& map) {
                              copy(static_cast<const T&>(from), static_cast<T&>(to), map);
                            }});
  }
  static bool canCopy(const std::type_info& type);

 private:
  struct CopyRule final {
    std::function<Component*(GameObject& to)> make;
    std::function<void(const Component& from, Component& to, const CopyMap& map)> copy;
  };
  static void addCopyRule(std::type_index type, CopyRule rule);
};

// While one lives, components added anywhere wait for it to end: then every awake of the batch runs,
// then every onEnable. Nested batches join the outermost one.
class CreationBatch final {
 public:
  CreationBatch();
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};

}  // namespace tessalo::engine
