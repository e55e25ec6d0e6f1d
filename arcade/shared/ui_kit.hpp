// Canvas parts the arcade games build their screens from, placed in reference pixels from the centre.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::ui {
class Button;
class Canvas;
class Image;
class InputField;
}  // namespace tessalo::ui

namespace tessalo::arcade::ui_kit {

// A canvas of the reference screen's size facing the main camera; `viewHeight` is the height in world
// units that the camera shows (twice its orthographic size), so that the canvas fills the view.
ui::Canvas* makeCanvas(const std::string& name, int sortingOrder, float viewHeight);
// A rectangle centred `at` reference pixels from its parent's centre (y up).
engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 at,
                             core::Vector2 size);
ui::Text* addText(engine::GameObject* object, const std::string& text, int fontSize, core::Color color,
                  ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter);
using ui::addImage;
ui::Button* makeButton(const std::string& name, engine::GameObject* parent, core::Vector2 at, core::Vector2 size,
                       const std::string& sprite, const std::string& caption);
ui::InputField* makeInputField(const std::string& name, engine::GameObject* parent, core::Vector2 at,
                               core::Vector2 size, const std::string& placeholder);

}  // namespace tessalo::arcade::ui_kit
