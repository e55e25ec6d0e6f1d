// Scene registry and loads: carried out at the start of a frame, the old scene's objects first.
#include "platform/engine/scene_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/engine_state.hpp"

namespace tessalo::engine {
namespace {

Engine::State& st() {
  return Engine::current().state();
}

int indexOf(std::string_view name) {
  const auto& scenes = st().scenes;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int SceneManager::registerScene(std::string name, SceneBuilder builder) {
  auto& scenes = st().scenes;
  const int existing = indexOf(name);
  if (existing >= 0) {
    scenes[static_cast<std::size_t>(existing)].builder = std::move(builder);
    return existing;
  }
  scenes.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(scenes.size()) - 1;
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
  st().pendingLoad = index;
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(st().scenes.size())) {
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
  return static_cast<int>(st().scenes.size());
}

void Engine::State::loadSceneNow(int index) {
  // Every object of the old scene goes, with its hooks; objects kept across scenes stay.
  while (!sceneRoots.empty()) teardown(sceneRoots.back().get());
  compact();
  const SceneEntry& entry = scenes[static_cast<std::size_t>(index)];
  active = Scene{entry.name, index};
  SceneBuilder builder = entry.builder;
  CreationBatch batch;
  if (builder) {
    try {
      builder();
    } catch (const std::exception& e) {
      core::Log::error("[Scene]the builder of \"" + entry.name + "\" threw: " + e.what());
    } catch (...) {
      core::Log::error("[Scene]the builder of \"" + entry.name + "\" threw");
    }
  }
}

void Engine::State::carryOutSceneLoads() {
  std::shared_ptr<SceneLoad> activated;
  for (auto& load : asyncLoads) {
    if (load->requestedFrame_ < frameCount && load->progress_ < 0.9f) load->progress_ = 0.9f;
  }
  if (pendingLoad < 0) {
    for (auto& load : asyncLoads) {
      if (load->progress_ >= 0.9f && load->allow_) {
        activated = load;
        break;
      }
    }
  }
  int index = pendingLoad;
  pendingLoad = -1;
  if (activated) {
    index = -1;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].name == activated->name_) index = static_cast<int>(i);
    }
    std::erase(asyncLoads, activated);
  }
  if (index < 0) return;
  loadSceneNow(index);
  if (activated) {
    activated->progress_ = 1.0f;
    activated->done_ = true;
    activated->completed.raise();
  }
}

}  // namespace tessalo::engine
