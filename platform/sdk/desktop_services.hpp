// Puts the desktop stand-ins in place of the SDKs: log files for analytics, attribution and
// notifications, simulated ad networks and consent.
#pragma once

#include <memory>

#include "platform/engine/module.hpp"

namespace tessalo::engine {
class MainQueue;
}

namespace tessalo::sdk {

inline constexpr const char* kAnalyticsLogFile = "analytics.log";
inline constexpr const char* kNotificationsLogFile = "notifications.log";

// Once, after the engine exists (its main-thread queue draws the ad placeholders). The ad networks
// read their fill rate, latency and placeholder time from the settings "ads_first_sim_*" and
// "ads_second_sim_*" (see SimulatedAdSettings).
void installDesktopServices(std::shared_ptr<engine::MainQueue> mainQueue);

// The module "sdk": the desktop stand-ins on the engine's main-thread queue from the start, and every
// service back to its silent stand-in at the end.
engine::Module desktopServicesModule();

}  // namespace tessalo::sdk
