// Object templates: a resource path such as "Prefabs/Pre_CoinSpawner" names a factory in code that
// builds the object tree with its components.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/registry.hpp"

namespace tessalo::engine {

class GameObject;

// The running engine's registry seen from game code.
class Templates final {
 public:
  // False (logged) when the registry refuses it: a path registered already keeps its first factory.
  static bool add(std::string path, TemplateFactory factory);
  static bool has(std::string_view path);
  // Runs the factory inside one creation batch (every awake of the copy before any onEnable) and
  // names the root "<name>(Clone)" as copies are named. An unknown path logs and returns null.
  static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);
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
