// What the app loop and game code share about the running application: the quit request, the
// target frame rate and the screen size in pixels.
#pragma once

namespace tessalo::engine {

class Application final {
 public:
  // Asks the app loop to end; it then calls Engine::applicationQuit and stops framing.
  static void quit();
  static bool quitRequested();
  // Frames per second the app loop aims at; -1 means the platform default.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static bool isPaused();
};

class Screen final {
 public:
  static int width();
  static int height();
  // Set by the app loop (window size, or the headless size).
  static void setSize(int width, int height);
};

}  // namespace tessalo::engine
