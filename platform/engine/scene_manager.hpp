// Scenes built by code: registered by name, loaded by name or build index, in the foreground or
// in the background with held activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/event.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"

namespace tessalo::engine {

struct Scene final {
  std::string name;
  int buildIndex = -1;  // registration order; -1 before any scene was loaded
  bool valid() const { return buildIndex >= 0; }
};

// A background load. progress climbs to 0.9 once the scene is ready and holds there while
// allowSceneActivation is false; once allowed, the scene is activated at the start of the next
// frame, progress reads 1 and isDone true, and `completed` is raised.
class SceneLoad final {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allow_; }
  void setAllowSceneActivation(bool allow) { allow_ = allow; }
  const std::string& sceneName() const { return name_; }
  core::Event<> completed;

 private:
  friend struct Engine::State;
  friend class SceneManager;
  std::string name_;
  float progress_ = 0.0f;
  bool allow_ = true;
  bool done_ = false;
  long long requestedFrame_ = 0;
};

class SceneManager final {
 public:
  // Adds the scene to the running engine's registry and returns its build index; -1 when the registry
  // refuses it (a name registered already keeps its first builder).
  static int registerScene(std::string name, SceneBuilder builder);
  static bool hasScene(std::string_view name);
  // The load happens at the start of the next frame: every object of the current scene is
  // destroyed (except those kept across scenes), then the builder runs. An unknown name logs an
  // error and changes nothing.
  static void loadScene(std::string_view name);
  static void loadScene(int buildIndex);
  // Null for an unknown name. Ready (0.9) at the start of the frame after the call.
  static std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  static Scene activeScene();
  static int sceneCountInBuildSettings();
};

}  // namespace tessalo::engine
