// Small builders the two scenes share.
#include "shell/scenes/scene_parts.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::shell::scenes {

engine::GameObject* makeCamera() {
  auto* object = engine::GameObject::create("Main Camera");
  object->setTag("MainCamera");
  object->transform()->setPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->addComponent<render::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 960.0f;
  camera->backgroundColor = core::Color(0.05f, 0.06f, 0.1f, 1.0f);
  return object;
}

// Creates the object with a RectTransform and sizes the canvas to the shared reference resolution,
// so positions given in the scene builders are in those units.
ui::Canvas* makeCanvas(const std::string& name, int sortingOrder, engine::GameObject* parent) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* canvas = object->addComponent<ui::Canvas>();
  canvas->setSortingOrder(sortingOrder);
  // Only a nested canvas needs the override, which lets its own sorting order count instead of its
  // parent's.
  if (parent != nullptr) canvas->setOverrideSorting(true);
  canvas->setSize(ui::referenceResolution());
  return canvas;
}

engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 anchor,
                             core::Vector2 position, core::Vector2 size) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  // Both anchors sit on one point, so the size delta is the full size and the position is an
  // offset from that point: anchor {0.5, 0} with position {0, 360} lies 360 units above the
  // parent's bottom centre.
  rect->setAnchors(anchor, anchor);
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(position);
  return object;
}

engine::GameObject* makeStretched(const std::string& name, engine::GameObject* parent) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  // The anchors span the parent's opposite corners, so a zero size delta means exactly the
  // parent's size, and the object follows it when it changes.
  rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->setSizeDelta({0.0f, 0.0f});
  rect->setAnchoredPosition({0.0f, 0.0f});
  return object;
}

ui::Text* addText(engine::GameObject* object, const std::string& text, int fontSize, core::Color color, bool bold) {
  auto* label = object->addComponent<ui::Text>();
  label->setText(text);
  label->fontSize = fontSize;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
  label->setColor(color);
  // Labels take no taps, so a caption lying over a button does not block the button beneath it.
  label->raycastTarget = false;
  return label;
}

// Returns the button with no click handler; the caller subscribes to onClick.
ui::Button* makeButton(const std::string& name, engine::GameObject* parent, core::Vector2 anchor,
                       core::Vector2 position, core::Vector2 size, const std::string& sprite,
                       const std::string& caption, int fontSize) {
  auto* object = makeRect(name, parent, anchor, position, size);
  auto* image = addImage(object, sprite, core::Color::white(), true);
  auto* button = object->addComponent<ui::Button>();
  button->targetGraphic = image;
  // An empty caption creates no "Text" child and leaves fontSize unused, as for the word dialog's
  // close button, which gets an icon child instead.
  if (!caption.empty()) {
    auto* label = makeStretched("Text", object);
    addText(label, caption, fontSize, core::Color::white(), true);
  }
  return button;
}

}  // namespace tessalo::shell::scenes
