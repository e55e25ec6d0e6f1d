// The loading scene: camera, configuration, the first background, the title, the bar and its
// controller.
#include "platform/engine/game_object.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/save/level_save.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/config/game_config.hpp"
#include "services/consent/consent_manager.hpp"
#include "services/report/facebook_model.hpp"
#include "shell/input/control_input.hpp"
#include "shell/loading/control_loading.hpp"
#include "shell/loading/loading_background.hpp"
#include "shell/loading/loading_progress.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "shell/scenes/scenes.hpp"
#include "shell/screens/screen_platform.hpp"

namespace tessalo::shell::scenes {

void buildLoadingScene() {
  engine::GameObject* camera = makeCamera();

  // The input hub outlives the scene; a second start of the scene keeps the first hub.
  if (ControlInput::Instance == nullptr)
    engine::GameObject::create("ControlInput")->addComponent<ControlInput>();
  // The main-thread queue of the ad code, kept across the change of scene.
  services::MainThreadQueue::Ensure();
  // The configuration component exists before the controller that starts its fetch.
  engine::GameObject::create("GameConfig")->addComponent<services::GameConfig>();
  // The statistics report counts its calls over the whole run, so it outlives the scene.
  if (services::FacebookModel::Instance == nullptr) {
    engine::GameObject* report = engine::GameObject::create("FacebookModel");
    report->addComponent<services::FacebookModel>();
    engine::GameObject::dontDestroyOnLoad(report);
  }
  // The privacy consent is asked for once per process; nothing waits for the answer.
  if (services::ConsentManager::Instance == nullptr) {
    engine::GameObject::create("ConsentManager")->addComponent<services::ConsentManager>();
  }
  services::FacebookModel::sources = {
      [] { return puzzle::LevelSave::current().LoadGameLevel(); },
      [] {
        if (ControlMain* main = ControlMain::Instance) return main->LoadGold();
        return storage::PreferenceStore::current().getInt("gold", services::GameConfig::init_coins);
      },
      [] { return LanguageCode::getSystemLanguageCode(); },
      [] { return screen_platform::Current().AppVersion(); },
      [] { return screen_platform::Current().DeviceModel(); },
  };

  // The background is a canvas of its own so it can outlive the scene.
  ui::Canvas* backgroundCanvas = makeCanvas(LoadingBackground::kObjectName, 0);
  backgroundCanvas->gameObject()->addComponent<LoadingBackground>();

  ui::Canvas* canvas = makeCanvas("CanvasLoading", 1);
  engine::GameObject* root = canvas->gameObject();
  engine::GameObject* title = makeRect("Title", root, {0.5f, 0.5f}, {0.0f, 260.0f}, {1000.0f, 260.0f});
  addText(title, "Tessalo", 170, core::Color(1.0f, 0.9f, 0.55f, 1.0f), true)->shadow = true;
  engine::GameObject* subtitle = makeRect("Subtitle", root, {0.5f, 0.5f}, {0.0f, 110.0f}, {1000.0f, 90.0f});
  addText(subtitle, "word pieces", 56, core::Color(1.0f, 1.0f, 1.0f, 0.85f));

  engine::GameObject* barBack = makeRect("ProgressBack", root, {0.5f, 0.0f}, {0.0f, 360.0f}, {760.0f, 48.0f});
  // Sliced, so the bar and its fill keep round ends at any length.
  addImage(barBack, "progress_back")->type = ui::Image::Type::Sliced;
  engine::GameObject* barFill = makeStretched("ProgressFill", barBack);
  ui::Image* fill = addImage(barFill, "progress_fill", core::Color(1.0f, 0.86f, 0.4f, 1.0f));
  fill->type = ui::Image::Type::Sliced;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;
  fill->setFillAmount(0.0f);
  auto* bar = barBack->addComponent<LoadingProgress>();
  bar->progress = fill;

  auto* controller = engine::GameObject::create("ControlLoading")->addComponent<ControlLoading>();
  controller->mainCamera = camera;
  controller->loadingBackground = backgroundCanvas->gameObject();
  controller->progress = bar;
  engine::Handle<ControlLoading> handle(controller);
  bar->onComplete.subscribe([handle] {
    if (handle) handle->OnLoadingComplete();
  });
}

}  // namespace tessalo::shell::scenes
