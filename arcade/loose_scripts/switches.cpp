// Mute, panels, scene switches and the loading routine.
#include "arcade/loose_scripts/switches.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/loose_scripts/background_load.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::loose_scripts {

// Applies the mute, fades the panels, switches scenes and reports the progress of a background
// load. The mute is pushed to the audio system each update, while the other actions wait for a
// call. Loading runs as a routine that polls the shared load once a frame and passes its progress
// through loadingFraction and loadingText to the slider, the text and the log.
void MusicManager::update() { audio::AudioSystem::instance().setListenerVolume(BGM ? 0.0f : 0.5f); }

void changePanel::start() {
  titlePanel = engine::GameObject::find("titlePanel");
  optionPanel = engine::GameObject::find("optionPanel");
}

void changePanel::ChangeToOption() {
  // A panel missing from the scene (or without its canvas group) is skipped and said, not touched.
  auto fade = [](const engine::Handle<engine::GameObject>& panel, const char* name, float alpha) {
    // Both a lost panel and a panel without the group end up as null here, so one test covers the
    // two cases.
    ui::CanvasGroup* group = panel ? panel->getComponent<ui::CanvasGroup>() : nullptr;
    if (!group) {
      core::Log::warning(std::string("changePanel: no ") + name + " with a canvas group in the scene");
      return;
    }
    group->alpha = alpha;
  };
  fade(titlePanel, "titlePanel", 0.0f);
  fade(optionPanel, "optionPanel", 1.0f);
}

void changeScene::ChangeToScene(const std::string& name) { engine::SceneManager::loadScene(name); }

void GameManager::moveScenes(int) {
  core::Log::debug("Back was clicked");
  engine::SceneManager::loadScene(0);
}

// A progress of 0.45 gives 0.5, shown as "50%"; anything from 0.9 up gives 1.
float loadingFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string loadingText(float p) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return std::to_string(static_cast<long long>(std::nearbyint(p * 100.0f))) + "%";
}

void LoadingManager::LoadLevel(const std::string& sceneName) {
  startRoutine("LoadAsynchronously", LoadAsynchronously(sceneName));
}

// The scene name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine LoadingManager::LoadAsynchronously(std::string sceneName) {
  std::shared_ptr<BackgroundLoad> load = BackgroundLoad::start(sceneName);
  // A load that did not start ends the routine before the loading screen is shown.
  if (!load) co_return;
  if (engine::GameObject* screen = loadingScreen.get()) screen->setActive(true);
  std::string shown;
  while (!load->isDone()) {
    const float p = loadingFraction(load->progress());
    if (ui::Slider* slider = sliderLoading.get()) slider->setValue(p);
    const std::string text = loadingText(p);
    if (ui::Text* t = progressText.get()) t->setText(text);
    // The log gets a line only when the rounded percentage changes, not once a frame.
    if (text != shown) core::Log::debug("loading " + text);
    shown = text;
    co_await engine::nextFrame();
  }
}

}  // namespace tessalo::arcade::loose_scripts
