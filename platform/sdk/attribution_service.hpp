// Attribution: milestone events by identifier, and ad revenue records.
#pragma once

#include <string>

namespace tessalo::sdk {

struct AdRevenueRecord final {
  std::string source;  // the ad SDK that earned it, e.g. "admob_sdk"
  double revenue = 0.0;
  std::string currency;

  friend bool operator==(const AdRevenueRecord&, const AdRevenueRecord&) = default;
};

// Thread-safe: revenue records are tracked on the ad SDKs' threads.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;

  virtual void trackEvent(const std::string& token) = 0;
  // Tracked at once, not batched.
  virtual void trackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace tessalo::sdk
