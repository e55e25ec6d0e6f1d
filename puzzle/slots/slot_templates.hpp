// The templates of one answer slot, one found-word button and one word-length badge, the dark
// slot picture, and a builder for the whole game-text canvas with its screen objects.
#pragma once

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle {

class CanvasGameText;

class SlotTemplates final {
 public:
  static constexpr const char* kSlot = "Prefabs/Pre_ImageComplete";
  static constexpr const char* kButton = "Prefabs/Pre_ButtonComplete";
  static constexpr const char* kBadge = "Prefabs/Pre_ImageCanRemove";

  // Registers the three templates (those already registered are kept) and the "slot_dark"
  // picture.
  static void Register();

  // The game-text canvas of the scene "Game" under `parent` (a canvas's object, or null for a
  // canvas of its own): button layer (the slots go in just before it), tips text, level caption,
  // selection display with its clear button, praise image, and the level-complete panel's
  // captions, progress bar and buttons. Returns the canvas component.
  static CanvasGameText* BuildCanvasGameText(engine::GameObject* parent);
};

}  // namespace tessalo::puzzle
