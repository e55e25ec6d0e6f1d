// Builders for the table's texts, marks and buttons. They sit on one canvas laid over the table in
// table units (a hundredth of a world unit), so a place on the table is a place on the canvas
// whatever the window's shape.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_layout.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace tessalo::ui

namespace tessalo::domino::table_ui {

inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

// A canvas over the main camera's view whose units are a hundredth of a world unit.
ui::Canvas* makeTableCanvas(const std::string& name, int sortingOrder);
// A rectangle centred at a world point of the table, sized in world units.
engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 worldCentre,
                             core::Vector2 worldSize);
ui::Text* addText(engine::GameObject* object, const std::string& text, float worldHeight, core::Color color,
                  bool bold, ui::TextAnchor alignment);
using ui::addImage;
ui::Button* makeButton(const std::string& name, engine::GameObject* parent, core::Vector2 worldCentre,
                       core::Vector2 worldSize, const std::string& sprite, const std::string& caption);

}  // namespace tessalo::domino::table_ui
