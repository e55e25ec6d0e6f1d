// A game screen for the board and slot tests, the benchmark and the pictures: an engine on a hand
// clock with real Box2D, tweens, real font metrics, a camera, the game-text canvas, the game's bottom
// canvas whose image holds the board, and the animation layer the letters fly on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics2d/world.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::sdl {
class TtfFonts;
}
namespace tessalo::ui {
class Canvas;
}

namespace tessalo::puzzle {
class BubbleArea;
class Bubble;
class CanvasGameText;
}  // namespace tessalo::puzzle

namespace tessalo::puzzle::testing {

// Words cut into the given pieces ("bu|tt|er|fly"), numbered in order.
std::vector<WordData> wordsFrom(const std::vector<std::string>& cuts);

// Eight words in 30 pieces (64 letters).
std::vector<std::string> thirtyPieceLevel();
// The busiest board: eight words, 70 letters in 32 pieces.
std::vector<std::string> seventyLetterLevel();

class BoardScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  BoardScene();
  ~BoardScene();

  // A board from its template under the bottom image, Init with every piece of the words, and
  // Show; spawn positions drawn from a fixed seed.
  BubbleArea* makeBoard(const std::vector<WordData>& words, std::uint32_t seed = 7);

  void step() { engine.step(kFrame); }
  void run(double seconds) { engine.runFor(seconds, kFrame); }
  // Steps frames until the board raised OnMotionComplete or `limit` seconds passed; the seconds
  // stepped since the call.
  double runUntilSettled(double limit);

  // Screen reference pixels (origin top-left) of a world point.
  core::Vector2 referenceOf(core::Vector3 point) const;
  // A full tap at a reference point: down on one frame, up on the next.
  void tap(core::Vector2 referencePx);

  // Draws the screen; with a file, also writes it as PNG. Pixels are 0xAARRGGBB, rows from the top.
  std::vector<std::uint32_t> render(const std::filesystem::path& file = {});

  engine::Engine engine;
  physics2d::World world{engine};
  std::unique_ptr<sdl::TtfFonts> fonts;
  ui::Canvas* gameCanvas = nullptr;
  engine::GameObject* imageBottom = nullptr;
  engine::GameObject* animationLayer = nullptr;
  CanvasGameText* gameText = nullptr;
  BubbleArea* board = nullptr;
  int motionComplete = 0;
  double settledAt = -1.0;  // game time of OnMotionComplete
  double initAt = 0.0;
};

}  // namespace tessalo::puzzle::testing
