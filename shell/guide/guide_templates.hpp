// Builders of the tutorial's screens: the guide's pop-up canvas, the content, hand, message box,
// arrow and text-block templates, and the second tutorial's two images.
#pragma once

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class CanvasGuide;

// The second tutorial's images: a dimmed hint panel over the board and its caption.
struct Guide2Images final {
  engine::GameObject* imageGuide2 = nullptr;
  engine::GameObject* imageGuideText2 = nullptr;
};

class GuideTemplates final {
 public:
  static constexpr const char* kContent = "Prefabs/Pre_GuideContent";
  static constexpr const char* kTextNormal = "Prefabs/Pre_PopBoxTextNormal";
  static constexpr const char* kHand = "Prefabs/Pre_GuideHand";
  static constexpr const char* kMessageBox = "Prefabs/Pre_GuideMessageBox";
  static constexpr const char* kArrow = "Prefabs/Pre_GuideArrow";

  // Registers the five templates (those already registered are kept).
  static void Register();

  // The guide's pop-up canvas (order 110, its dim layer 109) with CanvasGuide and its GameCanvas,
  // the pop-up's show and hide-completed events bound to CanvasGuide::Show and HideComplete. A root
  // canvas when `parent` is null.
  static CanvasGuide* BuildCanvasGuide(engine::GameObject* parent = nullptr);
  // The second tutorial's two images under `parent` (the animation layer), hidden.
  static Guide2Images BuildGuide2Images(engine::GameObject* parent);
  // Moves the second tutorial's panel up or down so that its arrow's tip lies just inside the
  // bottom edge of `target` (the clue), wherever the level's slot rows have put it.
  static void PointGuide2At(engine::GameObject* panel, const engine::GameObject* target);
};

}  // namespace tessalo::shell
