// A scripted ad network for tests.
#include "platform/sdk/fake_ad_network.hpp"

#include <algorithm>

namespace tessalo::sdk {

// Queues each load request until a test answers it with `fill` or `fail`, and keeps the start-up
// callback until `becomeReady`. One mutex guards all the state, but callbacks run after it is
// released, so a handler may call straight back into the network, for instance to load the next
// ad.
void FakeAdNetwork::initialize(const std::string& sdkKey, std::function<void()> onReady) {
  std::lock_guard lock(mutex_);
  initialized_ = true;
  sdkKey_ = sdkKey;
  onReady_ = std::move(onReady);
}

// Recorded twice: answering removes the request from `pending_` only. After two loads and one
// fill, one is pending and the log still has two.
void FakeAdNetwork::load(AdFormat format, const std::string& unitId, AdLoadCallback done) {
  std::lock_guard lock(mutex_);
  pending_.push_back({format, unitId, std::move(done)});
  log_.emplace_back(format, unitId);
}

std::shared_ptr<IBannerView> FakeAdNetwork::createBanner(const std::string& unitId, BannerSize size,
                                                         BannerPlacement placement) {
  auto banner = std::make_shared<FakeBannerView>(unitId, size, placement);
  std::lock_guard lock(mutex_);
  // The list shares ownership, so a test can inspect a banner its user has dropped.
  banners_.push_back(banner);
  return banner;
}

bool FakeAdNetwork::initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string FakeAdNetwork::sdkKey() const {
  std::lock_guard lock(mutex_);
  return sdkKey_;
}

bool FakeAdNetwork::becomeReady() {
  std::function<void()> ready;
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) return false;
    // Copied, not moved, so each further call runs the callback again.
    ready = onReady_;
  }
  if (ready) ready();
  return true;
}

std::vector<FakeAdNetwork::Load> FakeAdNetwork::pendingLoads() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

std::size_t FakeAdNetwork::pendingCount(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(pending_.begin(), pending_.end(), [&](const Load& l) { return l.format == format; }));
}

std::vector<std::pair<AdFormat, std::string>> FakeAdNetwork::loadLog() const {
  std::lock_guard lock(mutex_);
  return log_;
}

// Removes the oldest request of the format under the lock and hands it to the caller, so no
// request is answered twice.
std::optional<FakeAdNetwork::Load> FakeAdNetwork::take(AdFormat format) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Load& l) { return l.format == format; });
  if (it == pending_.end()) return std::nullopt;
  Load load = std::move(*it);
  // `erase` keeps the order of the rest, which the oldest-first search relies on.
  pending_.erase(it);
  return load;
}

std::shared_ptr<FakeFullScreenAd> FakeAdNetwork::fill(AdFormat format) {
  auto load = take(format);
  if (!load) return nullptr;
  auto ad = std::make_shared<FakeFullScreenAd>(format);
  // The request has already left the queue, so a load made inside this callback waits as a new
  // one.
  if (load->done) load->done(ad, std::nullopt);
  return ad;
}

bool FakeAdNetwork::fail(AdFormat format, const std::string& message) {
  auto load = take(format);
  if (!load) return false;
  if (load->done) load->done(nullptr, AdError{3, message});
  return true;
}

std::vector<std::shared_ptr<FakeBannerView>> FakeAdNetwork::banners() const {
  std::lock_guard lock(mutex_);
  return banners_;
}

}  // namespace tessalo::sdk
