// A word of the bonus-word panel: shows its word, opens its meaning when tapped.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Button;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ButtonTextWord final : public engine::Component {
 public:
  void SetWord(const std::string& word);
  const std::string& GetWord() const { return word_; }
  void ShowCanvasWord();

  engine::Handle<ui::Text> text;
  engine::Handle<ui::Button> button;

 protected:
  void awake() override;

 private:
  std::string word_;
};

// A plain text variant; nothing creates it.
class TextWordButton final : public engine::Component {
 public:
  void SetWord(const std::string& word);
  void ShowCanvasWord();

  engine::Handle<ui::Text> text;

 private:
  std::string word_;
};

}  // namespace tessalo::puzzle
