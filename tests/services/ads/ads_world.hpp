// A world for the ad tests: an engine on a hand clock, a fresh data folder, the main-thread queue,
// recording SDK services, and every process-wide ad state back at its start.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/app/settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "services/ads/control_ads.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/ads/open_ads_manager.hpp"
#include "services/ads/orlavent_client_admob_adaptor.hpp"
#include "services/config/game_config.hpp"
#include "shell/main/control_main.hpp"
#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::services::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// Runs `work` on a thread of its own and waits for it, as an SDK callback would arrive.
template <class F>
void onWorkerThread(F&& work) {
  std::thread worker(std::forward<F>(work));
  worker.join();
}

class AdsWorld {
 public:
  AdsWorld() {
    savedData_ = storage::PrivateFolder::current().root();
    storage::PrivateFolder::setCurrent(folder_.path());
    storage::PreferenceStore::current().reopen(folder_.path() / storage::PreferenceStore::kFileName);
    savedAfterLevel_ = GameConfig::after_level;
    GameConfig::after_level = 0;  // ads apply from the first level
    shell::ControlMain::isMoveBottom = false;
    resetAdState();
    sdk::SdkServices::setAnalytics(analytics);
    sdk::SdkServices::setRevenueAnalytics(revenue);
    sdk::SdkServices::setAttribution(attribution);
    mainThread = std::this_thread::get_id();
    MainThreadQueue::Ensure();
  }
  ~AdsWorld() {
    resetAdState();
    sdk::SdkServices::reset();
    GameConfig::after_level = savedAfterLevel_;
    shell::ControlMain::isMoveBottom = false;
    storage::PrivateFolder::setCurrent(savedData_);
    storage::PreferenceStore::current().reopen(savedData_ / storage::PreferenceStore::kFileName);
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  void frames(int count) { engine.runFrames(count, kFrame); }
  // Frames until `seconds` of game time have passed.
  void seconds(double s) { engine.runFor(s, kFrame); }

  engine::Engine engine;
  std::shared_ptr<sdk::RecordingAnalytics> analytics = std::make_shared<sdk::RecordingAnalytics>();
  std::shared_ptr<sdk::RecordingAnalytics> revenue = std::make_shared<sdk::RecordingAnalytics>();
  std::shared_ptr<sdk::RecordingAttribution> attribution = std::make_shared<sdk::RecordingAttribution>();
  std::thread::id mainThread;

 private:
  static void resetAdState() {
    ControlAds::ResetStatics();
    OrlaventClientAdmobAdaptor::ResetStatics();
    OpenAdsManager::Reset();
    MainThreadQueue::Reset();
  }

  storage::testing::TempFolder folder_;
  std::filesystem::path savedData_;
  int savedAfterLevel_ = 0;
};

}  // namespace tessalo::services::testing
