// The Time facade over the current engine's frame state.
#include "platform/engine/time.hpp"

#include <algorithm>

#include "platform/engine/engine_state.hpp"

namespace tessalo::engine {
namespace {

// Each call looks up the current engine's state through st(), so no pointer is kept from one
// engine to the next. With no engine, the getters return neutral defaults and the setters do
// nothing.
Engine::State* st() {
  return Engine::exists() ? &Engine::current().state() : nullptr;
}

}  // namespace

float Time::deltaTime() {
  return st() ? st()->deltaTime : 0.0f;
}
float Time::unscaledDeltaTime() {
  return st() ? st()->unscaledDeltaTime : 0.0f;
}
double Time::time() {
  return st() ? st()->time : 0.0;
}
double Time::unscaledTime() {
  return st() ? st()->unscaledTime : 0.0;
}

double Time::realtimeSinceStartup() {
  auto* s = st();
  // Reads the clock at each call, so unlike time() it moves on within a frame.
  return s ? s->clock->seconds() - s->startSeconds : 0.0;
}

float Time::fixedDeltaTime() {
  return st() ? st()->fixedDeltaTime : 0.02f;
}

void Time::setFixedDeltaTime(float seconds) {
  // A zero, negative or NaN step fails the comparison and leaves the previous one in force.
  if (auto* s = st(); s && seconds > 0.0f) s->fixedDeltaTime = seconds;
}

float Time::timeScale() {
  return st() ? st()->timeScale : 1.0f;
}

void Time::setTimeScale(float scale) {
  if (auto* s = st()) s->timeScale = std::max(0.0f, scale);
}

long long Time::frameCount() {
  return st() ? st()->frameCount : 0;
}

float Time::maximumDeltaTime() {
  return st() ? st()->maximumDeltaTime : 1.0f / 3.0f;
}

void Time::setMaximumDeltaTime(float seconds) {
  if (auto* s = st(); s && seconds > 0.0f) s->maximumDeltaTime = seconds;
}

bool Time::inFixedTimeStep() {
  return st() && st()->inFixedStep;
}

LocalDateTime Time::now() {
  auto* s = st();
  // The date needs no engine: without one the system clock answers.
  return s ? s->clock->localNow() : SystemClock().localNow();
}

}  // namespace tessalo::engine
