// The rule that lets the loading screen hand over to the game.
#pragma once

namespace tessalo::shell {

// What the gate looks at on each tick of the loading screen.
struct LoadingGateState final {
  int completeflag = 0;        // finished loading steps: level list, dictionary, configuration
  int initflag = 0;            // configuration parses
  float sceneProgress = 0.0f;  // the background load of "Game"; a held load waits at 0.9
  int tik = 0;                 // ticks so far
  int maxtik = 60;             // fewest ticks before the gate may open
};

class LoadingGate final {
 public:
  static constexpr int kLoadingSteps = 3;
  static constexpr float kSceneReady = 0.9f;

  // Open when all three steps have finished, the configuration was parsed, the scene is ready and
  // the loading screen has been shown for its minimum time.
  static bool IsOpen(const LoadingGateState& state) {
    return state.completeflag >= kLoadingSteps && state.initflag > 0 && state.sceneProgress >= kSceneReady &&
           state.tik >= state.maxtik;
  }
};

}  // namespace tessalo::shell
