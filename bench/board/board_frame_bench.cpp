// One frame of the busiest board: 70 letters in 32 bubbles, settled, then kept rolling by tilt.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/time.hpp"
#include "platform/physics2d/constant_force2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/window.hpp"
#include "puzzle/board/bubble.hpp"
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

// A changing frame as a player sees it: the rolling board drawn into a 540 x 960 window (the dummy
// video driver's framebuffer, the same drawing the window does on a desktop), every frame different.
void BM_BoardFrameInWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto scene = busyBoard();
  tessalo::sdl::Window window("bench", {1080, 1920}, tessalo::sdl::PixelSize{540, 960}, scene->fonts.get());
  if (!window.ok()) {
    state.SkipWithError("no window");
    return;
  }
  int frame = 0;
  const int drawnBefore = window.framesDrawn();
  for (auto _ : state) {
    tiltFor(*scene, frame++);
    scene->step();
    window.present(tessalo::render::buildFrame());
  }
  state.counters["drawn_share"] =
      static_cast<double>(window.framesDrawn() - drawnBefore) / static_cast<double>(std::max(1, frame));
}
BENCHMARK(BM_BoardFrameInWindow)->Unit(benchmark::kMillisecond);

// The reference: the same board as a bare Box2D world, every body and fixture copied from the settled
// board, each bubble pushed by the force the board gives it for the current tilt, stepped on the
// engine's fixed step as many times a frame as the engine would. What the frame costs above this is
// the engine's own share.
struct BareBoard {
  b2World world{b2Vec2(0.0f, 0.0f)};
  // The force on each bubble's body for the two tilts the frame bench alternates.
  std::vector<std::pair<b2Body*, std::pair<b2Vec2, b2Vec2>>> forces;
};

b2Body* copyBody(b2World& into, const b2Body& from) {
  b2BodyDef def;
  def.type = from.GetType();
  def.position = from.GetPosition();
  def.angle = from.GetAngle();
  def.linearVelocity = from.GetLinearVelocity();
  def.angularVelocity = from.GetAngularVelocity();
  def.linearDamping = from.GetLinearDamping();
  def.angularDamping = from.GetAngularDamping();
  def.allowSleep = from.IsSleepingAllowed();
  def.awake = from.IsAwake();
  def.fixedRotation = from.IsFixedRotation();
  def.bullet = from.IsBullet();
  def.enabled = from.IsEnabled();
  def.gravityScale = from.GetGravityScale();
  b2Body* body = into.CreateBody(&def);
  for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fixture;
    fixture.shape = f->GetShape();
    fixture.density = f->GetDensity();
    fixture.friction = f->GetFriction();
    fixture.restitution = f->GetRestitution();
    fixture.isSensor = f->IsSensor();
    fixture.filter = f->GetFilterData();
    body->CreateFixture(&fixture);
  }
  b2MassData mass;
  from.GetMassData(&mass);
  body->SetMassData(&mass);
  return body;
}

std::unique_ptr<BareBoard> bareCopy(BoardScene& scene) {
  auto bare = std::make_unique<BareBoard>();
  const b2World& source = tessalo::physics2d::World::current()->simulation();
  bare->world.SetGravity(source.GetGravity());
  std::vector<std::pair<const b2Body*, b2Body*>> copies;
  for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
    copies.emplace_back(body, copyBody(bare->world, *body));
  }
  // Bodies are matched to bubbles by place: each bubble's body sits where its rigidbody reports.
  auto copyAt = [&](tessalo::core::Vector2 p) -> b2Body* {
    for (auto& [from, to] : copies) {
      if (from->GetPosition().x == p.x && from->GetPosition().y == p.y) return to;
    }
    return nullptr;
  };
  std::vector<std::pair<b2Body*, b2Vec2>> first;
  tiltFor(scene, 0);
  for (auto& [point, bubble] : scene.board->bubbles) {
    const auto f = bubble->constantForce2d->force();
    first.emplace_back(copyAt(bubble->rigidbody2d->position()), b2Vec2(f.x, f.y));
  }
  tiltFor(scene, 30);
  std::size_t i = 0;
  for (auto& [point, bubble] : scene.board->bubbles) {
    const auto f = bubble->constantForce2d->force();
    if (first[i].first) bare->forces.emplace_back(first[i].first, std::make_pair(first[i].second, b2Vec2(f.x, f.y)));
    ++i;
  }
  return bare;
}

void BM_BareBox2DFrame(benchmark::State& state) {
  auto scene = busyBoard();
  auto bare = bareCopy(*scene);
  const float fixed = tessalo::engine::Time::fixedDeltaTime();
  double pending = 0.0;
  int frame = 0;
  for (auto _ : state) {
    const bool left = (frame++ / 30) % 2 == 0;
    pending += BoardScene::kFrame;
    while (pending >= fixed) {
      pending -= fixed;
      for (auto& [body, f] : bare->forces) body->ApplyForceToCenter(left ? f.first : f.second, true);
      bare->world.Step(fixed, 8, 3);
    }
  }
  state.counters["bodies"] = static_cast<double>(bare->world.GetBodyCount());
  state.counters["pushed"] = static_cast<double>(bare->forces.size());
}
BENCHMARK(BM_BareBox2DFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
