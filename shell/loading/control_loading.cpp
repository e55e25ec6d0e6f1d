// The loading screen's controller.
#include "shell/loading/control_loading.hpp"

#include <exception>

#include "platform/app/start_failure.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/save/level_save.hpp"
#include "services/ads/control_ads.hpp"
#include "services/ads/open_ads_manager.hpp"
#include "services/config/game_config.hpp"
#include "shell/loading/loading_background.hpp"
#include "shell/loading/loading_gate.hpp"
#include "shell/loading/loading_progress.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/language_guide.hpp"
#include "shell/main/control_main.hpp"
#include "shell/resources/packed_resources.hpp"

namespace tessalo::shell {

namespace {

// Takes the game from its first frame to the scene "Game". awake fits the screen, starts the held
// scene load, runs the loading steps and schedules showProgress; the steps report through the
// static counters completeflag and initflag. Each tick hands those counters to
// LoadingGate::IsOpen, and once it answers yes, loadToHome either starts the bar's last eases or
// calls OnLoadingComplete itself. OnLoadingComplete then lifts the hold on the scene, directly or
// by way of the app-open ad. A non-empty fatalError_ ends the ticks, and an error canvas takes the
// place of the hand-over.
constexpr int kFrameRate = 60;
constexpr const char* kCountryCodeKey = "countryCode";

// The folder is looked up on each read, not when the function is made, so the reader follows
// whatever folder is current at that moment.
ResourceBytes resourceBytes() {
  return [](const std::string& path) { return resources::ResourceFolder::current().loadBytes(path); };
}

int savedLevel() { return puzzle::LevelSave::current().LoadGameLevel(); }

}  // namespace

// Covers just the static counters, which outlive a controller; fatalError_, gateOpened_ and the
// two configuration flags belong to the object and start fresh with a new one.
void ControlLoading::ResetCounters() {
  completeflag = 0;
  initflag = 0;
  currentprogress = 0.0f;
  tik = 0;
  maxtik = 60;
}

std::string ControlLoading::GetTheTranslateFile() { return LanguageCode::GetTheTranslateFile(); }
std::string ControlLoading::getGuidWord() { return LanguageGuide::getGuidWord(); }
int ControlLoading::getGuidePosition() { return LanguageGuide::getGuidePosition(); }

// LoadBonus and LoadWords run to their end in here, before the first tick is scheduled, so by then
// completeflag already holds their two counts and only the configuration can still be open.
void ControlLoading::awake() {
  Instance = this;
  // 1. Frame rate and single touch.
  engine::Application::setTargetFrameRate(kFrameRate);
  input::Input::instance().multiTouchEnabled = false;
  // 2. Camera and background for the screen's shape.
  fitScreen();
  // 3. The first background, kept across the change of scene.
  if (loadingBackground) {
    if (auto* background = loadingBackground->getComponent<LoadingBackground>()) background->SetBackground();
    engine::GameObject::dontDestroyOnLoad(loadingBackground.get());
  }
  // 4. The scene "Game" in the background, held at 0.9.
  operation = engine::SceneManager::loadSceneAsync(kGameScene);
  // Without the hold the new scene would replace the loading screen as soon as it was loaded,
  // before the gate or the ad had a say.
  if (operation) operation->setAllowSceneActivation(false);
  // 5 and 6. The configuration: one parse count and one step count on every path.
  startConfiguration();
  // 7. Dictionary and level list.
  LoadBonus();
  LoadWords();
  // 8. The app-open ad and the ad client, whose delayed routines run on this surviving controller.
  services::OpenAdsManager::LoadAd();
  services::ControlAds::InitAds(this);
  // 9. The network country, once.
  storeCountryCode();
  // 10. The ticks, on an object that outlives the scene.
  invoke("showProgress", kTickSeconds, &ControlLoading::showProgress);
  engine::GameObject::dontDestroyOnLoad(gameObject());
  // Reported last, so that a level error found above keeps its own message: showFatalError holds
  // on to the first reason.
  if (!operation) showFatalError("The game screen is missing from this build.");
}

// Another controller may have taken over Instance in its awake; the end of the older one must not
// clear that.
void ControlLoading::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The design size is 1080 by 1920. A taller screen keeps the width: 1080 by 2400 has a = 2.22,
// which gives a camera size of 1200 times kCanvasScale and a background of 1080 by 2400. Other
// screens keep the height: 1536 by 2048 has a = 1.33 and gets a background of 1440 by 1920.
void ControlLoading::fitScreen() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Both numbers are divisors further on, the width here and the height through 1920 / a, so
  // without a real screen size the camera and background stay as they are.
  if (width <= 0.0f || height <= 0.0f) return;
  const float a = height / width;
  render::Camera* camera = mainCamera ? mainCamera->getComponent<render::Camera>() : nullptr;
  // The background is a canvas of its own (it outlives the scene), or a rectangle on one.
  auto sizeBackground = [this](core::Vector2 size) {
    if (!loadingBackground) return;
    if (auto* canvas = loadingBackground->getComponent<ui::Canvas>()) {
      canvas->setSize(size);
    } else if (auto* rect = ui::RectTransform::of(loadingBackground.get())) {
      rect->setSizeDelta(size);
    }
  };
  // A screen of exactly 16:9 takes the second branch, which gives the same 1080 by 1920
  // background.
  if (a > kTallAspect) {
    const float size = 540.0f * a * ui::kCanvasScale;
    if (camera) camera->orthographicSize = size;
    core::Log::info("Camera1:" + std::to_string(size));
    sizeBackground({1080.0f, 1080.0f * a});
  } else {
    float size = 0.0f;
    if (camera) {
      // Scales the size the camera already has, so a second call would scale it again; the tall
      // branch sets the size outright.
      camera->orthographicSize *= ui::kCanvasScale;
      size = camera->orthographicSize;
    }
    core::Log::info("Camera2:" + std::to_string(size));
    sizeBackground({1920.0f / a, 1920.0f});
  }
}

// Every path has to raise both counters. The gate wants initflag above 0 and completeflag at 3,
// two of which come from LoadBonus and LoadWords, so a path that left out a count would keep the
// loading screen waiting for good.
void ControlLoading::startConfiguration() {
  services::GameConfig* config = services::GameConfig::Instance;
  if (config == nullptr) {
    // Without the configuration component the built-in settings stand; the step still counts.
    core::Log::error("[Loading] no configuration component; the built-in settings apply");
    ++initflag;
    ++completeflag;
    configParsed_ = configCounted_ = true;
    return;
  }
  // The handlers hold a handle because the configuration can call them after this controller is
  // gone; the static counters can be raised without it.
  engine::Handle<ControlLoading> self(this);
  config->onInitCompleted.subscribe([self] {
    ++initflag;
    if (self) self->configParsed_ = true;
  });
  config->onFetchFinished.subscribe([self] {
    ++completeflag;
    if (self) self->configCounted_ = true;
  });
  try {
    config->TryFetchConfigFileWithInit();
  } catch (const std::exception& e) {
    core::Log::error(std::string("[Loading] configuration failed: ") + e.what());
    // The flags tell which handlers ran before the throw. If the parse was reported and the fetch
    // was not, only completeflag is raised here, and no step counts twice.
    if (!configParsed_) {
      ++initflag;
      configParsed_ = true;
    }
    if (!configCounted_) {
      ++completeflag;
      configCounted_ = true;
    }
  }
}

// A failure here is only logged and the game starts without a bonus dictionary, while LoadWords
// treats its own failure as fatal. The count stands after the try block, so an exception does not
// skip it.
void ControlLoading::LoadBonus() {
  try {
    BonusLoad load = PackedResources::LoadBonus(resourceBytes(), LanguageCode::getSystemLanguageCode());
    if (load.ok()) {
      ControlMain::bonusDictionary = std::move(load.dictionary);
      ControlMain::bonusDictionaryLanguage = load.code;
    } else {
      core::Log::error("[Loading] no bonus dictionary: " + load.error);
      ControlMain::bonusDictionary.reset();
    }
  } catch (const std::exception& e) {
    core::Log::error(std::string("[Loading] bonus dictionary failed: ") + e.what());
    ControlMain::bonusDictionary.reset();
  }
  ++completeflag;
}

void ControlLoading::LoadWords() {
  try {
    LevelListLoad load = PackedResources::LoadWords(resourceBytes(), LanguageCode::getSystemLanguageCode(), savedLevel());
    // The list is taken over even from a failed load, but levelsLanguage changes only with a good
    // one.
    ControlMain::listStrings = std::move(load.list);
    if (load.ok()) ControlMain::levelsLanguage = load.code;
    core::Log::info("[Loading] levels: " + std::to_string(ControlMain::listStrings.size()));
    if (!load.ok() || ControlMain::listStrings.empty()) {
      // The fallback text does more than fill the screen: an empty fatalError_ means no error, so
      // an empty reason would let the ticks go on.
      showFatalError(load.error.empty() ? std::string("No level could be read.") : load.error);
    }
  } catch (const std::exception& e) {
    ControlMain::listStrings.clear();
    showFatalError(std::string("The levels could not be read: ") + e.what());
  }
  ++completeflag;
}

// The first stored answer is kept on later starts. An answer that is not two characters long is
// not stored, so the next start asks again.
void ControlLoading::storeCountryCode() {
  storage::PreferenceStore& prefs = storage::PreferenceStore::current();
  if (prefs.hasKey(kCountryCodeKey)) return;
  const std::string code = services::GameConfig::GetISOCountryCode();
  if (code.size() == 2) prefs.setString(kCountryCodeKey, code);
}

// With maxtik at 60 the gate opens after 6 s at the earliest. currentprogress grows by 1/60 a
// tick, so it reaches kBarCap around tick 54, and from there the bar stands still until the gate
// opens. A tick that returns early schedules no successor, which ends the chain.
void ControlLoading::showProgress() {
  ++tik;
  currentprogress += kTickProgress;
  if (!fatalError_.empty()) return;  // the error screen stays; nothing more to wait for
  LoadingGateState state;
  state.completeflag = completeflag;
  state.initflag = initflag;
  state.sceneProgress = operation ? operation->progress() : 0.0f;
  state.tik = tik;
  state.maxtik = maxtik;
  if (LoadingGate::IsOpen(state)) {
    gateOpened_ = true;
    core::Log::info("[Loading] gate open at tick " + std::to_string(tik));
    loadToHome();
    return;
  }
  if (currentprogress < kBarCap && progress) progress->SetTarget(currentprogress);
  invoke("showProgress", kTickSeconds, &ControlLoading::showProgress);
}

// At tick 60 currentprogress is close to 1, so SetRandomProgress goes straight to SetComplete(1).
// Without a bar no onComplete would come, so the hand-over is called directly.
void ControlLoading::loadToHome() {
  if (progress) {
    progress->SetRandomProgress(currentprogress);
  } else {
    OnLoadingComplete();
  }
}

void ControlLoading::OnLoadingComplete() {
  // No load means no scene to let in; awake has already put up the error screen for this case.
  if (!operation) return;
  // A shown app-open ad lets the scene in itself once it closes or fails.
  if (savedLevel() >= services::GameConfig::after_level && services::OpenAdsManager::ShowAdIfAvailable(operation)) {
    // The scene stays held on this path, as the ad now has the load. A saved level below
    // after_level fails the first test, so ShowAdIfAvailable is not even called.
    return;
  }
  operation->setAllowSceneActivation(true);
}

// Follows the real load instead of the simulated ticks. A held load stops at 0.9 and does not
// become done, so the loop needs the kBarCap test to end. The bar is checked again after each wait
// because it may be destroyed meanwhile.
engine::Routine ControlLoading::LoadingImageProgress() {
  while (operation && !operation->isDone() && operation->progress() < kBarCap) {
    if (progress) progress->SetTarget(operation->progress());
    co_await engine::nextFrame();
  }
  co_await engine::waitSeconds(1.0f);
  if (progress) progress->SetComplete(kBarCap);
}

void ControlLoading::showFatalError(const std::string& why) {
  // Only the first reason is kept, reported and drawn, so there is one error canvas however many
  // steps fail.
  if (!fatalError_.empty()) return;
  fatalError_ = why;
  core::Log::error("[Loading] the game cannot start: " + why);
  // The screen below says it to a player; the run's exit status says it to whoever started it.
  app::reportStartFailure(why);
  engine::GameObject* canvasObject = engine::GameObject::create<ui::RectTransform>("CanvasError");
  auto* canvas = canvasObject->addComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  canvas->setSortingOrder(1000);
  engine::GameObject* panel = engine::GameObject::create<ui::RectTransform>("ErrorPanel", canvasObject);
  auto* panelRect = ui::RectTransform::of(panel);
  // Anchors in opposite corners with a size delta of zero stretch the panel over the whole canvas.
  panelRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  panelRect->setSizeDelta({0.0f, 0.0f});
  auto* shade = panel->addComponent<ui::Image>();
  shade->setSprite("white");
  // Opaque: the loading screen's own title must not show through the message.
  shade->setColor(core::Color(0.05f, 0.05f, 0.09f, 1.0f));
  // Each box is 400 high and the two centres lie 280 apart, so the boxes overlap by 120. The text
  // is centred in its box, so a long reason grows up toward the title as well as down.
  auto addText = [canvasObject](const std::string& name, const std::string& text, int size, float y) {
    engine::GameObject* object = engine::GameObject::create<ui::RectTransform>(name, canvasObject);
    auto* rect = ui::RectTransform::of(object);
    rect->setSizeDelta({960.0f, 400.0f});
    rect->setAnchoredPosition({0.0f, y});
    auto* label = object->addComponent<ui::Text>();
    label->setText(text);
    label->fontSize = size;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->setColor(core::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->raycastTarget = false;
  };
  addText("ErrorTitle", "Tessalo cannot start", 80, 160.0f);
  addText("ErrorText", why, 48, -120.0f);
}

}  // namespace tessalo::shell
