// The scene and template registry, and its refusals.
#include "platform/engine/registry.hpp"

#include "platform/core/log.hpp"

namespace tessalo::engine {

namespace {
// Keeps scenes in a vector, where position is the build index, and templates in a map ordered by
// path. Both add methods check for empty and duplicate input before moving anything in, so a
// refused call leaves the registry as it was. Name checks for scenes go through sceneIndex, and
// openFirst_ overrides only which scene firstScene reports.
constexpr const char* kTag = "Registry";
}  // namespace

bool Registry::addScene(std::string name, SceneBuilder builder) {
  if (name.empty() || !builder) {
    core::Log::error(kTag, "a scene needs a name and a builder: \"" + name + "\" not registered");
    return false;
  }
  if (sceneIndex(name) >= 0) {
    core::Log::error(kTag, "the scene \"" + name + "\" is registered already: the second one is refused");
    return false;
  }
  // Appending keeps earlier indices unchanged: with two scenes registered, the next one gets index
  // 2.
  scenes_.push_back({std::move(name), std::move(builder)});
  return true;
}

bool Registry::addTemplate(std::string path, TemplateFactory factory) {
  if (path.empty() || !factory) {
    core::Log::error(kTag, "a template needs a path and a factory: \"" + path + "\" not registered");
    return false;
  }
  if (hasTemplate(path)) {
    core::Log::error(kTag, "the template \"" + path + "\" is registered already: the second one is refused");
    return false;
  }
  templates_.emplace(std::move(path), std::move(factory));
  return true;
}

int Registry::sceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// at() throws std::out_of_range for a bad index; a -1 from sceneIndex becomes a huge size_t and
// throws too.
const std::string& Registry::sceneName(int index) const {
  return scenes_.at(static_cast<std::size_t>(index)).name;
}

const SceneBuilder& Registry::sceneBuilder(int index) const {
  return scenes_.at(static_cast<std::size_t>(index)).builder;
}

bool Registry::openFirst(std::string_view name) {
  if (sceneIndex(name) < 0) return false;
  openFirst_ = std::string(name);
  return true;
}

std::optional<std::string> Registry::firstScene() const {
  if (openFirst_) return openFirst_;
  if (scenes_.empty()) return std::nullopt;
  return scenes_.front().name;
}

bool Registry::hasTemplate(std::string_view path) const {
  return templates_.find(path) != templates_.end();
}

// The pointer leads into a map node, so adding other templates does not move it.
const TemplateFactory* Registry::findTemplate(std::string_view path) const {
  const auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace tessalo::engine
