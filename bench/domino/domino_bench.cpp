// The domino game's costs: one computer move on a mid-game board (scratch copies included), one frame
// of a full board drawn as the window draws it, and a whole computer-against-computer series.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "domino/ai/blocking_greedy_ai_controller.hpp"
#include "domino/ai/greedy_ai_controller.hpp"
#include "domino/ai/reinforcement_ai_controller.hpp"
#include "domino/pieces/domino_random.hpp"
#include "domino/scene/domino_scene.hpp"
#include "domino/scene/domino_table.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"

namespace {

using namespace tessalo;
using namespace tessalo::domino;

// A computer-against-computer match played on until `pieces` lie on the board, stopped where seat 1
// is about to choose its play.
std::unique_ptr<GameController> boardWith(int pieces) {
  core::Log::setMinLevel(core::LogLevel::Warning);
  for (std::uint32_t seed = 1;; ++seed) {
    DominoRandom::seed(seed);
    auto game = MakeTableGame({});
    game->GreedyVsReinforcementOnClick();
    for (int frame = 0; frame < 4000; ++frame) {
      auto& seat1 = static_cast<ComputerPlayer&>(*game->player1);
      if (game->history.pieceCount() >= pieces && seat1.nextState == ComputerPlayer::NextState::Play &&
          seat1.dominoControllers.size() >= 3)
        return game;
      game->Step({});
    }
  }
}

template <class Player>
void computerMove(benchmark::State& state, int pieces) {
  auto game = boardWith(pieces);
  Player player;
  player.gameController = game.get();
  player.tileController = &game->tile;
  player.history = &game->history;
  player.playerName = "player1";
  player.dominoControllers = game->player1->dominoControllers;
  if constexpr (std::is_same_v<Player, BlockingGreedyAIController>) {
    player.opponent = game->player2;
    player.UpdateOpponentData();
  }
  std::size_t candidates = 0;
  for (auto _ : state) {
    const auto ways = player.Candidates();
    candidates = ways.size();
    benchmark::DoNotOptimize(player.Choose(ways));
  }
  state.counters["board_pieces"] = game->history.pieceCount();
  state.counters["candidates"] = static_cast<double>(candidates);
}

void BM_GreedyMove(benchmark::State& state) {
  computerMove<GreedyAIController>(state, 12);
}
void BM_BlockingMove(benchmark::State& state) {
  computerMove<BlockingGreedyAIController>(state, 12);
}
void BM_WinRatioMove(benchmark::State& state) {
  computerMove<ReinforcementAIController>(state, 12);
}
void BM_WinRatioMoveByTable(benchmark::State& state) {
  computerMove<ReinforcementAIController>(state, 19);
}
// The most candidates a turn can have: a lone spinner (each end four times over, four ends) and six
// pieces that match it.
void BM_GreedyMoveOnALoneSpinner(benchmark::State& state) {
  core::Log::setMinLevel(core::LogLevel::Warning);
  auto game = MakeTableGame({});
  GreedyAIController player;
  player.gameController = game.get();
  player.tileController = &game->tile;
  player.history = &game->history;
  player.playerName = "player1";
  DominoRef spinner = DominoController::Create();
  spinner->SetUpperLowerValues(6, 6);
  if (game->history.Add(spinner, nullptr)) state.SkipWithError("the spinner was refused");
  for (int n = 0; n <= 5; ++n) {
    DominoRef piece = DominoController::Create();
    piece->SetUpperLowerValues(n, 6);
    player.dominoControllers.push_back(piece);
  }
  std::size_t candidates = 0;
  for (auto _ : state) {
    const auto ways = player.Candidates();
    candidates = ways.size();
    benchmark::DoNotOptimize(player.Choose(ways));
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}

BENCHMARK(BM_GreedyMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GreedyMoveOnALoneSpinner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockingMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinRatioMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinRatioMoveByTable)->Unit(benchmark::kMicrosecond);

// The scene at the window's size with a board of many pieces, drawn each frame.
void BM_FullBoardFrameDrawn(benchmark::State& state) {
  core::Log::setMinLevel(core::LogLevel::Warning);
  constexpr int kWidth = 960, kHeight = 540;  // the window's default size for a landscape program
  engine::Engine engine;
  engine::Screen::setSize(kWidth, kHeight);
  engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
  input::Input::instance().reset();
  ui::EventSystem::reset();
  ui::installInputStage(engine);
  sdl::TtfFonts fonts(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
  ui::FontMetrics::setCurrent(&fonts);
  registerDominoScenes(engine.registry());
  buildDominoScene();
  engine.step(1.0 / 60.0);
  DominoTable* table = engine::GameObject::findObjectOfType<DominoTable>();
  GameController& game = table->game();
  // Play on until a board of at least 22 pieces stands, then freeze the match there.
  for (std::uint32_t seed = 1; game.history.pieceCount() < 22; ++seed) {
    DominoRandom::seed(seed);
    game.GreedyVsReinforcementOnClick();
    int last = 0;
    while (game.history.pieceCount() >= last && game.history.pieceCount() < 22) {
      last = game.history.pieceCount();
      engine.step(1.0 / 60.0);
    }
  }
  game.player1->active = game.player2->active = false;
  engine.step(1.0 / 60.0);
  sdl::OffscreenTarget target(kWidth, kHeight, &fonts);
  const bool draw = state.range(0) != 0;
  for (auto _ : state) {
    engine.step(1.0 / 60.0);
    if (draw) {
      target.draw(render::buildFrame());
    } else {
      benchmark::DoNotOptimize(render::buildFrame());
    }
  }
  state.counters["board_pieces"] = game.history.pieceCount();
  state.counters["pieces_drawn"] = static_cast<double>(table->pieceObjects().size());
}
BENCHMARK(BM_FullBoardFrameDrawn)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole series of 51 matches as the headless program plays it, one table step per frame.
void BM_Series(benchmark::State& state) {
  core::Log::setMinLevel(core::LogLevel::Warning);
  long long frames = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    DominoRandom::seed(seed++);
    auto game = MakeTableGame({});
    game->GreedyVsReinforcementOnClick();
    frames = 0;
    while (!game->seriesOver()) {
      game->Step({});
      ++frames;
    }
  }
  state.counters["frames_per_match"] = static_cast<double>(frames) / 51.0;
  state.counters["ms_per_match"] =
      benchmark::Counter(51.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Series)->Unit(benchmark::kMillisecond);

}  // namespace
