// The bonus-word panel's word item template, and a builder of the panel for scenes built by code.
#pragma once

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle {

class CanvasBonusWord;

struct BonusTemplates final {
  static constexpr const char* kWordItem = "Prefabs/Pre_ButtonTextWord";
  // Registers kWordItem (kept when already registered).
  static void Register();
  // The panel as a canvas of its own under `parent`, faded out, listing nothing.
  static CanvasBonusWord* BuildPanel(engine::GameObject* parent);
};

}  // namespace tessalo::puzzle
