// The desktop window under SDL's dummy video driver: letterboxing, events into the input state,
// frames shown and captured.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/sdl/backend.hpp"
#include "platform/sdl/window.hpp"
#include "tests/platform/render/render_scene.hpp"

namespace tessalo::sdl {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    input::Input::instance().reset();
  }
  ~WindowTest() override { input::Input::instance().reset(); }

  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
  }
};

TEST_F(WindowTest, AWideWindowIsLetterboxedAndTheMouseIsTheFingerInsideIt) {
  engine::Engine engine;
  BackendOptions options;
  options.resourceDir = TESSALO_RESOURCE_DIR;
  options.window = true;
  options.windowSize = PixelSize{600, 900};
  Backend backend(options);
  Window* w = backend.window();
  ASSERT_NE(w, nullptr);
  // The largest 9:16 area: 506 x 900, centred with 47 pixels either side.
  EXPECT_EQ(w->viewportWidth(), 506);
  EXPECT_EQ(w->viewportHeight(), 900);
  EXPECT_EQ(engine::Screen::width(), 506);

  input::Input& in = input::Input::instance();
  push(mouse(SDL_MOUSEBUTTONDOWN, 47 + 100, 200));
  push(key(SDL_KEYDOWN, SDLK_AC_BACK));
  EXPECT_FALSE(backend.pumpEvents().quit);
  in.update();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).position, (core::Vector2{100, 700})) << "inside the picture, origin lower-left";
  EXPECT_TRUE(in.backPressed()) << "the Android back key is the back key";
  push(mouse(SDL_MOUSEBUTTONUP, 47 + 100, 200));
  push(key(SDL_KEYUP, SDLK_AC_BACK));
  push(key(SDL_KEYDOWN, SDLK_LEFT));
  backend.pumpEvents();
  in.update();
  EXPECT_EQ(in.getTouch(0).phase, input::TouchPhase::Ended);
  EXPECT_LT(in.acceleration().x, 0.0f) << "arrow keys tilt";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(backend.pumpEvents().quit);
}

TEST_F(WindowTest, TheWindowOpensToSuitTheDisplayAndShowsTheSamePictureAsAHeadlessCapture) {
  engine::Engine engine;
  BackendOptions options;
  options.resourceDir = TESSALO_RESOURCE_DIR;
  options.window = true;
  Backend backend(options);
  ASSERT_NE(backend.window(), nullptr);
  backend.install(engine);
  tessalo::testing::buildRenderScene();
  engine.step(1.0 / 60.0);
  engine.step(1.0 / 60.0);
  const render::Bitmap shown = backend.window()->lastFrame();
  const render::Bitmap captured = backend.capture();
  // The dummy driver's display: the picture fills the window, 9:16, within 90% of its free height.
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  EXPECT_EQ(shown.width * 16, shown.height * 9);
  EXPECT_LE(shown.height, usable.h * 9 / 10);
  EXPECT_GT(shown.height, usable.h * 8 / 10);
  EXPECT_EQ(shown.pixels, captured.pixels);
}

TEST_F(WindowTest, ALandscapeProgramsPictureIsLetterboxedAboveAndBelow) {
  engine::Engine engine;
  BackendOptions options;
  options.resourceDir = TESSALO_RESOURCE_DIR;
  options.window = true;
  options.reference = {1920, 1080};
  options.windowSize = PixelSize{800, 600};
  Backend backend(options);
  Window* w = backend.window();
  ASSERT_NE(w, nullptr);
  // The largest 16:9 area: 800 x 450, centred with 75 rows above and below.
  EXPECT_EQ(w->viewportWidth(), 800);
  EXPECT_EQ(w->viewportHeight(), 450);
  EXPECT_EQ(engine::Screen::height(), 450);
  input::Input& in = input::Input::instance();
  push(mouse(SDL_MOUSEBUTTONDOWN, 400, 75 + 50));
  backend.pumpEvents();
  in.update();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).position, (core::Vector2{400, 400})) << "inside the picture, origin lower-left";
}

// The picture is drawn straight into the window's framebuffer: what the window holds inside the
// letterbox is the headless capture, the bars are black, and a frame that changes nothing on screen
// is neither drawn nor shown again.
TEST_F(WindowTest, TheFramebufferHoldsTheCaptureAndAnUnchangedFrameIsNotDrawnAgain) {
  engine::Engine engine;
  BackendOptions options;
  options.resourceDir = TESSALO_RESOURCE_DIR;
  options.window = true;
  options.windowSize = PixelSize{600, 900};
  Backend backend(options);
  Window* w = backend.window();
  ASSERT_NE(w, nullptr);
  backend.install(engine);
  tessalo::testing::buildRenderScene();
  engine.step(1.0 / 60.0);
  const int drawn = w->framesDrawn();
  ASSERT_GE(drawn, 1);

  SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
  for (Uint32 id = 1; !sdlWindow && id < 16; ++id) sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_NE(sdlWindow, nullptr);
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow);
  ASSERT_NE(screen, nullptr);
  const render::Bitmap captured = backend.capture();
  ASSERT_EQ(captured.width, 506);
  auto at = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + static_cast<std::ptrdiff_t>(y) * screen->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] | 0xFF000000u;
  };
  int differing = 0;
  for (int y = 0; y < captured.height; ++y) {
    for (int x = 0; x < captured.width; ++x) {
      if (at(47 + x, y) != captured.pixels[static_cast<std::size_t>(y * captured.width + x)]) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "the window shows exactly the headless picture";
  EXPECT_EQ(at(10, 450), 0xFF000000u) << "left bar";
  EXPECT_EQ(at(589, 450), 0xFF000000u) << "right bar";

  engine.step(1.0 / 60.0);
  engine.step(1.0 / 60.0);
  EXPECT_EQ(w->framesDrawn(), drawn) << "nothing moved, nothing drawn";

  engine::Transform* canvas = engine::GameObject::find("Canvas")->transform();
  canvas->child(0)->setLocalScale({0.5f, 0.5f, 1.0f});
  engine.step(1.0 / 60.0);
  EXPECT_EQ(w->framesDrawn(), drawn + 1) << "a change on screen is drawn";
  EXPECT_EQ(w->lastFrame().pixels, backend.capture().pixels);
  // Frames that change only what lies on top reuse the pixels of what lies under it; frames that
  // change the bottom draw everything again: either way the window shows the headless picture.
  engine::Transform* top = canvas->child(canvas->childCount() - 1);
  for (int frame = 1; frame <= 4; ++frame) {
    if (frame == 3) canvas->child(0)->setLocalScale({0.75f, 0.75f, 1.0f});
    top->setLocalPosition(top->localPosition() + core::Vector3{7.0f, -5.0f, 0.0f});
    engine.step(1.0 / 60.0);
    EXPECT_EQ(w->lastFrame().pixels, backend.capture().pixels) << "frame " << frame;
  }
  const int afterMoves = w->framesDrawn();
  EXPECT_EQ(afterMoves, drawn + 5);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  push(exposed);
  backend.pumpEvents();
  engine.step(1.0 / 60.0);
  EXPECT_EQ(w->framesDrawn(), afterMoves + 1) << "an uncovered window is drawn again";
}

}  // namespace
}  // namespace tessalo::sdl
