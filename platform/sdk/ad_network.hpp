// An ad network SDK: start-up, full-screen ads (interstitial, rewarded, app-open) and banner views.
//
// Every callback and event arrives on the network's own worker thread, never on the main thread,
// as with the SDKs on the phone. Handlers set flags, call the SDK, or post to the main-thread queue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/event.hpp"

namespace tessalo::sdk {

struct AdError final {
  int code = 0;
  std::string message;
};

// One paid impression.
struct AdValue final {
  long long valueMicros = 0;  // revenue in millionths of the currency unit
  std::string currencyCode;
  std::string networkName;  // the network that served it, as the SDK reports it
};

enum class AdFormat { Interstitial, Rewarded, AppOpen };

enum class BannerPlacement { Top, Bottom };

// Width 0 means the full screen width; adaptive lets the network choose the height.
struct BannerSize final {
  int width = 320;
  int height = 50;
  bool adaptive = false;
};

// A loaded full-screen ad. It shows once; a new one is loaded for the next show.
class IFullScreenAd {
 public:
  virtual ~IFullScreenAd() = default;

  virtual AdFormat format() const = 0;
  // False once it was shown, destroyed or has expired.
  virtual bool canShowAd() const = 0;
  // Opened, (impression, paid), for a rewarded ad rewardEarned when it was watched, then closed;
  // or failedToShow alone.
  virtual void show() = 0;
  virtual void destroy() = 0;

  core::SyncEvent<> opened;
  core::SyncEvent<> impression;
  core::SyncEvent<> clicked;
  core::SyncEvent<> rewardEarned;
  core::SyncEvent<> closed;
  core::SyncEvent<const AdError&> failedToShow;
  core::SyncEvent<const AdValue&> paid;
};

// A banner view. It refreshes itself: each refresh raises loaded or loadFailed again.
class IBannerView {
 public:
  virtual ~IBannerView() = default;

  virtual void load() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void setPlacement(BannerPlacement placement) = 0;
  virtual void destroy() = 0;
  virtual bool visible() const = 0;

  core::SyncEvent<> loaded;
  core::SyncEvent<const AdError&> loadFailed;
  core::SyncEvent<> clicked;
  core::SyncEvent<const AdValue&> paid;
};

// The loaded ad, or none and the error.
using AdLoadCallback = std::function<void(std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error)>;

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  // `onReady` runs once the network has started. `sdkKey` may be empty for networks without one.
  virtual void initialize(const std::string& sdkKey, std::function<void()> onReady) = 0;
  // Main thread or any thread; the answer comes on the worker.
  virtual void load(AdFormat format, const std::string& unitId, AdLoadCallback done) = 0;
  // The view is hidden until show(); it loads when asked to.
  virtual std::shared_ptr<IBannerView> createBanner(const std::string& unitId, BannerSize size,
                                                    BannerPlacement placement) = 0;
};

}  // namespace tessalo::sdk
