// The frame clock of the current engine: scaled and unscaled frame time, game time, real time,
// the fixed physics step, the time scale, the frame count and the local date.
#pragma once

#include "platform/engine/clock.hpp"

namespace tessalo::engine {

// All values are those of the frame in progress, in seconds. Main thread only.
class Time final {
 public:
  // Scaled frame time; inside fixedUpdate and the physics stage it is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Game time at the start of this frame: the sum of scaled frame times (within a physics step,
  // the time of that step).
  static double time();
  // The sum of unscaled frame times.
  static double unscaledTime();
  // Real seconds since the engine started, read from the clock at the moment of the call.
  static double realtimeSinceStartup();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  static float timeScale();
  // Negative values read as 0.
  static void setTimeScale(float scale);
  // Frames begun so far: 1 during the first frame.
  static long long frameCount();
  // Frame times above this are cut to it, so a long stall runs a bounded number of physics steps.
  // 1/3 s on a real clock; unbounded on a hand-stepped one, where a step means what it says.
  static float maximumDeltaTime();
  static void setMaximumDeltaTime(float seconds);
  static bool inFixedTimeStep();
  static LocalDateTime now();
};

}  // namespace tessalo::engine
