// One frame of the busiest board: 70 letters in 32 bubbles, settled, then kept rolling by tilt.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/frame.hpp"
#include "platform/sdl/renderer.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "tests/puzzle/board/board_scene.hpp"

namespace {

using tessalo::puzzle::testing::BoardScene;

std::unique_ptr<BoardScene> busyBoard() {
  auto scene = std::make_unique<BoardScene>();
  std::vector<std::string> texts;
  const auto words = tessalo::puzzle::testing::wordsFrom(tessalo::puzzle::testing::seventyLetterLevel());
  for (const auto& w : words) texts.push_back(w.content);
  scene->gameText->SetCompleteText(texts);
  scene->makeBoard(words);
  scene->runUntilSettled(12.0);
  return scene;
}

// Tilt flips every half second so that the bubbles keep rolling: the physics never sleeps.
void tiltFor(BoardScene& scene, int frame) {
  scene.board->OnAcceleration({(frame / 30) % 2 == 0 ? 0.8f : -0.8f, 0.3f});
}

void BM_BoardFrame(benchmark::State& state) {
  auto scene = busyBoard();
  int frame = 0;
  for (auto _ : state) {
    tiltFor(*scene, frame++);
    scene->step();
  }
  state.counters["bubbles"] = static_cast<double>(scene->board->bubbles.size());
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameDrawn(benchmark::State& state) {
  auto scene = busyBoard();
  tessalo::sdl::OffscreenTarget target(1080, 1920, scene->fonts.get());
  int frame = 0;
  for (auto _ : state) {
    tiltFor(*scene, frame++);
    scene->step();
    target.draw(tessalo::render::buildFrame());
  }
}
BENCHMARK(BM_BoardFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
