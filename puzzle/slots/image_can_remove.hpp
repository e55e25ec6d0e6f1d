// One word-length badge beside a word's slots; created hidden and kept hidden in play.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ImageCanRemove final : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_ImageCanRemove";

  engine::Handle<ui::Image> image;
  engine::Handle<ui::Text> text;
  bool ButtonEnable = true;

  const std::string& Word() const { return word_; }
  // Stores the word and shows its number of letters.
  void Word(const std::string& value);
  void Show();
  void Hide();
  void HideText();
  void SetColor(core::Color color);
  void SetButtonEnable(bool isEnable, bool blockRaycast);
  void OnClick() {}
  void OnUp() {}
  void OnDown() {}
  bool IsShown() const;

 protected:
  void awake() override;

 private:
  ui::CanvasGroup* groupOf();
  std::string word_;
};

}  // namespace tessalo::puzzle
