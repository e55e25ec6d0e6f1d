// The desktop ad network: loads fill at a set rate after a set latency, ads show as full-screen or
// banner placeholders drawn with the UI module, and every callback arrives on a worker thread.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/sdk_worker.hpp"

namespace tessalo::engine {
class MainQueue;
}

namespace tessalo::sdk {

struct SimulatedAdSettings final {
  std::string networkName = "Simulated";
  double fillRate = 1.0;               // share of loads that fill, 0 to 1
  double latencySeconds = 1.0;         // start-up and load answers come this long after the call
  double adSeconds = 3.0;              // a full-screen placeholder closes itself after this long
  double bannerRefreshSeconds = 30.0;  // a loaded banner loads again this often; 0 never
  long long valueMicros = 2000;        // paid per impression
  std::string currency = "USD";

  // "<prefix>_fill_rate", "<prefix>_latency", "<prefix>_ad_seconds", "<prefix>_banner_refresh" and
  // "<prefix>_value_micros" of the settings store, these values where not set.
  static SimulatedAdSettings fromSettings(const std::string& prefix, std::string networkName);
};

// Placeholders are made and removed on the main thread through `mainQueue`; the full-screen one
// counts its time in unscaled frame time and has a close button (closing a rewarded one early earns
// nothing).
struct SimulatedNetworkCore;

class SimulatedAdNetwork final : public IAdNetwork {
 public:
  SimulatedAdNetwork(SimulatedAdSettings settings, std::shared_ptr<engine::MainQueue> mainQueue,
                     std::uint32_t seed = std::random_device{}());

  void initialize(const std::string& sdkKey, std::function<void()> onReady) override;
  void load(AdFormat format, const std::string& unitId, AdLoadCallback done) override;
  std::shared_ptr<IBannerView> createBanner(const std::string& unitId, BannerSize size,
                                            BannerPlacement placement) override;

  ~SimulatedAdNetwork() override;

  const SimulatedAdSettings& settings() const;
  // The height of a banner placeholder in screen pixels: its height in density-independent pixels at
  // the screen's density, the same rule the native ad library's suggestion to the layout follows.
  static int bannerHeightScreenPixels(const BannerSize& size);
  // Blocks until the worker has nothing left to deliver now; for tests.
  bool waitIdle();

 private:
  // Shared with the ads and banners it made, which may outlive it on the worker thread.
  std::shared_ptr<SimulatedNetworkCore> core_;
};

}  // namespace tessalo::sdk
