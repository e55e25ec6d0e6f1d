// The desktop window: the program's picture (9:16 for the word game) letterboxed into a resizable
// window, and its events turned into the input state (the mouse is the finger, Escape and the Android
// back key are the back key, arrow keys tilt).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/application.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/sdl/window_size.hpp"

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace tessalo::sdl {

class OffscreenTarget;
class TtfFonts;

struct WindowEvents final {
  bool quit = false;
  bool focusLost = false;
  bool focusGained = false;
  bool resized = false;
};

class Window final {
 public:
  // Opens at `size`, or without one at initialWindowSize() for the usable area of the first display.
  Window(const std::string& title, engine::ReferenceScreen reference, std::optional<PixelSize> size,
         TtfFonts* fonts);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return window_ != nullptr; }
  // The area of the window the game draws in, of the reference's aspect, pixels; it is the engine's
  // screen size.
  int viewportWidth() const { return viewW_; }
  int viewportHeight() const { return viewH_; }

  // Draws the frame at the viewport size and shows it letterboxed; a list equal to the one on screen
  // is neither drawn nor shown again.
  void present(render::DrawList list);
  // The last frame presented.
  render::Bitmap lastFrame() const;
  // How many frames were drawn (not those skipped as unchanged).
  int framesDrawn() const { return framesDrawn_; }

  // Drains SDL's events into the input state; sets the engine's screen size on resizes.
  WindowEvents pumpEvents();

 private:
  void layoutViewport();
  bool prepareTarget();
  void handle(const SDL_Event& e, WindowEvents& out);

  engine::ReferenceScreen reference_;
  SDL_Window* window_ = nullptr;
  // The window's framebuffer, valid until the window changes size. When its bytes are laid out as
  // the offscreen target's, the target draws into it; otherwise into a surface of its own, copied in.
  SDL_Surface* screen_ = nullptr;
  std::unique_ptr<OffscreenTarget> target_;
  bool drawsInPlace_ = false;
  bool framebufferFailed_ = false;
  TtfFonts* fonts_;
  int winW_ = 0, winH_ = 0;
  int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
  // What is on screen, and whether the screen lost it (resized, uncovered) and must be drawn again.
  render::DrawList shown_;
  bool damaged_ = true;
  int framesDrawn_ = 0;
};

}  // namespace tessalo::sdl
