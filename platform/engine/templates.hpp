// Object templates: a resource path such as "Prefabs/Pre_CoinSpawner" names a factory in code that
// builds the object tree with its components.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessalo::engine {

class GameObject;

// Builds the template's root object under the given parent (which may be null) and returns it.
using TemplateFactory = std::function<GameObject*(GameObject* parent)>;

class Templates final {
 public:
  static void add(std::string path, TemplateFactory factory);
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
