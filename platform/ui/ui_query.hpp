// Questions scripts and tests ask of the screen: which element shows a text, and where to tap it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::ui {

class Text;

struct TextTarget final {
  Text* text = nullptr;
  engine::GameObject* element = nullptr;  // the object that takes the tap
  core::Vector2 screenCentre;             // pixels, origin lower-left
  core::Vector2 referenceCentre;          // reference pixels (1080 x 1920), origin top-left
};

// The topmost interactable element showing exactly this text (surrounding spaces ignored) whose
// centre a tap would reach; nothing when no such element is on screen.
std::optional<TextTarget> findTapTarget(std::string_view text);

// Whether a text element shows the text and can be seen (active, alpha above zero, inside its
// masks and the screen).
bool isTextShown(std::string_view text);

}  // namespace tessalo::ui
