// The desktop consent service: the status comes from the settings, answers arrive on a worker, and a
// required consent shows a plain dialog the player accepts or declines.
#pragma once

#include <memory>

#include "platform/sdk/consent_service.hpp"
#include "platform/sdk/sdk_worker.hpp"

namespace tessalo::engine {
class MainQueue;
}

namespace tessalo::sdk {

// The setting "consent_status" is "not_required" (the default), "required", "obtained" or "error" (the
// update fails). With a main-thread queue, a required consent shows the dialog "ConsentForm" and
// counts as obtained once the player chose; without one it counts as obtained at once.
class SimulatedConsent final : public IConsentService {
 public:
  enum class Choice { None, Accepted, Declined };

  explicit SimulatedConsent(std::shared_ptr<engine::MainQueue> mainQueue = nullptr);
  ~SimulatedConsent() override;

  void requestInfoUpdate(const ConsentRequest& request, ConsentCallback done) override;
  ConsentStatus status() const override;
  void loadAndShowFormIfRequired(ConsentCallback done) override;
  void showPrivacyOptionsForm(ConsentCallback done) override;

  // What the player chose on the dialog.
  Choice choice() const;
  bool waitIdle();

  struct Core;

 private:
  // Shared with the dialog, which may outlive the service.
  std::shared_ptr<Core> core_;
};

}  // namespace tessalo::sdk
