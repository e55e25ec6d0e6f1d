// The app-open ad: loaded once at start, shown when the loading screen ends; the game scene is
// activated when it goes away.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/component.hpp"

namespace tessalo::engine {
class SceneLoad;
}
namespace tessalo::sdk {
class IFullScreenAd;
}

namespace tessalo::services {

// All the game uses is static. The load result and the ad's events arrive on the SDK's thread; the
// scene activation is posted to MainThreadQueue.
class OpenAdsManager final : public engine::Component {
 public:
  // The first network's app-open ad unit id: the setting "ads.first.app_open_unit_id".
  static std::string AD_UNIT_ID();
  // The loaded ad, or null. Any thread.
  static std::shared_ptr<sdk::IFullScreenAd> ad();
  static inline std::atomic<bool> isShowingAd{false};
  // The scene load to activate when the ad goes away.
  static std::shared_ptr<engine::SceneLoad> ao();

  // Once per start, from the loading screen: no retry, no expiry check. Makes the MainThreadQueue
  // object if the scene has none yet.
  static void LoadAd();
  // True when the ad is being shown; the scene is then activated when it closes or fails to show.
  static bool ShowAdIfAvailable(std::shared_ptr<engine::SceneLoad> operation);
  static bool IsAdAvailable();
  // Makes a bare component object on first use.
  static OpenAdsManager* Instance();

  // Tests: forget the ad, the operation and the component.
  static void Reset();

 protected:
  void start() override {}
  void update() override {}
  void onDestroy() override;
};

}  // namespace tessalo::services
