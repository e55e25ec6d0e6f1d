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

struct SDL_Renderer;
struct SDL_Texture;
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

  // Draws the frame offscreen at the viewport size and shows it letterboxed.
  void present(const render::DrawList& list);
  // The last frame presented.
  render::Bitmap lastFrame() const;

  // Drains SDL's events into the input state; sets the engine's screen size on resizes.
  WindowEvents pumpEvents();

 private:
  void layoutViewport();
  void handle(const SDL_Event& e, WindowEvents& out);

  engine::ReferenceScreen reference_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  std::unique_ptr<OffscreenTarget> target_;
  TtfFonts* fonts_;
  int winW_ = 0, winH_ = 0;
  int viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
  int frameW_ = 0, frameH_ = 0;
};

}  // namespace tessalo::sdl
