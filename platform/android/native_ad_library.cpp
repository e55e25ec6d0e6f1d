/*
 * Keeps one native ad library for the whole process and fills the place with a desktop one when it
 * is empty. Callers get shared ownership, so a library they hold survives its replacement. The
 * desktop library shows nothing: it turns lifecycle and ad calls into lines of text, kept with the
 * configuration document under one mutex, and works the banner height out from the screen density.
 * Steps posted to its UI thread go to a worker it owns.
 */
#include "platform/android/native_ad_library.hpp"

#include "platform/sdk/screen_density.hpp"
#include "platform/sdk/sdk_worker.hpp"

namespace tessalo::android {

namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<NativeAdLibrary> library;
};
// A function-local static is built on first use, under the language's own lock, so the slot is
// ready even for a call made during static initialisation.
Slot& slot() {
  static Slot s;
  return s;
}

}  // namespace

std::shared_ptr<NativeAdLibrary> nativeAdLibrary() {
  Slot& s = slot();
  std::lock_guard lock(s.mutex);
  // An empty slot means either no use yet or a null set since; both get a new desktop library with
  // an empty call list.
  if (!s.library) s.library = std::make_shared<DesktopNativeAdLibrary>();
  return s.library;
}

void setNativeAdLibrary(std::shared_ptr<NativeAdLibrary> library) {
  Slot& s = slot();
  std::lock_guard lock(s.mutex);
  s.library = std::move(library);
}

int bannerHeightFor(double density) {
  return sdk::densityPixels(50.0, density);
}

// The SDK threads stop before the scene that cleans the ad client up goes: the UI thread is the
// library's own, so the shut-down steps still run then instead of holding the exit for the bound.
class DesktopNativeAdLibrary::WorkerUiThread final : public UiThread {
 public:
  void post(std::function<void()> step) override { worker.post(0.0, std::move(step)); }
  sdk::SdkWorker worker{sdk::SdkWorker::Lifetime::Own};
};

DesktopNativeAdLibrary::DesktopNativeAdLibrary() : ui_(std::make_unique<WorkerUiThread>()) {}
// Defined here because the unique_ptr can only delete WorkerUiThread where that type is complete.
DesktopNativeAdLibrary::~DesktopNativeAdLibrary() = default;

void DesktopNativeAdLibrary::note(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void DesktopNativeAdLibrary::initialize(const std::string& domain, const std::string& adPriorityConfig) {
  (void)domain;
  {
    // The lock must end with this block: note() takes the same mutex, which is not recursive, and
    // would deadlock.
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
  return bannerHeightFor(sdk::screenDensity());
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
  // The list is copied under the lock, so the caller can read it while other threads add calls.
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
