// The stand-ins that drop everything.
#include "platform/sdk/silent_services.hpp"

namespace tessalo::sdk {

namespace {

// Answers every request at once on the caller's thread, so code waiting for a callback still moves
// on: consent steps report no error, an ad load reports an error and no ad.
class SilentBanner final : public IBannerView {
 public:
  void load() override {}
  void show() override {}
  void hide() override {}
  void setPlacement(BannerPlacement) override {}
  void destroy() override {}
  bool visible() const override { return false; }
};

}  // namespace

void SilentConsent::requestInfoUpdate(const ConsentRequest&, ConsentCallback done) {
  if (done) done(std::nullopt);
}

void SilentConsent::loadAndShowFormIfRequired(ConsentCallback done) {
  if (done) done(std::nullopt);
}

void SilentConsent::showPrivacyOptionsForm(ConsentCallback done) {
  if (done) done(std::nullopt);
}

void SilentAdNetwork::load(AdFormat, const std::string&, AdLoadCallback done) {
  if (done) done(nullptr, AdError{3, "no fill"});
}

// Gives back a real object, not null, so the caller can use the banner without a check; it just
// never becomes visible.
std::shared_ptr<IBannerView> SilentAdNetwork::createBanner(const std::string&, BannerSize, BannerPlacement) {
  return std::make_shared<SilentBanner>();
}

}  // namespace tessalo::sdk
