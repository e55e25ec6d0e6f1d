// The bonus-word panel: its word list, progress, reward text, and how it opens and closes.
#include "puzzle/bonus/canvas_bonus_word.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/bonus/button_bonus_word.hpp"
#include "puzzle/bonus/button_text_word.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle {

namespace {

using core::Vector3;

// Turns a list of words into a grid of items inside a box that grows in over the game and shrinks
// out again. Open rebuilds the items, leaves the box at the tiny kHidden scale and hands over to
// Show, which colours the panel and starts the effects; Hide runs the effects backwards and drops
// the items a moment later. The progress bar works apart from this: the setters store targetFill,
// and update eases the drawn fill towards it.
constexpr float kHidden = 0.0001f;
constexpr int kItemRows = 5;
constexpr float kItemHeight = 88.0f;
constexpr float kItemGap = 16.0f;

void clickAndHide(const engine::Handle<CanvasBonusWord>& panel) {
  if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlayClick();
  if (panel) panel->Hide();
}

// Changes only the height, so the sideways centring done in awake survives a banner shift.
void shiftY(ui::RectTransform* rect, float f) {
  if (rect == nullptr) return;
  const core::Vector2 at = rect->anchoredPosition();
  rect->setAnchoredPosition({at.x, at.y + f});
}

}  // namespace

void CanvasBonusWord::awake() {
  Instance = this;
  if (!canvas) canvas = getComponent<ui::Canvas>();
  if (imageProgress) imageProgress->setColor(shell::ControlMain::blockSelectColorByLevel());
  if (rectBox) {
    const ui::RectTransform* own = ui::RectTransform::of(this);
    const float width = own ? own->rect().width : 0.0f;
    // The box keeps 17 units free on either side: a panel 1080 wide gives a box 1046 wide, and a
    // pivot of 0 then puts its x at -523.
    rectBox->setSizeDelta({width - 34.0f, 850.0f});
    // Centred across the panel whatever its pivot, on a screen of any width.
    rectBox->setAnchoredPosition(
        {(rectBox->pivot().x - 0.5f) * (width - 34.0f), rectBox->anchoredPosition().y});
  }
  // The click handlers hold a handle instead of a bare this, and clickAndHide tests it before
  // calling Hide.
  engine::Handle<CanvasBonusWord> self(this);
  if (buttonClose) buttonClose->onClick.subscribe([self] { clickAndHide(self); });
  if (buttonBonusWord2 && buttonBonusWord2->button)
    buttonBonusWord2->button->onClick.subscribe([self] { clickAndHide(self); });
}

void CanvasBonusWord::onDestroy() {
  // Only the registered panel clears the pointer, so destroying an older one after a newer one has
  // awoken leaves the newer one reachable.
  if (Instance == this) Instance = nullptr;
}

void CanvasBonusWord::update() {
  // fillVelocity carries the easing speed from one frame to the next, so a target that changes
  // midway bends the movement without restarting it.
  if (imageProgress)
    imageProgress->setFillAmount(shell::dampedStep(imageProgress->fillAmount(), targetFill, fillVelocity,
                                                   smoothTime, engine::Time::deltaTime()));
}

void CanvasBonusWord::Open(const std::vector<std::string>& words) {
  // The old items go first because AddTextBonusWords only appends. An empty list still opens the
  // panel, with no items in it.
  ClearTextBonusWords();
  for (const std::string& word : words) AddTextBonusWords(word);
  MovePlane();
  Show();
  if (ControlGame* game = ControlGame::Instance) game->isShowBonus = true;
}

void CanvasBonusWord::AddTextBonusWords(const std::string& word) {
  // A close just before would otherwise wipe the list being built.
  cancelInvoke("ClearTextBonusWords");
  // The box stands at full size while the item is created and placed, then shrinks back below. A
  // call made while the panel is open therefore hides the box until Show runs again.
  if (rectBox) rectBox->setLocalScale(Vector3::one());
  engine::GameObject* parent = rectWordList ? rectWordList->gameObject() : gameObject();
  engine::GameObject* item = engine::Templates::instantiate(preWordItem, parent);
  ButtonTextWord* wordItem = item ? item->getComponent<ButtonTextWord>() : nullptr;
  if (wordItem != nullptr) {
    item->transform()->setLocalScale(Vector3::one());
    wordItem->SetWord(word);
    item->setActive(true);
    items.emplace_back(wordItem);
    // Every item is placed again after each addition, because the sixteenth word changes the
    // column count and with it the place of the earlier ones.
    LayOutItems();
  } else {
    core::Log::warning("CanvasBonusWord", "no word item template at '" + preWordItem + "'");
    engine::GameObject::destroy(item);
  }
  if (rectBox) rectBox->setLocalScale(Vector3::one() * kHidden);
}

void CanvasBonusWord::LayOutItems() {
  if (!rectWordList) return;
  const core::Vector2 area = rectWordList->rect().size();
  // Three words a row, four once five rows of three are not enough; the rows start at the top.
  const int count = static_cast<int>(items.size());
  // Fifteen words make five rows of three; sixteen make four rows of four. Above twenty words a
  // sixth row begins, as the columns stop at four.
  const int columns = count <= kItemRows * 3 ? 3 : 4;
  const float cellWidth = area.x / static_cast<float>(columns);
  for (int i = 0; i < count; ++i) {
    const engine::Handle<ButtonTextWord>& word = items[static_cast<std::size_t>(i)];
    ui::RectTransform* item = word ? ui::RectTransform::of(word.get()) : nullptr;
    // A lost item is skipped but its index still counts, so its cell stays empty and the others
    // keep their places.
    if (item == nullptr) continue;
    const int column = i % columns, row = i / columns;
    item->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item->setSizeDelta({cellWidth - kItemGap, kItemHeight});
    // Anchors are at the list's centre, so half the area is taken off to start from the left and
    // top edges. With an area 900 wide and three columns, cells are 300 wide, items 284, and the
    // first centre lies at x = -300. Rows are 104 apart, the first centre 52 below the top.
    item->setAnchoredPosition({-area.x * 0.5f + cellWidth * (static_cast<float>(column) + 0.5f),
                               area.y * 0.5f - (kItemHeight + kItemGap) * (static_cast<float>(row) + 0.5f)});
  }
}

void CanvasBonusWord::MovePlane() {
  if (rectBox) rectBox->setLocalScale(Vector3::one());
  if (rectWordList) rectWordList->setLocalPosition(Vector3::zero());
  if (rectBox) rectBox->setLocalScale(Vector3::one() * kHidden);
}

void CanvasBonusWord::Show() {
  if (imageBox) imageBox->setColor(shell::ControlMain::blockNormalColorByLevel());
  if (imageProgress) imageProgress->setColor(shell::ControlMain::blockSelectColorByLevel());
  ControlGame* game = ControlGame::Instance;
  // The position is copied at every showing, since the bonus button may have been lifted for the
  // banner in the meantime.
  if (buttonBonusWord2 && game && game->gameObjectBonus)
    buttonBonusWord2->transform()->setPosition(game->gameObjectBonus->transform()->position());
  // The copy over the bonus button wears that button's face, tinted as the level tints it.
  if (buttonBonusWord2 && game && game->buttonBonusWord) {
    auto* face = game->buttonBonusWord->getComponent<ui::Image>();
    auto* copy = buttonBonusWord2->getComponent<ui::Image>();
    if (face && copy) copy->setColor(face->color());
  }
  // Show sets this flag, while ControlGame's isShowBonus is set in Open; Hide clears both. Calling
  // Show by itself leaves the game's flag as it was.
  if (shell::ControlMain* main = shell::ControlMain::Instance) main->isShowBonusWord = true;
  if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlaySoundIn();
  if (canvas) canvas->setSortingOrder(200);
  if (auto* fade = getComponent<shell::CanvasAlpha>()) fade->Display();
  if (shell::UIScale* grow = rectBox ? rectBox->getComponent<shell::UIScale>() : nullptr) grow->Display();
}

void CanvasBonusWord::Hide() {
  if (shell::ControlMain* main = shell::ControlMain::Instance) main->isShowBonusWord = false;
  if (shell::ControlSound* sound = shell::ControlSound::Instance) sound->PlaySoundOut();
  if (ControlGame* game = ControlGame::Instance) game->isShowBonus = false;
  if (auto* fade = getComponent<shell::CanvasAlpha>()) fade->Disappear();
  if (shell::UIScale* grow = rectBox ? rectBox->getComponent<shell::UIScale>() : nullptr) grow->Disappear();
  invoke("DisableCanvasBonusWord", 0.1f, &CanvasBonusWord::DisableCanvasBonusWord);
  // The words stay in place for 0.2 seconds while the box shrinks, so ListedWords still returns
  // them until then.
  invoke("ClearTextBonusWords", 0.2f, &CanvasBonusWord::ClearTextBonusWords);
}

void CanvasBonusWord::ClearTextBonusWords() {
  for (const auto& item : items) {
    if (item) engine::GameObject::destroy(item->gameObject());
  }
  items.clear();
}

std::vector<std::string> CanvasBonusWord::ListedWords() const {
  std::vector<std::string> words;
  for (const auto& item : items) {
    // Items that are no longer usable are left out, so the result can be shorter than items.
    if (item.usable()) words.push_back(item->GetWord());
  }
  return words;
}

void CanvasBonusWord::SetTextProgress(int i, int j) {
  targetFill = BonusFill(i, j);
}

void CanvasBonusWord::SetTarget(int i, int j) {
  targetFill = BonusFill(i, j);
}

void CanvasBonusWord::SetAmount(int i, int j) {
  targetFill = BonusFill(i, j);
  // The leftover speed is dropped along with the jump; otherwise the next update would carry the
  // bar past the value just set.
  fillVelocity = 0.0f;
  if (imageProgress) imageProgress->setFillAmount(targetFill);
}

void CanvasBonusWord::SetTextBonusGold(int n) {
  if (textBonusGold) textBonusGold->setText(std::to_string(n));
}

void CanvasBonusWord::MoveBottomButton(float f) {
  shiftY(rectBox.get(), f);
  // The close button copy moves by the same amount as the box, so the two keep their distance.
  shiftY(buttonBonusWord2 ? ui::RectTransform::of(buttonBonusWord2.get()) : nullptr, f);
}

void CanvasBonusWord::ResetBottomButton(float f) {
  // Undoes a move only when given the same f that was passed to MoveBottomButton.
  MoveBottomButton(-f);
}

}  // namespace tessalo::puzzle
