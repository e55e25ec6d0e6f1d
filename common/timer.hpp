// A stopwatch on game time or on real time since start-up, in 32-bit float seconds.
#pragma once

namespace tessalo::common {

// Reads the engine's clock (engine::Time), so it counts only while an engine runs. A game-time
// timer stands still at a time scale of 0; a real-time one does not. Main thread only.
class Timer final {
 public:
  // Stopped, nothing elapsed.
  explicit Timer(bool useRealTime);
  // Stopped; the next Start continues from `offset` seconds.
  Timer(bool useRealTime, float offset);

  bool UseRealTime() const { return useRealTime_; }
  void SetUseRealTime(bool useRealTime) { useRealTime_ = useRealTime; }
  bool IsRunning() const { return isRunning_; }
  void SetIsRunning(bool running) { isRunning_ = running; }

  // Counts from the stored offset (a Pause's value, else 0), which it then forgets. On a running
  // timer this starts the count again from that offset.
  void Start();
  // From zero, now.
  void Restart();
  // Zero and stopped.
  void Reset();
  // Stops and keeps the value, so that the next Start continues from it.
  void Pause();
  // Stops; the value stays readable until the next Start.
  void Stop();

  // While running, brought up to date first.
  float Elapsed();
  float NowTime() const;

 private:
  bool useRealTime_ = false;
  bool isRunning_ = false;
  float startTime_ = 0.0f;
  float elapsed_ = 0.0f;
  float startOffset_ = 0.0f;
};

}  // namespace tessalo::common
