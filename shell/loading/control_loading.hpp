// The loading screen's controller: screen geometry, the first background, the background load of the
// scene "Game", the loading steps (configuration, level list, dictionary, ads), the 0.1 s ticks of the
// bar and the gate that hands over to the game.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {
class GameObject;
class SceneLoad;
}  // namespace tessalo::engine

namespace tessalo::shell {

class LoadingProgress;

class ControlLoading final : public engine::Component {
 public:
  static constexpr const char* kGameScene = "Game";
  static constexpr float kTickSeconds = 0.1f;
  static constexpr float kTickProgress = 1.0f / 60.0f;  // 0.016666668 in single precision
  static constexpr float kBarCap = 0.9f;
  static constexpr float kTallAspect = 16.0f / 9.0f;

  static inline ControlLoading* Instance = nullptr;

  engine::Handle<engine::GameObject> mainCamera;
  engine::Handle<engine::GameObject> loadingBackground;
  engine::Handle<LoadingProgress> progress;
  engine::Handle<engine::GameObject> notdestroyforadsgameobject;
  std::shared_ptr<engine::SceneLoad> operation;

  // The loading steps and the simulated progress; start at 0 once per process.
  static inline int completeflag = 0;
  static inline int initflag = 0;
  static inline float currentprogress = 0.0f;
  static inline int tik = 0;
  static inline int maxtik = 60;
  // Tests only: the counters back to a fresh process.
  static void ResetCounters();

  // One tick: schedules itself 0.1 s later until the gate opens.
  void showProgress();
  void loadToHome();
  // The bar's onComplete: the app-open ad, or the scene "Game" at once.
  void OnLoadingComplete();
  engine::Routine LoadingImageProgress();

  // The two resource steps; each counts exactly once, whatever happens inside.
  void LoadBonus();
  void LoadWords();

  // The loading screen could not reach a playable game: why, shown on screen instead of the bar.
  const std::string& fatalError() const { return fatalError_; }
  bool gateOpened() const { return gateOpened_; }

  static std::string GetTheTranslateFile();
  static std::string getGuidWord();
  static int getGuidePosition();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void fitScreen();
  void startConfiguration();
  void storeCountryCode();
  void showFatalError(const std::string& why);

  std::string fatalError_;
  bool gateOpened_ = false;
  bool configCounted_ = false;
  bool configParsed_ = false;
};

}  // namespace tessalo::shell
