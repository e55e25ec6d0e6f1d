// The desktop window, its letterboxed frame and its events.
#include "platform/sdl/window.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/input/input.hpp"
#include "platform/sdl/renderer.hpp"

namespace tessalo::sdl {

namespace {

// Opens the desktop window, fits a viewport of the reference's aspect into it, draws draw lists
// there and passes SDL's events on as input. The layout step sets the viewport, gives its size to
// the engine and the input state, and drops the drawing target, which the next present builds
// again on the window's current framebuffer. Presenting skips a list equal to the one shown unless
// the damage flag is set. Events use the same viewport to turn window positions into game
// positions, so a resize must be laid out before later pointer events are converted.
input::KeyCode keyOf(SDL_Keycode k) {
  using input::KeyCode;
  // SDL keycodes follow the keyboard layout, so the letters match what the key types, not where it
  // sits.
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    case SDLK_q: return KeyCode::Q;
    case SDLK_e: return KeyCode::E;
    case SDLK_r: return KeyCode::R;
    case SDLK_f: return KeyCode::F;
    case SDLK_z: return KeyCode::Z;
    case SDLK_x: return KeyCode::X;
    case SDLK_y: return KeyCode::Y;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyCode::LeftControl;
    case SDLK_LALT: case SDLK_RALT: return KeyCode::LeftAlt;
    default: break;
  }
  // Digits are consecutive in SDL's keycodes and must stay so in KeyCode from Alpha0 on: SDLK_7
  // gives Alpha0 + 7.
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  return KeyCode::None;
}

}  // namespace

Window::Window(const std::string& title, engine::ReferenceScreen reference, std::optional<PixelSize> size,
               TtfFonts* fonts)
    : reference_(reference), fonts_(fonts) {
  // Both early returns leave window_ null, which ok() reports.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    core::Log::error(std::string("[Window]no video: ") + SDL_GetError());
    return;
  }
  if (!size) {
    // The window opens centred on the first display, so that display's free area is what it must fit.
    std::optional<PixelSize> usable;
    if (SDL_Rect bounds{}; SDL_GetDisplayUsableBounds(0, &bounds) == 0)
      usable = PixelSize{bounds.w, bounds.h};
    size = initialWindowSize(reference_, usable);
  }
  // With high density allowed, the size asked for is in screen coordinates and the framebuffer may
  // hold more pixels, so the layout asks for the pixel size afterwards.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size->width,
                             size->height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    core::Log::error(std::string("[Window]cannot open a window: ") + SDL_GetError());
    return;
  }
  layoutViewport();
}

Window::~Window() {
  // The target may draw straight into the window's framebuffer, so it goes before the window that
  // owns those pixels.
  target_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::layoutViewport() {
  SDL_GetWindowSizeInPixels(window_, &winW_, &winH_);
  // The largest area of the reference's aspect that fits, centred; the rest of the window stays black.
  const long long refW = std::max(1, reference_.width);
  const long long refH = std::max(1, reference_.height);
  // Full width is tried first, then full height if that is too tall. For 1080 x 1920 in a 1000 x
  // 800 window, h would be 1777, so h becomes 800 and w 450, with viewX_ 275 and viewY_ 0.
  int w = winW_, h = static_cast<int>(winW_ * refH / refW);
  if (h > winH_) {
    h = winH_;
    w = static_cast<int>(winH_ * refW / refH);
  }
  viewW_ = std::max(1, w);
  viewH_ = std::max(1, h);
  viewX_ = (winW_ - viewW_) / 2;
  viewY_ = (winH_ - viewH_) / 2;
  engine::Screen::setSize(viewW_, viewH_);
  input::Input::instance().setScreenSize(viewW_, viewH_);
  // The framebuffer goes with the old size.
  target_.reset();
  screen_ = nullptr;
  damaged_ = true;
}

bool Window::prepareTarget() {
  if (target_) return true;
  screen_ = SDL_GetWindowSurface(window_);
  if (!screen_) {
    // A frame is tried again at each present, so the failure is logged once, not every frame.
    if (!framebufferFailed_) core::Log::error(std::string("[Window]no framebuffer: ") + SDL_GetError());
    framebufferFailed_ = true;
    return false;
  }
  // Paints the black bars: the target covers the viewport alone, and nothing later draws outside
  // it.
  SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
  const Uint32 format = screen_->format->format;
  // Both formats keep red, green and blue in the same bits of a 32-bit pixel. The viewport must
  // also lie inside this framebuffer, whose size may already differ from the last layout.
  drawsInPlace_ = (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) &&
                  viewX_ + viewW_ <= screen_->w && viewY_ + viewH_ <= screen_->h;
  if (drawsInPlace_) {
    target_ = std::make_unique<OffscreenTarget>(screen_, viewX_, viewY_, viewW_, viewH_, fonts_);
  } else {
    target_ = std::make_unique<OffscreenTarget>(viewW_, viewH_, fonts_);
  }
  return target_->ok();
}

void Window::present(render::DrawList list) {
  if (!window_) return;
  if (!damaged_ && list == shown_) return;
  if (!prepareTarget()) return;
  target_->drawFollowing(list, shown_);
  if (!drawsInPlace_) {
    SDL_Rect dst{viewX_, viewY_, viewW_, viewH_};
    SDL_BlitSurface(target_->surface(), nullptr, screen_, &dst);
  }
  // Counted before the update, so a frame whose update fails counts too.
  ++framesDrawn_;
  if (SDL_UpdateWindowSurface(window_) != 0) {
    // The framebuffer went with a change of size not yet reported: draw again on a new one.
    target_.reset();
    screen_ = nullptr;
    return;
  }
  // Recorded only after a successful update, since the next present compares against it.
  shown_ = std::move(list);
  damaged_ = false;
}

// Empty while there is no target, as before the first present or between a resize and the next
// one.
render::Bitmap Window::lastFrame() const { return target_ ? target_->pixels() : render::Bitmap(); }

void Window::handle(const SDL_Event& e, WindowEvents& out) {
  input::Input& in = input::Input::instance();
  // Window pixels may differ from renderer pixels on high-density screens.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = static_cast<float>(winW_) / static_cast<float>(std::max(1, ww));
  const float sy = static_cast<float>(winH_) / static_cast<float>(std::max(1, wh));
  // Scales to pixels, moves the origin to the viewport and flips y to count upwards from its
  // bottom. With a 450 x 800 viewport at x 275 and a scale of 2, (250, 100) becomes (225, 600).
  // Positions over the bars are not clamped.
  auto toScreen = [&](int x, int y) {
    const float px = static_cast<float>(x) * sx - static_cast<float>(viewX_);
    const float py = static_cast<float>(y) * sy - static_cast<float>(viewY_);
    return core::Vector2{px, static_cast<float>(viewH_) - py};
  };
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.focusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.focusGained = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        layoutViewport();
        out.resized = true;
      }
      // Makes the next present draw even an unchanged list.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) damaged_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) in.pointerDown(toScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) in.pointerUp(toScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      in.pointerMove(toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) in.keyDown(keyOf(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      in.keyUp(keyOf(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT: {
      const std::string s = e.text.text;
      std::u32string cps;
      for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 sequence, and each further byte adds six
        // bits: C3 A9 has length 2, starts as 3 and ends as E9. The loop's bound keeps a sequence
        // cut at the end from reading past the text.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k) {
          cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        cps.push_back(cp);
        i += static_cast<std::size_t>(n);
      }
      in.typeText(cps);
      break;
    }
    default:
      break;
  }
}

// Flags add up over the whole drain, so losing and regaining focus in one call sets both and their
// order is not kept.
WindowEvents Window::pumpEvents() {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, out);
  return out;
}

}  // namespace tessalo::sdl
