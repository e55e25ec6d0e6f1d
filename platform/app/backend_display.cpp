// The program's display on the SDL backend: window events into loop events, real time on the desktop,
// screenshots from the offscreen renderer.
#include "platform/app/backend_display.hpp"

#include <chrono>
#include <thread>

#include "platform/resources/resource_folder.hpp"
#include "platform/sdl/backend.hpp"

namespace tessalo::app {

namespace {

class SdlBackendDisplay final : public BackendDisplay {
 public:
  explicit SdlBackendDisplay(sdl::BackendOptions options)
      : windowWanted_(options.window),
        backend_(options),
        width_(options.reference.width),
        height_(options.reference.height) {
    if (sdl::Window* window = backend_.window()) {
      width_ = window->viewportWidth();
      height_ = window->viewportHeight();
    }
  }

  bool ok() { return !windowWanted_ || backend_.window() != nullptr; }

  void install(engine::Engine& engine) override { backend_.install(engine); }

  // The size at the start; the window sets the engine's screen size itself when it is resized.
  int width() const override { return width_; }
  int height() const override { return height_; }

  void pollEvents(LoopEvents& events) override {
    const sdl::WindowEvents window = backend_.pumpEvents();
    events.closeRequested = window.quit;
    if (window.focusLost) events.focused = false;
    if (window.focusGained) events.focused = true;  // lost and regained since the last tick: focused
  }

  // The backend's render stage draws and shows each frame.
  void present() override {}

  void sleepFor(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  double nowSeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  std::optional<std::string> saveScreenshot(const std::string& path) override {
    if (!backend_.saveScreenshot(path)) return std::string("the picture cannot be drawn or the file written");
    return std::nullopt;
  }

 private:
  bool windowWanted_;
  sdl::Backend backend_;
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<BackendDisplay> makeBackendDisplay(bool headless, const std::string& title,
                                                   engine::ReferenceScreen reference) {
  sdl::BackendOptions options;
  options.resourceDir = resources::ResourceFolder::current().root();
  options.window = !headless;
  options.title = title;
  options.reference = reference;
  auto display = std::make_unique<SdlBackendDisplay>(std::move(options));
  if (!display->ok()) return nullptr;
  return display;
}

}  // namespace tessalo::app
