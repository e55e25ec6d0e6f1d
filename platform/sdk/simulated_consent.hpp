// The desktop consent service: the status comes from the settings, answers arrive on a worker.
#pragma once

#include <atomic>
#include <memory>

#include "platform/sdk/consent_service.hpp"
#include "platform/sdk/sdk_worker.hpp"

namespace tessalo::sdk {

// The setting "consent_status" is "not_required" (the default), "required" or "obtained". There is no
// form to show on the desktop: a required consent counts as given once the form was asked for.
class SimulatedConsent final : public IConsentService {
 public:
  SimulatedConsent();

  void requestInfoUpdate(const ConsentRequest& request, ConsentCallback done) override;
  ConsentStatus status() const override { return status_; }
  void loadAndShowFormIfRequired(ConsentCallback done) override;
  void showPrivacyOptionsForm(ConsentCallback done) override;

  bool waitIdle() { return worker_->waitIdle(); }

 private:
  std::atomic<ConsentStatus> status_{ConsentStatus::Unknown};
  std::shared_ptr<SdkWorker> worker_;
};

}  // namespace tessalo::sdk
