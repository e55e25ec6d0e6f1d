// A small UI world for the tests: an engine on a hand clock, a 1080 x 1920 screen, a camera,
// the input stage, and helpers to make canvases, buttons and taps.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::ui::testing {

class UiScene {
 public:
  UiScene() {
    engine::Screen::setSize(1080, 1920);
    input::Input::instance().reset();
    EventSystem::reset();
    installInputStage(engine);
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<render::Camera>();
  }
  ~UiScene() {
    input::Input::instance().reset();
    EventSystem::reset();
  }

  Canvas* canvas(const std::string& name, int order) {
    engine::GameObject* o = engine::GameObject::create<RectTransform>(name);
    Canvas* c = o->addComponent<Canvas>();
    c->setSortingOrder(order);
    return c;
  }

  static engine::GameObject* rect(const std::string& name, engine::GameObject* parent, core::Vector2 size,
                                  core::Vector2 pos) {
    engine::GameObject* o = engine::GameObject::create<RectTransform>(name, parent);
    RectTransform::of(o)->setSizeDelta(size);
    RectTransform::of(o)->setAnchoredPosition(pos);
    return o;
  }

  // A button with an image and a caption; counts its clicks into `clicks`.
  static Button* button(const std::string& caption, engine::GameObject* parent, core::Vector2 size, core::Vector2 pos,
                        int* clicks) {
    engine::GameObject* o = rect(caption + "Button", parent, size, pos);
    o->addComponent<Image>()->setSprite("button_blue");
    Button* b = o->addComponent<Button>();
    if (clicks) b->onClick.subscribe([clicks] { ++*clicks; });
    engine::GameObject* t = rect("Caption", o, size, {0, 0});
    Text* text = t->addComponent<Text>();
    text->setText(caption);
    text->raycastTarget = false;
    return b;
  }

  // A full tap at a reference-pixel point (origin top-left): down on one frame, up on the next.
  void tap(core::Vector2 referencePx) {
    input::Input::instance().pressReference(referencePx);
    step();
    input::Input::instance().releaseReference(referencePx);
    step();
  }
  void step() { engine.step(1.0 / 60.0); }

  engine::Engine engine;
};

}  // namespace tessalo::ui::testing
