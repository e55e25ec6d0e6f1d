// A scripted ad network for tests: it records what it is asked and answers only when the test says,
// on whatever thread the test answers from.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_network.hpp"

namespace tessalo::sdk {

class FakeFullScreenAd final : public IFullScreenAd {
 public:
  explicit FakeFullScreenAd(AdFormat format) : format_(format) {}

  AdFormat format() const override { return format_; }
  bool canShowAd() const override { return showable && !shown_ && !destroyed_; }
  // Records the show; the test raises the events that follow.
  void show() override {
    ++shows_;
    shown_ = true;
  }
  void destroy() override { destroyed_ = true; }

  int shows() const { return shows_; }
  bool destroyed() const { return destroyed_; }
  // False makes the network say it cannot be shown (expired).
  std::atomic<bool> showable{true};

 private:
  AdFormat format_;
  std::atomic<int> shows_{0};
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
};

class FakeBannerView final : public IBannerView {
 public:
  FakeBannerView(std::string unitId, BannerSize size, BannerPlacement placement)
      : unitId_(std::move(unitId)), size_(size), placement_(placement) {}

  void load() override { ++loads_; }
  void show() override {
    visible_ = true;
    ++shows_;
  }
  void hide() override {
    visible_ = false;
    ++hides_;
  }
  void setPlacement(BannerPlacement placement) override {
    placement_ = placement;
    ++moves_;
  }
  void destroy() override { destroyed_ = true; }
  bool visible() const override { return visible_; }

  const std::string& unitId() const { return unitId_; }
  BannerSize size() const { return size_; }
  BannerPlacement placement() const { return placement_; }
  int loads() const { return loads_; }
  int shows() const { return shows_; }
  int hides() const { return hides_; }
  int moves() const { return moves_; }
  bool destroyed() const { return destroyed_; }

 private:
  std::string unitId_;
  BannerSize size_;
  std::atomic<BannerPlacement> placement_;
  std::atomic<int> loads_{0}, shows_{0}, hides_{0}, moves_{0};
  std::atomic<bool> visible_{false}, destroyed_{false};
};

class FakeAdNetwork final : public IAdNetwork {
 public:
  struct Load {
    AdFormat format;
    std::string unitId;
    AdLoadCallback done;
  };

  void initialize(const std::string& sdkKey, std::function<void()> onReady) override;
  void load(AdFormat format, const std::string& unitId, AdLoadCallback done) override;
  std::shared_ptr<IBannerView> createBanner(const std::string& unitId, BannerSize size,
                                            BannerPlacement placement) override;

  bool initialized() const;
  std::string sdkKey() const;
  // Runs the start-up callback on the calling thread; false when initialize was not called.
  bool becomeReady();

  // Loads not answered yet, oldest first.
  std::vector<Load> pendingLoads() const;
  std::size_t pendingCount(AdFormat format) const;
  // Every load asked for, answered or not, by format and unit id.
  std::vector<std::pair<AdFormat, std::string>> loadLog() const;
  // Answers the oldest pending load of the format with a new ad, on the calling thread.
  std::shared_ptr<FakeFullScreenAd> fill(AdFormat format);
  // Answers it with an error; false when none was pending.
  bool fail(AdFormat format, const std::string& message = "no fill");
  std::vector<std::shared_ptr<FakeBannerView>> banners() const;

 private:
  std::optional<Load> take(AdFormat format);

  mutable std::mutex mutex_;
  bool initialized_ = false;
  std::string sdkKey_;
  std::function<void()> onReady_;
  std::vector<Load> pending_;
  std::vector<std::pair<AdFormat, std::string>> log_;
  std::vector<std::shared_ptr<FakeBannerView>> banners_;
};

}  // namespace tessalo::sdk
