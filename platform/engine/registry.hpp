// A program's scenes and object templates, by name: what its scene loads and template copies look up.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessalo::engine {

class GameObject;

// Builds a scene's objects with GameObject::create; runs inside one creation batch, so every awake
// of the scene runs after the builder returns and before any onEnable.
using SceneBuilder = std::function<void()>;

// Builds a template's root object under the given parent (which may be null) and returns it.
using TemplateFactory = std::function<GameObject*(GameObject* parent)>;

// Each engine has one, filled by the program it runs (or by a test), so two programs' scenes never
// meet: both may call a scene "Game". A name is given once: a second registration under a name
// already there is a mistake in the program, refused with an error in the log, and the first entry
// stays. Scenes keep their registration order, which is their build index; the first one registered
// is the one a program opens first. Main thread only.
class Registry final {
 public:
  // False (logged) for an empty name, a name already registered or an empty builder.
  bool addScene(std::string name, SceneBuilder builder);
  bool addTemplate(std::string path, TemplateFactory factory);

  // -1 for a name not registered.
  int sceneIndex(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  // Both for an index from 0 to sceneCount() - 1.
  const std::string& sceneName(int index) const;
  const SceneBuilder& sceneBuilder(int index) const;
  // The scene a program opens first: the one named by openFirst, else the one registered first;
  // nullopt while there is none.
  std::optional<std::string> firstScene() const;
  // Opens `name` first instead (build indices stay as registered). False for a name not registered.
  bool openFirst(std::string_view name);

  bool hasTemplate(std::string_view path) const;
  // Null for a path not registered.
  const TemplateFactory* findTemplate(std::string_view path) const;

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> scenes_;
  std::optional<std::string> openFirst_;
  std::map<std::string, TemplateFactory, std::less<>> templates_;
};

}  // namespace tessalo::engine
