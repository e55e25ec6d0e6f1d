// The worker runs the jobs one after another; the main thread reads only the count done.
#include "arcade/loose_scripts/background_load.hpp"

#include <algorithm>
#include <map>

#include "platform/engine/scene_manager.hpp"

namespace tessalo::arcade::loose_scripts {

namespace {
std::map<std::string, std::function<std::vector<BackgroundLoad::Job>()>>& preparations() {
  static std::map<std::string, std::function<std::vector<BackgroundLoad::Job>()>> p;
  return p;
}
}  // namespace

// A second call for the same scene replaces the first. The function is only stored here; start()
// calls it, once for each load.
void BackgroundLoad::setPreparation(const std::string& scene, std::function<std::vector<Job>()> jobs) {
  preparations()[scene] = std::move(jobs);
}

std::shared_ptr<BackgroundLoad> BackgroundLoad::start(const std::string& scene) {
  std::shared_ptr<engine::SceneLoad> engineLoad = engine::SceneManager::loadSceneAsync(scene);
  if (!engineLoad) return nullptr;
  auto load = std::make_shared<BackgroundLoad>();
  load->scene_ = std::move(engineLoad);
  // The job list is made on the calling thread and is complete before the worker starts, so the
  // worker can walk it without a lock.
  if (const auto it = preparations().find(scene); it != preparations().end()) load->jobs_ = it->second();
  if (load->jobs_.empty()) {
    load->released_ = true;
    return load;
  }
  // Activation is held back before the worker starts; isDone() lifts the hold.
  load->scene_->setAllowSceneActivation(false);
  BackgroundLoad* self = load.get();
  load->worker_ = std::thread([self] {
    for (const Job& job : self->jobs_) {
      job();
      self->done_.fetch_add(1, std::memory_order_release);
    }
  });
  return load;
}

BackgroundLoad::~BackgroundLoad() {
  // The worker uses jobs_ and done_ through a plain pointer, so it must finish before the members
  // go. Dropping the last reference early therefore waits for the remaining jobs.
  if (worker_.joinable()) worker_.join();
}

float BackgroundLoad::progress() const {
  const float engineProgress = scene_->progress();
  if (jobs_.empty() || engineProgress >= 1.0f) return engineProgress;
  // With 3 of 4 jobs done the share is 0.9 x 3 / 4 = 0.675, and the smaller of this and the
  // engine's progress is shown.
  const float share = 0.9f * static_cast<float>(done_.load(std::memory_order_acquire)) / static_cast<float>(jobs_.size());
  return std::min(engineProgress, share);
}

bool BackgroundLoad::isDone() {
  // The caller has to keep polling this: it is what joins the worker and releases the scene, and
  // released_ makes that happen once.
  if (!released_ && done_.load(std::memory_order_acquire) == static_cast<int>(jobs_.size())) {
    worker_.join();
    released_ = true;
    scene_->setAllowSceneActivation(true);
  }
  return scene_->isDone();
}

}  // namespace tessalo::arcade::loose_scripts
