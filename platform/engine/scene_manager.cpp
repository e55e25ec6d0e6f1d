// Scene registry and loads: carried out at the start of a frame, the old scene's objects first.
#include "platform/engine/scene_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/engine_state.hpp"

namespace tessalo::engine {
namespace {

// Turns scene names into registry indices and separates asking for a load from doing it. loadScene
// leaves an index in pendingLoad and loadSceneAsync queues a SceneLoad; carryOutSceneLoads later
// picks at most one of them and passes its index to loadSceneNow. That tears down the old roots,
// sets the active scene and runs the builder inside a creation batch.
Engine::State& st() {
  return Engine::current().state();
}

int indexOf(std::string_view name) {
  return st().registry.sceneIndex(name);
}

}  // namespace

int SceneManager::registerScene(std::string name, SceneBuilder builder) {
  Registry& registry = st().registry;
  if (!registry.addScene(std::move(name), std::move(builder))) return -1;
  // addScene appends, so the new scene's index is the last one.
  return registry.sceneCount() - 1;
}

bool SceneManager::hasScene(std::string_view name) {
  return indexOf(name) >= 0;
}

void SceneManager::loadScene(std::string_view name) {
  const int index = indexOf(name);
  if (index < 0) {
    core::Log::error("[Scene]no scene is registered as \"" + std::string(name) + "\"");
    return;
  }
  // There is one slot: a second request before the load is carried out replaces the first.
  st().pendingLoad = index;
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= st().registry.sceneCount()) {
    core::Log::error("[Scene]no scene has build index " + std::to_string(buildIndex));
    return;
  }
  st().pendingLoad = buildIndex;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  if (indexOf(name) < 0) {
    core::Log::error("[Scene]no scene is registered as \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  load->requestedFrame_ = st().frameCount;
  st().asyncLoads.push_back(load);
  return load;
}

Scene SceneManager::activeScene() {
  return st().active;
}

int SceneManager::sceneCountInBuildSettings() {
  return st().registry.sceneCount();
}

void Engine::State::loadSceneNow(int index) {
  // Every object of the old scene goes, with its hooks; objects kept across scenes stay.
  while (!sceneRoots.empty()) teardown(sceneRoots.back().get());
  compact();
  const std::string name = registry.sceneName(index);
  active = Scene{name, index};
  // A copy: a builder may register more scenes, which moves the registry's entries.
  SceneBuilder builder = registry.sceneBuilder(index);
  // Closes when this function returns, after the builder's objects are all made. A builder that
  // throws is logged, and the objects it had already made are still woken.
  CreationBatch batch;
  if (builder) {
    try {
      builder();
    } catch (const std::exception& e) {
      core::Log::error("[Scene]the builder of \"" + name + "\" threw: " + e.what());
    } catch (...) {
      core::Log::error("[Scene]the builder of \"" + name + "\" threw");
    }
  }
}

void Engine::State::carryOutSceneLoads() {
  std::shared_ptr<SceneLoad> activated;
  for (auto& load : asyncLoads) {
    // A load requested in frame 10 stays at 0 while frameCount is 10 and becomes ready when this
    // runs in frame 11.
    if (load->requestedFrame_ < frameCount && load->progress_ < 0.9f) load->progress_ = 0.9f;
  }
  // A direct loadScene goes first; background loads stay queued for a later call. Otherwise the
  // earliest requested load that is ready and allowed is taken, so one held back does not block
  // those behind it.
  if (pendingLoad < 0) {
    for (auto& load : asyncLoads) {
      if (load->progress_ >= 0.9f && load->allow_) {
        activated = load;
        break;
      }
    }
  }
  int index = pendingLoad;
  // Cleared before the builder runs, so a loadScene call made inside it is kept for the next time.
  pendingLoad = -1;
  if (activated) {
    index = registry.sceneIndex(activated->name_);
    std::erase(asyncLoads, activated);
  }
  if (index < 0) return;
  loadSceneNow(index);
  if (activated) {
    // Set before the event is raised, so listeners read progress 1 and isDone true. The load has
    // left the queue by then, and the local pointer keeps it alive.
    activated->progress_ = 1.0f;
    activated->done_ = true;
    activated->completed.raise();
  }
}

}  // namespace tessalo::engine
