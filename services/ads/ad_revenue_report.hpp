// The report of one paid ad impression: an attribution revenue record and the "ad_impression" event.
#pragma once

#include <string>

namespace tessalo::sdk {
struct AdValue;
}

namespace tessalo::services {

// Runs on the SDK's thread; both services are thread-safe.
class AdRevenueReport final {
 public:
  // The first network (and its app-open ad): source "admob_sdk", platform and source "AdmobMedia",
  // the paid currency, the value in micros divided by 1,000,000.
  static void FirstNetwork(const std::string& kind, const sdk::AdValue& value);
  // The second network: source "applovin_max_sdk", platform "MaxMedia", the serving network's name,
  // currency "USD".
  static void SecondNetwork(const std::string& kind, const sdk::AdValue& value);
};

}  // namespace tessalo::services
