// The scene "Game": every screen of play, built in the order their controllers need each other.
#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "shell/loading/canvas_loading.hpp"
#include "shell/loading/loading_progress.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "shell/scenes/scenes.hpp"

namespace tessalo::shell::scenes {

void buildGameScene() {
  engine::GameObject* camera = makeCamera();

  auto* main = engine::GameObject::create("ControlMain")->addComponent<ControlMain>();
  main->mainCamera = camera;

  // The second, short bar: it fills on the first frame, then opens the main screen.
  ui::Canvas* loadingCanvas = makeCanvas("CanvasLoading", 400);
  engine::GameObject* barBack =
      makeRect("ProgressBack", loadingCanvas->gameObject(), {0.5f, 0.0f}, {0.0f, 360.0f}, {760.0f, 48.0f});
  addImage(barBack, "progress_back");
  ui::Image* fill = addImage(makeStretched("ProgressFill", barBack), "progress_fill");
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;
  fill->setFillAmount(0.9f);
  auto* bar = barBack->addComponent<LoadingProgress>();
  bar->progress = fill;
  auto* second = loadingCanvas->gameObject()->addComponent<CanvasLoading>();
  second->progress = bar;
  engine::Handle<ControlMain> handle(main);
  engine::Handle<engine::GameObject> loadingObject(loadingCanvas->gameObject());
  bar->onComplete.subscribe([handle, loadingObject] {
    if (loadingObject) loadingObject->setActive(false);
    if (handle) handle->DisplayCanvasMain();
  });
}

}  // namespace tessalo::shell::scenes
