// The word-meaning dialog: the word with its hidden letters, and its meanings.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Button;
class RectTransform;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class CanvasWord final : public engine::Component {
 public:
  static inline CanvasWord* Instance = nullptr;

  // Dialog scale 1, meaning text to (0, -100, 0), dialog scale 0.0001.
  void MovePlane();
  // The first `showLength` letters (code points), then one "?" per hidden letter; the meanings below.
  void SetWord(const std::string& word, int showLength);
  // MovePlane and SetWord with the letters the in-game controller lets show (all of them without
  // one), on the dialog in the scene: what the dialog needs before it opens for `word`.
  static void Prepare(const std::string& word);
  // The word text for `word` with `showLength` letters shown.
  static std::string MaskedWord(const std::string& word, int showLength);

  engine::Handle<ui::RectTransform> rectDialog;
  engine::Handle<ui::Text> textWord;
  engine::Handle<ui::Text> textMean;
  engine::Handle<ui::Button> buttonClose;

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tessalo::puzzle
