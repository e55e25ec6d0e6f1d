// The word-meaning dialog: the masked word and its meaning lines.
#include "puzzle/bonus/canvas_word.hpp"

#include <algorithm>

#include "platform/core/utf8.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/bonus/word_meanings.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle {

// Fills the dialog that explains a word, showing letters still hidden from the player as question
// marks. Prepare is the way in: it finds the dialog through Instance, resets its layout, asks
// ControlGame how many letters may show and passes that to SetWord. The close button goes back
// through ControlMain.
void CanvasWord::awake() {
  Instance = this;
  if (!rectDialog) rectDialog = ui::RectTransform::of(this);
  if (buttonClose) {
    buttonClose->onClick.subscribe([] {
      if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlayClick();
      if (shell::ControlMain* main = shell::ControlMain::Instance) main->CanvasBack();
    });
  }
}

void CanvasWord::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CanvasWord::MovePlane() {
  if (rectDialog) rectDialog->setLocalScale(core::Vector3::one());
  if (textMean) textMean->transform()->setLocalPosition({0.0f, -100.0f, 0.0f});
  if (rectDialog) rectDialog->setLocalScale(core::Vector3::one() * 0.0001f);
}

std::string CanvasWord::MaskedWord(const std::string& word, int showLength) {
  const std::size_t length = core::utf8::length(word);
  const std::size_t shown =
      static_cast<std::size_t>(std::clamp<long long>(showLength, 0, static_cast<long long>(length)));
  return core::utf8::substring(word, 0, shown) + std::string(length - shown, '?');
}

void CanvasWord::SetWord(const std::string& word, int showLength) {
  if (textWord) textWord->setText(MaskedWord(word, showLength));
  // Each line brings a break before and after it, which leaves a blank line between neighbouring
  // meanings.
  std::string meaning = "\n";
  for (const std::string& line : WordMeanings::GetWordMean(word).means) meaning += "\n" + line + "\n";
  if (textMean) textMean->setText(meaning);
}

void CanvasWord::Prepare(const std::string& word) {
  CanvasWord* dialog = Instance;
  if (dialog == nullptr) return;
  dialog->MovePlane();
  ControlGame* game = ControlGame::Instance;
  // Length is counted in code points, as in MaskedWord, so an accented letter of several bytes is
  // not counted twice.
  const int shown = game ? game->GetWordShowLength(word) : static_cast<int>(core::utf8::length(word));
  dialog->SetWord(word, shown);
}

}  // namespace tessalo::puzzle
