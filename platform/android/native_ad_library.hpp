// The native ad and configuration library the game starts beside it, the thread its lifecycle steps
// run on, and the desktop's own library behind the same calls.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessalo::sdk {
class SdkWorker;
}

namespace tessalo::android {

// Runs posted steps one after another on a thread of its own, as the phone's UI thread does.
class UiThread {
 public:
  virtual ~UiThread() = default;
  virtual void post(std::function<void()> step) = 0;
};

// The calls the game makes into the library. The lifecycle calls come on the UI thread; the banner
// height is asked for on the main thread. Every call may come in any order.
class NativeAdLibrary {
 public:
  virtual ~NativeAdLibrary() = default;

  virtual void initialize(const std::string& domain, const std::string& adPriorityConfig) = 0;
  virtual void setPreferedBannerSize(int size) = 0;
  virtual void onCreate() = 0;
  virtual void onStart() = 0;
  virtual void onResume() = 0;
  virtual void onPause() = 0;
  virtual void onStop() = 0;
  virtual void onDestroy() = 0;
  // Screen pixels; 0 while the library is not ready.
  virtual int getSuggestBannerAdHeight() = 0;

  virtual void onOritationChange(int orientation) = 0;
  virtual bool showInterAd(const std::string& kind, int placement) = 0;
  virtual bool isRewardAdLoaded() = 0;
  virtual bool showReward() = 0;
  virtual void loadRewardAd() = 0;

  // The UI thread the bridge posts the lifecycle steps to.
  virtual UiThread& uiThread() = 0;
};

// The library the game talks to: a desktop library until one is set. Any thread; null puts the
// desktop library back.
std::shared_ptr<NativeAdLibrary> nativeAdLibrary();
void setNativeAdLibrary(std::shared_ptr<NativeAdLibrary> library);

// round(50 x density): the standard banner's 50 density-independent pixels on this screen.
int bannerHeightFor(double density);

// The desktop library: takes every call in any order, records them, runs its UI thread on a worker,
// and suggests the banner height for the screen's density (sdk::screenDensity: the setting
// "screen_density", else the default for the window).
class DesktopNativeAdLibrary final : public NativeAdLibrary {
 public:
  DesktopNativeAdLibrary();
  ~DesktopNativeAdLibrary() override;

  void initialize(const std::string& domain, const std::string& adPriorityConfig) override;
  void setPreferedBannerSize(int size) override;
  void onCreate() override;
  void onStart() override;
  void onResume() override;
  void onPause() override;
  void onStop() override;
  void onDestroy() override;
  int getSuggestBannerAdHeight() override;
  void onOritationChange(int orientation) override;
  bool showInterAd(const std::string& kind, int placement) override;
  bool isRewardAdLoaded() override;
  bool showReward() override;
  void loadRewardAd() override;
  UiThread& uiThread() override;

  // Every call by name ("initialize", "onCreate" ...), in the order they came; and the document.
  std::vector<std::string> calls() const;
  std::string adPriorityConfig() const;
  bool waitIdle();

 private:
  void note(std::string call);
  class WorkerUiThread;
  std::unique_ptr<WorkerUiThread> ui_;
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::string document_;
};

}  // namespace tessalo::android
