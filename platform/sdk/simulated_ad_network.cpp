// The desktop ad network and its placeholders.
#include "platform/sdk/simulated_ad_network.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/main_queue.hpp"
#include "platform/engine/time.hpp"
#include "platform/sdk/screen_density.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::sdk {

// Simulates an ad network whose loads draw against a fill rate on the calling thread and are
// answered by the worker after the latency. A full-screen ad's show() sends its placeholder to the
// main queue and its events to the worker; the placeholder counts down there and reports the close
// back through the ad. Banners work the other way round: their placeholder polls the banner's
// flags each frame. This core holds the settings, queue, worker and random generator for the
// network, ads and banners alike; the network's constructor fills it in before anything is posted.
struct SimulatedNetworkCore {
  SimulatedAdSettings settings;
  std::shared_ptr<engine::MainQueue> mainQueue;
  std::shared_ptr<SdkWorker> worker;
  std::mutex randomMutex;
  std::mt19937 random;

  // Draws against the fill rate. Any thread.
  bool drawFill() {
    // The generator is not thread-safe, and draws come both from load() on the caller's thread and
    // from banner answers on the worker.
    std::lock_guard lock(randomMutex);
    // The draw lies in [0, 1) and the comparison is strict, so a rate of 1.0 fills every time and
    // 0.0 never does; at 0.3 a draw of 0.29 fills and 0.3 does not.
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < settings.fillRate;
  }
};

namespace {

// Must stay above kBannerOrder so that a full-screen ad covers a banner.
constexpr int kFullScreenOrder = 30000;
constexpr int kBannerOrder = 29000;

// The overlay survives scene changes, so nothing but its placeholder component removes it: each
// one must destroy the root itself when done.
engine::GameObject* makeOverlay(const std::string& name, int order) {
  engine::GameObject* object = engine::GameObject::create<ui::RectTransform>(name);
  engine::GameObject::dontDestroyOnLoad(object);
  auto* canvas = object->addComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  canvas->setSortingOrder(order);
  return object;
}

ui::Text* addLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                   core::Vector2 position, core::Vector2 boxSize) {
  engine::GameObject* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  rect->setSizeDelta(boxSize);
  rect->setAnchoredPosition(position);
  auto* label = object->addComponent<ui::Text>();
  label->setText(text);
  label->fontSize = size;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->setColor(core::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // A label must not catch taps, or the one on the Close button would keep them from the button
  // beneath.
  label->raycastTarget = false;
  return label;
}

const char* formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial ad";
    case AdFormat::Rewarded:
      return "Rewarded video";
    case AdFormat::AppOpen:
      return "App-open ad";
  }
  return "Ad";
}

class SimulatedFullScreenAd;

// The full-screen placeholder: a dark card with the ad's kind, a countdown and a close button.
class FullScreenPlaceholder final : public engine::Component {
 public:
  // The shared pointer keeps the ad alive while it is on screen, so its closing events still
  // arrive if the game has dropped its own reference.
  FullScreenPlaceholder(std::shared_ptr<SimulatedFullScreenAd> ad, double seconds)
      : ad_(std::move(ad)), remaining_(seconds) {}
  // `watched` is true when the countdown ran out and false when the player closed the ad early.
  void finish(bool watched);
  ui::Text* countdown = nullptr;

 protected:
  void update() override;

 private:
  std::shared_ptr<SimulatedFullScreenAd> ad_;
  double remaining_;
  // Set by the first finish, so a tap on Close and the end of the countdown cannot both report the
  // ad closed.
  bool finished_ = false;
};

// An ad that can be shown once. It must be owned by a shared_ptr, since show() and finished() call
// shared_from_this() to stay alive until their posted tasks have run. Listeners hear of everything
// from the worker, even when the cause was a tap on the main thread.
class SimulatedFullScreenAd final : public IFullScreenAd,
                                    public std::enable_shared_from_this<SimulatedFullScreenAd> {
 public:
  SimulatedFullScreenAd(AdFormat format, std::shared_ptr<SimulatedNetworkCore> network)
      : format_(format), network_(std::move(network)) {}

  AdFormat format() const override { return format_; }
  bool canShowAd() const override { return !shown_ && !destroyed_; }
  void show() override {
    // The exchange settles a race: if two threads both pass canShowAd(), just one gets false back
    // and shows the ad, while the other reports the failure.
    if (!canShowAd() || shown_.exchange(true)) {
      auto self = shared_from_this();
      network_->worker->post(0.0, [self] {
        self->failedToShow.raise(AdError{1, "the ad was already shown"});
      });
      return;
    }
    auto self = shared_from_this();
    network_->mainQueue->post([self] { self->makePlaceholder(); });
    const AdValue value{network_->settings.valueMicros, network_->settings.currency,
                        network_->settings.networkName};
    // One task raises all three, which fixes their order. It does not wait for the main queue, so
    // they may arrive before the placeholder is drawn.
    network_->worker->post(0.0, [self, value] {
      self->opened.raise();
      self->impression.raise();
      self->paid.raise(value);
    });
  }
  // Bars a later show(); a placeholder already on screen runs to its end and still raises closed.
  void destroy() override { destroyed_ = true; }

  // Main thread, from the placeholder.
  void finished(bool watched) {
    auto self = shared_from_this();
    network_->worker->post(0.0, [self, watched] {
      // The reward comes before closed, so a listener that settles up on closing already knows
      // whether it was earned.
      if (watched && self->format_ == AdFormat::Rewarded) self->rewardEarned.raise();
      self->closed.raise();
    });
  }

 private:
  void makePlaceholder() {
    engine::GameObject* root = makeOverlay("SimulatedAd", kFullScreenOrder);
    engine::GameObject* shade = engine::GameObject::create<ui::RectTransform>("Shade", root);
    auto* shadeRect = ui::RectTransform::of(shade);
    // Anchors at opposite corners with a zero size delta stretch the shade over the whole overlay
    // at any screen size.
    shadeRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    shadeRect->setSizeDelta({0.0f, 0.0f});
    auto* image = shade->addComponent<ui::Image>();
    image->setSprite("white");
    image->setColor(core::Color(0.08f, 0.08f, 0.12f, 0.96f));
    addLabel(root, "Kind", formatName(format_), 72, {0.0f, 200.0f}, {1000.0f, 160.0f});
    addLabel(root, "Network", network_->settings.networkName + " (simulated)", 44, {0.0f, 80.0f},
             {1000.0f, 100.0f});
    auto* placeholder =
        root->addComponent<FullScreenPlaceholder>(shared_from_this(), network_->settings.adSeconds);
    placeholder->countdown = addLabel(root, "Countdown", "", 48, {0.0f, -60.0f}, {1000.0f, 100.0f});

    engine::GameObject* close = engine::GameObject::create<ui::RectTransform>("Close", root);
    auto* closeRect = ui::RectTransform::of(close);
    closeRect->setSizeDelta({360.0f, 140.0f});
    closeRect->setAnchoredPosition({0.0f, -400.0f});
    close->addComponent<ui::Image>()->setSprite("white");
    auto* button = close->addComponent<ui::Button>();
    addLabel(close, "Text", "Close", 52, {0.0f, 0.0f}, {360.0f, 140.0f})
        ->setColor(core::Color(0.1f, 0.1f, 0.1f, 1.0f));
    // The click handler keeps a handle rather than a raw pointer, so a click after the placeholder
    // is gone does nothing.
    engine::Handle<FullScreenPlaceholder> handle(placeholder);
    button->onClick += [handle] {
      if (handle) handle->finish(false);
    };
  }

  AdFormat format_;
  std::shared_ptr<SimulatedNetworkCore> network_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
};

void FullScreenPlaceholder::update() {
  if (finished_) return;
  // Unscaled time keeps the countdown running when the game has set its time scale to zero for the
  // ad.
  remaining_ -= engine::Time::unscaledDeltaTime();
  // Adding 0.999 before cutting to an integer rounds up: 2.3 seconds left gives 3.299 and shows 3,
  // and 0.4 shows 1. The clamp keeps a last long frame from showing a negative number.
  if (countdown)
    countdown->setText("Closes in " + std::to_string(static_cast<int>(std::max(0.0, remaining_) + 0.999)));
  if (remaining_ <= 0.0) finish(true);
}

void FullScreenPlaceholder::finish(bool watched) {
  if (finished_) return;
  finished_ = true;
  ad_->finished(watched);
  engine::GameObject::destroy(gameObject());
}

class SimulatedBanner;

// Mirrors the banner's wished visibility and placement every frame.
class BannerPlaceholder final : public engine::Component {
 public:
  // Weak, unlike the full-screen placeholder's pointer: a banner the game has dropped must be able
  // to expire, which is the sign for lateUpdate() to remove the overlay.
  explicit BannerPlaceholder(std::weak_ptr<SimulatedBanner> banner) : banner_(std::move(banner)) {}
  engine::GameObject* strip = nullptr;

 protected:
  void lateUpdate() override;

 private:
  std::weak_ptr<SimulatedBanner> banner_;
};

// The caller's thread sets flags, the worker answers loads and the main thread reads the result,
// so the shared state is atomic. Like the full-screen ad it must be owned by a shared_ptr, here
// for weak_from_this().
class SimulatedBanner final : public IBannerView, public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(std::shared_ptr<SimulatedNetworkCore> network, BannerSize size, BannerPlacement placement)
      : network_(std::move(network)), size_(size), placement_(placement) {}

  void load() override {
    if (destroyed_) return;
    ensurePlaceholder();
    std::weak_ptr<SimulatedBanner> weak = weak_from_this();
    // A weak pointer lets a banner dropped during the latency go away; its answer is then skipped.
    network_->worker->post(network_->settings.latencySeconds, [weak] {
      if (auto self = weak.lock()) self->answerLoad();
    });
  }
  void show() override { visible_ = true; }
  void hide() override { visible_ = false; }
  void setPlacement(BannerPlacement placement) override { placement_ = placement; }
  void destroy() override {
    destroyed_ = true;
    visible_ = false;
  }
  bool visible() const override { return visible_; }

  // show() only records a wish: a banner shown before its first fill appears once the fill
  // arrives.
  bool shownNow() const { return visible_ && filled_ && !destroyed_; }
  BannerPlacement placement() const { return placement_; }
  bool destroyed() const { return destroyed_; }
  int heightPixels() const { return SimulatedAdNetwork::bannerHeightScreenPixels(size_); }

 private:
  void ensurePlaceholder() {
    // However many times load() is called, the first call alone asks for a placeholder.
    if (placeholderAsked_.exchange(true)) return;
    std::weak_ptr<SimulatedBanner> weak = weak_from_this();
    const std::string name = network_->settings.networkName;
    network_->mainQueue->post([weak, name] {
      auto self = weak.lock();
      if (!self) return;
      engine::GameObject* root = makeOverlay("SimulatedBanner", kBannerOrder);
      engine::GameObject* strip = engine::GameObject::create<ui::RectTransform>("Strip", root);
      auto* image = strip->addComponent<ui::Image>();
      image->setSprite("white");
      image->setColor(core::Color(0.95f, 0.85f, 0.3f, 1.0f));
      // Taps on the strip pass through to the game.
      image->raycastTarget = false;
      addLabel(strip, "Text", name + " banner (simulated)", 40, {0.0f, 0.0f}, {1000.0f, 100.0f})
          ->setColor(core::Color(0.1f, 0.1f, 0.1f, 1.0f));
      auto* mirror = root->addComponent<BannerPlaceholder>(weak);
      mirror->strip = strip;
    });
  }
  void answerLoad() {
    // Also ends the refresh chain, since the next answer is posted further down.
    if (destroyed_) return;
    if (network_->drawFill()) {
      // Never cleared, so a refresh without a fill leaves the banner showing.
      filled_ = true;
      loaded.raise();
      // A banner impression pays a tenth of the full-screen value in whole micros: 2000 gives 200,
      // and anything below 10 gives 0. Each filled refresh pays again, whether or not the banner
      // is visible.
      paid.raise(AdValue{network_->settings.valueMicros / 10, network_->settings.currency,
                         network_->settings.networkName});
    } else {
      loadFailed.raise(AdError{3, "no fill"});
    }
    const double refresh = network_->settings.bannerRefreshSeconds;
    // Reached after a failed load too, so a banner without a fill tries again at the next refresh.
    if (refresh <= 0.0) return;
    std::weak_ptr<SimulatedBanner> weak = weak_from_this();
    network_->worker->post(refresh, [weak] {
      if (auto self = weak.lock()) self->answerLoad();
    });
  }

  std::shared_ptr<SimulatedNetworkCore> network_;
  BannerSize size_;
  std::atomic<BannerPlacement> placement_;
  std::atomic<bool> visible_{false}, filled_{false}, destroyed_{false}, placeholderAsked_{false};
};

void BannerPlaceholder::lateUpdate() {
  auto banner = banner_.lock();
  if (!banner || banner->destroyed()) {
    engine::GameObject::destroy(gameObject());
    return;
  }
  if (!strip) return;
  // The strip is switched rather than the root, because the root carries this component, which has
  // to keep running to show the strip again.
  strip->setActive(banner->shownNow());
  auto* rect = ui::RectTransform::of(strip);
  const bool bottom = banner->placement() == BannerPlacement::Bottom;
  // Anchors and pivot share the edge, so the strip spans the width and grows inward: up from 0 at
  // the bottom, down from 1 at the top.
  const float edge = bottom ? 0.0f : 1.0f;
  rect->setAnchors({0.0f, edge}, {1.0f, edge});
  rect->setPivot({0.5f, edge});
  // Screen pixels to the overlay's units, so the strip is as tall on screen as the layout expects.
  auto* canvas = gameObject()->getComponent<ui::Canvas>();
  const float perUnit = canvas ? canvas->pixelsPerCanvasUnit() : 0.0f;
  // At 2.5 pixels per unit, a 150-pixel banner becomes 60 units tall. Without a usable scale the
  // height is 0, which avoids a division by zero.
  const float height = perUnit > 0.0f ? static_cast<float>(banner->heightPixels()) / perUnit : 0.0f;
  rect->setSizeDelta({0.0f, height});
  rect->setAnchoredPosition({0.0f, 0.0f});
}

double settingOr(const std::string& key, double fallback) {
  return app::Settings::global().getDouble(key, fallback);
}

}  // namespace

SimulatedAdSettings SimulatedAdSettings::fromSettings(const std::string& prefix, std::string networkName) {
  SimulatedAdSettings s;
  s.networkName = std::move(networkName);
  // Settings out of range are pulled in rather than refused: a rate of 1.7 becomes 1.0, and the
  // negative times below become 0.
  s.fillRate = std::clamp(settingOr(prefix + "_fill_rate", s.fillRate), 0.0, 1.0);
  s.latencySeconds = std::max(0.0, settingOr(prefix + "_latency", s.latencySeconds));
  s.adSeconds = std::max(0.0, settingOr(prefix + "_ad_seconds", s.adSeconds));
  s.bannerRefreshSeconds = std::max(0.0, settingOr(prefix + "_banner_refresh", s.bannerRefreshSeconds));
  s.valueMicros = app::Settings::global().getInt(prefix + "_value_micros", s.valueMicros);
  return s;
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings,
                                       std::shared_ptr<engine::MainQueue> mainQueue, std::uint32_t seed)
    : core_(std::make_shared<SimulatedNetworkCore>()) {
  core_->settings = std::move(settings);
  // Must not be null: show() and a banner's first load() post to it unchecked.
  core_->mainQueue = std::move(mainQueue);
  core_->worker = std::make_shared<SdkWorker>();
  // With a fixed seed, the same order of draws gives the same fills, which makes a run repeatable.
  core_->random.seed(seed);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

const SimulatedAdSettings& SimulatedAdNetwork::settings() const {
  return core_->settings;
}

int SimulatedAdNetwork::bannerHeightScreenPixels(const BannerSize& size) {
  return densityPixels(size.height, screenDensity());
}

bool SimulatedAdNetwork::waitIdle() {
  return core_->worker->waitIdle();
}

void SimulatedAdNetwork::initialize(const std::string&, std::function<void()> onReady) {
  // An empty function would throw when called. Loads do not check that initialize() ran.
  if (!onReady) return;
  core_->worker->post(core_->settings.latencySeconds, std::move(onReady));
}

void SimulatedAdNetwork::load(AdFormat format, const std::string&, AdLoadCallback done) {
  if (!done) return;
  // The outcome is drawn at the call and only its delivery is delayed, so latency does not change
  // the order of draws. A call without a callback has returned by now and uses up no draw.
  auto ad = core_->drawFill() ? std::make_shared<SimulatedFullScreenAd>(format, core_) : nullptr;
  core_->worker->post(core_->settings.latencySeconds, [ad, done = std::move(done)] {
    if (ad) {
      done(ad, std::nullopt);
    } else {
      done(nullptr, AdError{3, "no fill"});
    }
  });
}

// The banner starts hidden and unfilled; it needs both load() and show() to appear.
std::shared_ptr<IBannerView> SimulatedAdNetwork::createBanner(const std::string&, BannerSize size,
                                                              BannerPlacement placement) {
  return std::make_shared<SimulatedBanner>(core_, size, placement);
}

}  // namespace tessalo::sdk
