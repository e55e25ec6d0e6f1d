// The privacy consent SDK: consent information, the consent form and the privacy options form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessalo::sdk {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentRequest final {
  bool tagForUnderAgeOfConsent = false;
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceHashedIds;
};

// An error message, or none on success.
using ConsentCallback = std::function<void(std::optional<std::string> error)>;

// Callbacks arrive on the SDK's own thread.
class IConsentService {
 public:
  virtual ~IConsentService() = default;

  virtual void requestInfoUpdate(const ConsentRequest& request, ConsentCallback done) = 0;
  virtual ConsentStatus status() const = 0;
  // Shows the form only when the status asks for one; `done` runs in every case.
  virtual void loadAndShowFormIfRequired(ConsentCallback done) = 0;
  virtual void showPrivacyOptionsForm(ConsentCallback done) = 0;
};

}  // namespace tessalo::sdk
