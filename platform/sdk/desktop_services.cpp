// The desktop stand-ins of the SDKs.
#include "platform/sdk/desktop_services.hpp"

#include "platform/engine/engine.hpp"
#include "platform/sdk/sdk_log_file.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/sdk/sdk_worker.hpp"
#include "platform/sdk/simulated_ad_network.hpp"
#include "platform/sdk/simulated_consent.hpp"

namespace tessalo::sdk {

void installDesktopServices(std::shared_ptr<engine::MainQueue> mainQueue) {
  auto analyticsLog = std::make_shared<SdkLogFile>(kAnalyticsLogFile);
  auto notificationsLog = std::make_shared<SdkLogFile>(kNotificationsLogFile);
  SdkServices::setAnalytics(std::make_shared<FileAnalytics>(analyticsLog, "analytics"));
  SdkServices::setRevenueAnalytics(std::make_shared<FileAnalytics>(analyticsLog, "revenue"));
  SdkServices::setAttribution(std::make_shared<FileAttribution>(analyticsLog));
  SdkServices::setNotifications(std::make_shared<FileNotifications>(notificationsLog));
  SdkServices::setConsent(std::make_shared<SimulatedConsent>(mainQueue));
  SdkServices::setFirstAdNetwork(std::make_shared<SimulatedAdNetwork>(
      SimulatedAdSettings::fromSettings("ads_first_sim", "FirstNetwork"), mainQueue));
  SdkServices::setSecondAdNetwork(std::make_shared<SimulatedAdNetwork>(
      SimulatedAdSettings::fromSettings("ads_second_sim", "SecondNetwork"), mainQueue));
}

engine::Module desktopServicesModule() {
  return {"sdk", [](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            installDesktopServices(context.engine.mainQueue());
            // The module ends after the quit hooks and before the engine goes. The SDK threads deliver
            // into the game's statics, the services and the engine's queue: they are stopped and joined
            // first, while all of it still exists, so no callback can reach what the teardown destroys.
            return std::shared_ptr<void>(nullptr, [](void*) {
              SdkWorker::stopAll();
              SdkServices::reset();
            });
          }};
}

}  // namespace tessalo::sdk
