// The desktop and headless backend in one place: fonts for text layout, the mixer (or silence),
// the window when one is wanted, the per-frame input and render steps, and screenshots.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/bitmap.hpp"
#include "platform/sdl/window.hpp"

namespace tessalo::engine {
class Engine;
}

namespace tessalo::sdl {

class TtfFonts;

struct BackendOptions final {
  // The resource folder: fonts/ and sounds/ are read from it.
  std::filesystem::path resourceDir;
  bool window = false;  // false: headless, nothing on screen, screenshots on demand
  // The program's reference screen: the window's picture keeps its aspect.
  engine::ReferenceScreen reference;
  // The window's size at the start; unset, the size that suits the display (initialWindowSize).
  std::optional<PixelSize> windowSize;
  std::string title = "Tessalo";
};

class Backend final {
 public:
  // Sets the font metrics every text uses and the sound folder; the device is the audio module's.
  explicit Backend(BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  bool fontsOk() const;
  TtfFonts& fonts() { return *fonts_; }
  // Null when headless or when no window could be opened.
  Window* window() { return window_ && window_->ok() ? window_.get() : nullptr; }

  // Registers the engine's input stage (input state, UI events) and, with a window, the render
  // stage that draws each frame. Call once per engine.
  void install(engine::Engine& engine);
  // Window events into the input state (nothing when headless).
  WindowEvents pumpEvents();

  // The current scene drawn at the engine's screen size, offscreen (same pixels as the window).
  render::Bitmap capture();
  // capture() written as PNG; false (logged) when the file cannot be written.
  bool saveScreenshot(const std::filesystem::path& path);

 private:
  BackendOptions options_;
  std::unique_ptr<TtfFonts> fonts_;
  std::unique_ptr<Window> window_;
};

// Draws the current scene of the running engine offscreen at its screen size.
render::Bitmap captureScene(TtfFonts& fonts);
bool saveScreenshot(const std::filesystem::path& path, TtfFonts& fonts);

}  // namespace tessalo::sdl
