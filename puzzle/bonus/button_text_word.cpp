// A word of the bonus-word panel and its plain text variant.
#include "puzzle/bonus/button_text_word.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/bonus/canvas_word.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle {

namespace {

// Prepares a word's meaning, then asks the main control, when there is one, to show it. Both
// components keep the word given to SetWord and pass it on from ShowCanvasWord; ButtonTextWord
// also ties that to its button's click, after the click sound.
void openMeaning(const std::string& word) {
  CanvasWord::Prepare(word);
  if (shell::ControlMain* main = shell::ControlMain::Instance) main->ShowCanvasWord(word);
}

}  // namespace

void ButtonTextWord::awake() {
  if (!text) text = getComponentInChildren<ui::Text>(true);
  if (!button) button = getComponent<ui::Button>();
  if (button) {
    // The handler holds a handle instead of a raw pointer, so a click arriving after this
    // component is gone does nothing.
    engine::Handle<ButtonTextWord> self(this);
    button->onClick.subscribe([self] {
      if (!self) return;
      if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlayClick();
      self->ShowCanvasWord();
    });
  }
}

void ButtonTextWord::SetWord(const std::string& word) {
  word_ = word;
  if (text) text->setText(word);
}

void ButtonTextWord::ShowCanvasWord() {
  openMeaning(word_);
}

void TextWordButton::SetWord(const std::string& word) {
  word_ = word;
  if (text) text->setText(word);
}

void TextWordButton::ShowCanvasWord() {
  openMeaning(word_);
}

}  // namespace tessalo::puzzle
