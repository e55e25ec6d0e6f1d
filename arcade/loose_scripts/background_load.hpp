// A scene's load in the background: the engine's load of the scene, held before it activates until
// the work the scene needs first (painting its pictures) is done on a worker thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tessalo::engine {
class SceneLoad;
}

namespace tessalo::arcade::loose_scripts {

class BackgroundLoad final {
 public:
  using Job = std::function<void()>;
  // The jobs a scene's load runs, in order, on the worker; a scene with none loads as the engine does.
  static void setPreparation(const std::string& scene, std::function<std::vector<Job>()> jobs);
  // Null (logged by the engine) for a scene the game does not have.
  static std::shared_ptr<BackgroundLoad> start(const std::string& scene);

  BackgroundLoad() = default;
  ~BackgroundLoad();
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // 0 to 0.9 while loading (the engine's ready scene and the share of jobs done, whichever is
  // behind), 1 once the scene is active.
  float progress() const;
  // Once the jobs are done this lets the scene activate (at the start of the next frame); true
  // once it has.
  bool isDone();

 private:
  std::shared_ptr<engine::SceneLoad> scene_;
  std::vector<Job> jobs_;
  std::thread worker_;
  std::atomic<int> done_{0};
  bool released_ = false;
};

}  // namespace tessalo::arcade::loose_scripts
