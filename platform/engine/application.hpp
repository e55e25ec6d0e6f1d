// What the app loop and game code share about the running application: the quit request, the
// target frame rate, the screen size in pixels and the reference screen the program is drawn for.
#pragma once

namespace tessalo::engine {

enum class Orientation { Portrait, Landscape };

// The screen a program's canvases, screenshots and script points are laid out on, in reference pixels:
// 1080 x 1920 for the word game. The orientation follows from the size, so the two never disagree.
struct ReferenceScreen final {
  int width = 1080;
  int height = 1920;
  Orientation orientation() const { return width > height ? Orientation::Landscape : Orientation::Portrait; }
  bool operator==(const ReferenceScreen&) const = default;
};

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
  // The running program's reference screen, set by the program runner; 1080 x 1920 until then and with
  // each new engine. A size without a positive width and height is refused (logged).
  static ReferenceScreen reference();
  static void setReference(ReferenceScreen reference);
};

}  // namespace tessalo::engine
