// The table's canvas and its parts.
#include "domino/scene/table_ui.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::domino::table_ui {

ui::Canvas* makeTableCanvas(const std::string& name, int sortingOrder) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name);
  auto* canvas = object->addComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
  // One canvas unit is 1 / 100 = 0.01 world units, the inverse of the factor makeRect and addText
  // multiply by: a width of 1.5 becomes 150 units and shows as 1.5 again. The two sides must
  // change together.
  canvas->canvasScale = 1.0f / kCanvasUnitsPerWorldUnit;
  canvas->setSortingOrder(sortingOrder);
  return canvas;
}

engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 worldCentre,
                             core::Vector2 worldSize) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  // With both anchors on the parent's middle, the size delta is the whole size instead of an
  // addition to the parent's, and the position is an offset from that middle. For a nested
  // rectangle worldCentre therefore counts from the parent.
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setSizeDelta(worldSize * kCanvasUnitsPerWorldUnit);
  rect->setAnchoredPosition(worldCentre * kCanvasUnitsPerWorldUnit);
  return object;
}

ui::Text* addText(engine::GameObject* object, const std::string& text, float worldHeight, core::Color color,
                  bool bold, ui::TextAnchor alignment) {
  auto* label = object->addComponent<ui::Text>();
  label->setText(text);
  // The cast drops the fraction: a height of 0.336 gives 33.6 and so a font size of 33, and a
  // height under 0.01 gives 0.
  label->fontSize = static_cast<int>(worldHeight * kCanvasUnitsPerWorldUnit);
  label->alignment = alignment;
  label->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
  label->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  label->verticalOverflow = ui::VerticalWrapMode::Overflow;
  label->setColor(color);
  label->shadow = true;
  // A caption lies over its button, so it must let presses through to the image behind.
  label->raycastTarget = false;
  return label;
}

ui::Button* makeButton(const std::string& name, engine::GameObject* parent, core::Vector2 worldCentre,
                       core::Vector2 worldSize, const std::string& sprite, const std::string& caption) {
  auto* object = makeRect(name, parent, worldCentre, worldSize);
  auto* image = addImage(object, sprite, core::Color::white(), true);
  image->type = ui::Image::Type::Sliced;
  auto* button = object->addComponent<ui::Button>();
  button->targetGraphic = image;
  // The zero centre puts the caption on the button's own middle, wherever the button stands.
  auto* label = makeRect("Text", object, {0.0f, 0.0f}, worldSize);
  addText(label, caption, worldSize.y * 0.42f, core::Color::white(), true, ui::TextAnchor::MiddleCenter);
  return button;
}

}  // namespace tessalo::domino::table_ui
