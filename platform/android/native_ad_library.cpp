#include "platform/android/native_ad_library.hpp"

#include <cmath>

#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"
#include "platform/sdk/sdk_worker.hpp"

namespace tessalo::android {

namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<NativeAdLibrary> library;
};
Slot& slot() {
  static Slot s;
  return s;
}

}  // namespace

std::shared_ptr<NativeAdLibrary> nativeAdLibrary() {
  Slot& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.library) s.library = std::make_shared<DesktopNativeAdLibrary>();
  return s.library;
}

void setNativeAdLibrary(std::shared_ptr<NativeAdLibrary> library) {
  Slot& s = slot();
  std::lock_guard lock(s.mutex);
  s.library = std::move(library);
}

int bannerHeightFor(double density) {
  if (!(density > 0.0)) return 0;
  return static_cast<int>(std::lround(50.0 * density));
}

double defaultDensityFor(int windowHeight) {
  if (windowHeight <= 0) return 0.0;
  return 2.625 * windowHeight / 1920.0;
}

class DesktopNativeAdLibrary::WorkerUiThread final : public UiThread {
 public:
  void post(std::function<void()> step) override { worker.post(0.0, std::move(step)); }
  sdk::SdkWorker worker;
};

DesktopNativeAdLibrary::DesktopNativeAdLibrary() : ui_(std::make_unique<WorkerUiThread>()) {}
DesktopNativeAdLibrary::~DesktopNativeAdLibrary() = default;

void DesktopNativeAdLibrary::note(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void DesktopNativeAdLibrary::initialize(const std::string& domain, const std::string& adPriorityConfig) {
  (void)domain;
  {
    std::lock_guard lock(mutex_);
    document_ = adPriorityConfig;
  }
  note("initialize");
}
void DesktopNativeAdLibrary::setPreferedBannerSize(int size) {
  note("setPreferedBannerSize " + std::to_string(size));
}
void DesktopNativeAdLibrary::onCreate() {
  note("onCreate");
}
void DesktopNativeAdLibrary::onStart() {
  note("onStart");
}
void DesktopNativeAdLibrary::onResume() {
  note("onResume");
}
void DesktopNativeAdLibrary::onPause() {
  note("onPause");
}
void DesktopNativeAdLibrary::onStop() {
  note("onStop");
}
void DesktopNativeAdLibrary::onDestroy() {
  note("onDestroy");
}

int DesktopNativeAdLibrary::getSuggestBannerAdHeight() {
  const double density =
      app::Settings::global().getDouble("screen_density", defaultDensityFor(engine::Screen::height()));
  return bannerHeightFor(density);
}

void DesktopNativeAdLibrary::onOritationChange(int orientation) {
  note("onOritationChange " + std::to_string(orientation));
}
// The desktop library shows no ads of its own: the simulated networks do.
bool DesktopNativeAdLibrary::showInterAd(const std::string& kind, int placement) {
  note("showInterAd " + kind + " " + std::to_string(placement));
  return false;
}
bool DesktopNativeAdLibrary::isRewardAdLoaded() {
  note("isRewardAdLoaded");
  return false;
}
bool DesktopNativeAdLibrary::showReward() {
  note("showReward");
  return false;
}
void DesktopNativeAdLibrary::loadRewardAd() {
  note("loadRewardAd");
}

UiThread& DesktopNativeAdLibrary::uiThread() {
  return *ui_;
}

std::vector<std::string> DesktopNativeAdLibrary::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::string DesktopNativeAdLibrary::adPriorityConfig() const {
  std::lock_guard lock(mutex_);
  return document_;
}

bool DesktopNativeAdLibrary::waitIdle() {
  return ui_->worker.waitIdle();
}

}  // namespace tessalo::android
