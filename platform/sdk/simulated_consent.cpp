// The desktop consent service.
#include "platform/sdk/simulated_consent.hpp"

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"

namespace tessalo::sdk {

namespace {

ConsentStatus configuredStatus() {
  const std::string text = app::Settings::global().getString("consent_status", "not_required");
  if (text == "required") return ConsentStatus::Required;
  if (text == "obtained") return ConsentStatus::Obtained;
  if (text != "not_required")
    core::Log::warning("[Sdk]unknown consent_status \"" + text + "\": consent taken as not required");
  return ConsentStatus::NotRequired;
}

}  // namespace

SimulatedConsent::SimulatedConsent() : worker_(std::make_shared<SdkWorker>()) {}

void SimulatedConsent::requestInfoUpdate(const ConsentRequest&, ConsentCallback done) {
  worker_->post(0.0, [this, done = std::move(done)] {
    status_ = configuredStatus();
    if (done) done(std::nullopt);
  });
}

void SimulatedConsent::loadAndShowFormIfRequired(ConsentCallback done) {
  worker_->post(0.0, [this, done = std::move(done)] {
    if (status_ == ConsentStatus::Required) status_ = ConsentStatus::Obtained;
    if (done) done(std::nullopt);
  });
}

void SimulatedConsent::showPrivacyOptionsForm(ConsentCallback done) {
  worker_->post(0.0, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

}  // namespace tessalo::sdk
