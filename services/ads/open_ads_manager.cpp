// The app-open ad.
#include "services/ads/open_ads_manager.hpp"

#include <mutex>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "services/ads/ad_revenue_report.hpp"
#include "services/ads/main_thread_queue.hpp"

namespace tessalo::services {

namespace {

constexpr const char* kUnitSetting = "ads_first_app_open_unit";
constexpr const char* kUnitDefault = "local-app-open-unit";

// The ad is stored on the SDK's thread and read on the main thread.
struct OpenAdState {
  // Guards both pointers. Readers take a copy of the shared_ptr under the lock and use it after
  // the lock is released.
  std::mutex mutex;
  std::shared_ptr<sdk::IFullScreenAd> ad;
  std::shared_ptr<engine::SceneLoad> operation;
};

OpenAdState& state() {
  static OpenAdState s;
  return s;
}

engine::Handle<OpenAdsManager>& instanceHandle() {
  static engine::Handle<OpenAdsManager> handle;
  return handle;
}

void setAd(std::shared_ptr<sdk::IFullScreenAd> ad) {
  std::lock_guard lock(state().mutex);
  state().ad = std::move(ad);
}

// Runs on the main thread through MainThreadQueue. The operation is read when the routine runs,
// and a null one is skipped. The co_await is what makes this function a coroutine.
engine::Routine activateScene() {
  if (auto operation = OpenAdsManager::ao()) operation->setAllowSceneActivation(true);
  co_await engine::nextFrame();
}

}  // namespace

std::string OpenAdsManager::AD_UNIT_ID() {
  return app::Settings::global().getString(kUnitSetting, kUnitDefault);
}

std::shared_ptr<sdk::IFullScreenAd> OpenAdsManager::ad() {
  std::lock_guard lock(state().mutex);
  return state().ad;
}

std::shared_ptr<engine::SceneLoad> OpenAdsManager::ao() {
  std::lock_guard lock(state().mutex);
  return state().operation;
}

void OpenAdsManager::LoadAd() {
  // The queue component has to exist by the time the ad goes away, because the scene activation is
  // started as a routine on it.
  MainThreadQueue::Ensure();
  sdk::SdkServices::firstAdNetwork()->load(
      sdk::AdFormat::AppOpen, AD_UNIT_ID(),
      [](std::shared_ptr<sdk::IFullScreenAd> loaded, std::optional<sdk::AdError> error) {
        // A failed or empty load leaves the stored ad as it was. With nothing stored,
        // ShowAdIfAvailable returns false.
        if (error) {
          core::Log::info("<<OpenAds>>Failed to load the ad. (reason: " + error->message + ")");
          return;
        }
        if (!loaded) {
          core::Log::info("<<OpenAds>>openad null");
          return;
        }
        setAd(loaded);
        core::Log::info("<<OpenAds>>Ad loaded");
      });
}

bool OpenAdsManager::ShowAdIfAvailable(std::shared_ptr<engine::SceneLoad> operation) {
  // This copy keeps the ad alive through show(), even if a handler clears the stored pointer
  // meanwhile. On each false return below, the operation is not stored and no handler is attached,
  // so activating the scene is left to the caller.
  std::shared_ptr<sdk::IFullScreenAd> current = ad();
  if (!current) {
    core::Log::info("<<OpenAds>>Show ad not ready");
    return false;
  }
  if (isShowingAd) {
    core::Log::info("<<OpenAds>>ad is show");
    return false;
  }
  if (!current->canShowAd()) {
    core::Log::info("<<OpenAds>>CanShowAd false");
    return false;
  }
  {
    // Stored before show(), because the closed and failedToShow handlers lead to activateScene,
    // which reads it through ao().
    std::lock_guard lock(state().mutex);
    state().operation = std::move(operation);
  }
  current->closed += [] {
    core::Log::info("<<OpenAds>>Closed app open ad");
    setAd(nullptr);
    isShowingAd = false;
    // The event arrives on the SDK's thread, so the activation is posted instead of being done
    // here.
    MainThreadQueue::EnqueueRoutine(&activateScene);
  };
  current->failedToShow += [](const sdk::AdError& error) {
    core::Log::info("<<OpenAds>>Failed to present the ad (reason: " + error.message + ")");
    setAd(nullptr);
    MainThreadQueue::EnqueueRoutine(&activateScene);
  };
  current->opened += [] {
    core::Log::info("<<OpenAds>>Displayed app open ad");
    isShowingAd = true;
  };
  current->impression += [] { core::Log::info("<<OpenAds>>Recorded ad impression"); };
  current->paid += [](const sdk::AdValue& value) { AdRevenueReport::FirstNetwork("open", value); };
  core::Log::info("<<OpenAds>>Show ads");
  current->show();
  return true;
}

// Tells only that an ad is stored. ShowAdIfAvailable can still refuse it, when canShowAd() is
// false or an ad is already showing.
bool OpenAdsManager::IsAdAvailable() {
  return ad() != nullptr;
}

OpenAdsManager* OpenAdsManager::Instance() {
  engine::Handle<OpenAdsManager>& handle = instanceHandle();
  // An empty handle leads to a new object, so the first call after Reset or onDestroy makes
  // another one.
  if (!handle) handle = engine::GameObject::create("OpenAdsManager")->addComponent<OpenAdsManager>();
  return handle.get();
}

void OpenAdsManager::Reset() {
  {
    std::lock_guard lock(state().mutex);
    state().ad.reset();
    state().operation.reset();
  }
  isShowingAd = false;
  instanceHandle().reset();
}

void OpenAdsManager::onDestroy() {
  // Only the component the handle points to may clear it. The end of another instance leaves the
  // handle alone.
  if (instanceHandle().get() == this) instanceHandle().reset();
}

}  // namespace tessalo::services
