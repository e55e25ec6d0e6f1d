// The word game's scene builders. The loading scene is a dark screen with the game's name until its
// controller and the scene "Game" join here.
#include "apps/tessalo/scenes.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::apps {

namespace {

using core::Color;
using core::Vector2;

// Makes the object's rectangle match its parent's at whatever size the parent has. With the
// anchors on opposite corners the size delta only adds to the parent's size, so both zeros are
// needed for an exact fit.
ui::RectTransform* stretchFull(engine::GameObject* object) {
  auto* rect = ui::RectTransform::of(object);
  rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->setSizeDelta({0.0f, 0.0f});
  rect->setAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// Runs when the scene is opened, not when it is registered. The camera and the overlay canvas are
// separate roots; the background and the title both hang under the canvas.
void buildLoadingScene() {
  auto* cameraObject = engine::GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->addComponent<render::Camera>();
  camera->backgroundColor = Color(0.07f, 0.08f, 0.13f, 1.0f);

  auto* canvasObject = engine::GameObject::create<ui::RectTransform>("Canvas");
  auto* canvas = canvasObject->addComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;

  auto* background = engine::GameObject::create<ui::RectTransform>("LoadingBackground", canvasObject);
  stretchFull(background);
  auto* image = background->addComponent<ui::Image>();
  image->setSprite("white");
  image->setColor(Color(0.09f, 0.11f, 0.19f, 1.0f));
  // The picture covers the whole canvas, so as a raycast target it would take the pointer
  // everywhere.
  image->raycastTarget = false;

  auto* title = engine::GameObject::create<ui::RectTransform>("Title", canvasObject);
  auto* titleRect = ui::RectTransform::of(title);
  // In a canvas as wide as the program's 1080 screen, a centred title of 1000 leaves 40 free on
  // each side.
  titleRect->setSizeDelta({1000.0f, 260.0f});
  titleRect->setAnchoredPosition({0.0f, 160.0f});
  auto* text = title->addComponent<ui::Text>();
  text->setText("Tessalo");
  text->fontStyle = ui::FontStyle::Bold;
  text->fontSize = 160;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->setColor(Color(1.0f, 0.86f, 0.4f, 1.0f));
  text->raycastTarget = false;
}

}  // namespace

// Hands the engine the builder's address; nothing is built here. The builder is private to this
// source, so this registration is the one way to it.
std::string registerTessaloScenes() {
  engine::SceneManager::registerScene(kFirstScene, buildLoadingScene);
  return kFirstScene;
}

}  // namespace tessalo::apps
