// Canvas parts for the arcade games.
#include "arcade/shared/ui_kit.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::arcade::ui_kit {

// Builds screen parts as rect objects with graphics and behaviour added on top. makeRect is the
// base of the button and the input field, addText and addImage put the graphics on, and each
// widget is then told which of them it drives. Positions and sizes stay in reference pixels, and
// the canvas scale alone turns them into world units.
ui::Canvas* makeCanvas(const std::string& name, int sortingOrder, float viewHeight) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name);
  auto* canvas = object->addComponent<ui::Canvas>();
  canvas->setSortingOrder(sortingOrder);
  canvas->setSize(ui::referenceResolution());
  // World units per reference pixel: a view 12 units high over a reference height of 1080 gives
  // about 0.011.
  canvas->canvasScale = viewHeight / ui::referenceResolution().y;
  return canvas;
}

engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 at,
                             core::Vector2 size) {
  auto* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  // With both anchors on the parent's centre, the size delta is the whole size and the position is
  // an offset from that centre.
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(at);
  return object;
}

ui::Text* addText(engine::GameObject* object, const std::string& text, int fontSize, core::Color color,
                  ui::TextAnchor anchor) {
  auto* label = object->addComponent<ui::Text>();
  label->setText(text);
  label->fontSize = fontSize;
  label->alignment = anchor;
  label->fontStyle = ui::FontStyle::Bold;
  // Overflow both ways keeps a text larger than its rect in one piece instead of wrapping or
  // cutting it.
  label->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  label->verticalOverflow = ui::VerticalWrapMode::Overflow;
  label->setColor(color);
  // Text takes no pointer hits, so a press on a caption reaches the image behind it.
  label->raycastTarget = false;
  return label;
}

ui::Button* makeButton(const std::string& name, engine::GameObject* parent, core::Vector2 at, core::Vector2 size,
                       const std::string& sprite, const std::string& caption) {
  auto* object = makeRect(name, parent, at, size);
  auto* image = addImage(object, sprite, core::Color::white(), true);
  image->type = ui::Image::Type::Sliced;
  auto* button = object->addComponent<ui::Button>();
  button->targetGraphic = image;
  auto* label = makeRect("Text", object, {0.0f, 0.0f}, size);
  // The cast drops the fraction: a button 90 high gets a font size of 37, from 37.8.
  addText(label, caption, static_cast<int>(size.y * 0.42f), core::Color::white());
  return button;
}

ui::InputField* makeInputField(const std::string& name, engine::GameObject* parent, core::Vector2 at,
                               core::Vector2 size, const std::string& placeholder) {
  auto* object = makeRect(name, parent, at, size);
  auto* image = addImage(object, "panel_white", core::Color::white(), true);
  image->type = ui::Image::Type::Sliced;
  auto* field = object->addComponent<ui::InputField>();
  field->targetGraphic = image;
  // The rect is centred, so 40 less in width leaves 20 pixels free at each side.
  auto* hint = makeRect("Placeholder", object, {0.0f, 0.0f}, {size.x - 40.0f, size.y});
  field->placeholder = addText(hint, placeholder, static_cast<int>(size.y * 0.4f), {0.55f, 0.55f, 0.6f, 1.0f});
  auto* text = makeRect("Text", object, {0.0f, 0.0f}, {size.x - 40.0f, size.y});
  field->textComponent = addText(text, "", static_cast<int>(size.y * 0.45f), {0.15f, 0.15f, 0.2f, 1.0f});
  field->characterLimit = 16;
  return field;
}

}  // namespace tessalo::arcade::ui_kit
