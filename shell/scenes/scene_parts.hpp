// Small builders the two scenes share: canvases, stretched rectangles, images, texts and buttons.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/ui/image.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace tessalo::ui

namespace tessalo::shell::scenes {

// The camera both scenes use: orthographic, its scene size 960 (the controllers scale it to world
// units for the screen's shape).
engine::GameObject* makeCamera();
// A root camera canvas of 1080 x 1920 canvas units at a sorting order.
ui::Canvas* makeCanvas(const std::string& name, int sortingOrder, engine::GameObject* parent = nullptr);
// A child rectangle at an anchor point (0..1 of the parent), offset and size in canvas units.
engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 anchor,
                             core::Vector2 position, core::Vector2 size);
// A child that fills its parent.
engine::GameObject* makeStretched(const std::string& name, engine::GameObject* parent);
using ui::addImage;
ui::Text* addText(engine::GameObject* object, const std::string& text, int fontSize, core::Color color,
                  bool bold = false);
// A button with a picture and an optional caption child named "Text".
ui::Button* makeButton(const std::string& name, engine::GameObject* parent, core::Vector2 anchor,
                       core::Vector2 position, core::Vector2 size, const std::string& sprite,
                       const std::string& caption = {}, int fontSize = 56);

}  // namespace tessalo::shell::scenes
