// The game-text canvas during play: answer slots, found-word buttons, letter hints, the selection
// display, the level caption and tips text.
#include "puzzle/slots/canvas_game_text.hpp"

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/board/board_templates.hpp"
#include "puzzle/slots/button_complete.hpp"
#include "puzzle/slots/image_can_remove.hpp"
#include "puzzle/slots/image_complete.hpp"
#include "puzzle/slots/image_select.hpp"
#include "puzzle/slots/slot_links.hpp"
#include "puzzle/slots/slot_templates.hpp"
#include "shell/effects/ui_position.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/main/canvas_background.hpp"

namespace tessalo::puzzle {

using core::Vector2;
using core::Vector3;

namespace {

// Builds, updates and takes down a level's answer area: for each word a row of letter slots, a
// found-word button and a badge, together with the selection display, caption and tips.
// SetCompleteText computes the layout and fills completes, images, buttons and canRemoves, which
// share one index per word. Callers mostly pass a level word number, which GetIndex turns into
// that index through noToIndex. Delayed steps are scheduled under a name, and some are cancelled
// by that name when a newer state replaces them.
ui::RectTransform* rectOf(const engine::Handle<engine::GameObject>& object) {
  return object ? ui::RectTransform::of(object.get()) : nullptr;
}

ui::Text* textOf(const engine::Handle<engine::GameObject>& object) {
  return object ? object->getComponent<ui::Text>() : nullptr;
}

// Anchors to the top centre of the parent, so positions are measured from there. The anchors are
// set first because the anchored position is relative to them.
void place(ui::RectTransform* rect, Vector3 position, float scale) {
  rect->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->setAnchoredPosition3D(position);
  rect->setLocalScale({scale, scale, 1.0f});
}

// GetImages returns a reference, so the answer for an unknown word needs a list that outlives the
// call.
const std::vector<ImageComplete*> kNoSlots;

}  // namespace

CanvasGameText::CanvasGameText()
    : preComplete(SlotTemplates::kSlot),
      preButtonComplete(SlotTemplates::kButton),
      preCanRemove(SlotTemplates::kBadge) {}

CanvasGameText::~CanvasGameText() = default;

void CanvasGameText::awake() {
  Instance = this;
  // The scene's canvas exists before any level: the board's templates are ready when the in-game
  // controller first makes a board.
  SlotTemplates::Register();
  BoardTemplates::Register();
}

void CanvasGameText::onDestroy() {
  // Another canvas may have become the Instance since; clearing it without this test would drop
  // the live one.
  if (Instance == this) Instance = nullptr;
}

// ---- slots ----

void CanvasGameText::SetCompleteText(const std::vector<std::string>& list) {
  // A layout still standing (a resume that failed after laying out, or a clear still pending)
  // would stay on screen for good once its lists are replaced: take it down first.
  cancelInvoke("ClearCompleteTextNow");
  DestroyLayout();

  layout_ = SlotLayout::Compute(list, slot_links::level(), completeSize.x);
  // Stays -1 when no background is found, which matches neither number below, so the slots are
  // black.
  int backgroundNo = -1;
  const shell::CanvasBackground* background =
      canvasBackground ? canvasBackground->getComponent<shell::CanvasBackground>()
                       : engine::GameObject::findObjectOfType<shell::CanvasBackground>(true);
  if (background) backgroundNo = background->currentNo;
  const bool white = backgroundNo == 5 || backgroundNo == 10;

  if (ui::RectTransform* tips = rectOf(textGameTipsText)) tips->setAnchoredPosition3D(layout_.tipsPosition);
  // A new layout stands where a level starts, not moved down by the last level's panel: a move back up
  // still due from that panel (a level entered within its second) must leave it there.
  isDown = false;
  if (auto* slide = textGameTipsText ? textGameTipsText->getComponent<shell::UIPosition>() : nullptr) slide->flag = false;

  completes.clear();
  for (const auto& word : layout_.words) completes.push_back(word.text);
  noToIndex = layout_.noToIndex;
  isCompletes.assign(completes.size(), false);
  // Gives every word an empty row up front, because the loop below appends slots to images[k].
  images.assign(completes.size(), {});
  buttons.clear();
  canRemoves.clear();

  engine::GameObject* buttonLayer = canvasGameTextButton ? canvasGameTextButton.get() : gameObject();
  // The slots go in just before the button layer, so that a found word's button covers its slots
  // (appended after it, the empty slots would be drawn over the word).
  const bool layerBelow = buttonLayer != gameObject() && buttonLayer->transform()->parent() == transform();
  for (std::size_t k = 0; k < layout_.words.size(); ++k) {
    const SlotLayout::Word& word = layout_.words[k];
    engine::GameObject* badgeObject = engine::Templates::instantiate(preCanRemove, buttonLayer);
    engine::GameObject* buttonObject = engine::Templates::instantiate(preButtonComplete, buttonLayer);
    ImageCanRemove* badge = badgeObject ? badgeObject->getComponent<ImageCanRemove>() : nullptr;
    ButtonComplete* button = buttonObject ? buttonObject->getComponent<ButtonComplete>() : nullptr;
    // This pair is not in the lists yet, so DestroyLayout would not reach it and it is destroyed
    // here. DestroyLayout then removes the words already built, leaving no partial layout.
    if (!badge || !button) {
      core::Log::error("[CanvasGameText]the button or badge template is missing; no layout");
      engine::GameObject::destroy(badgeObject);
      engine::GameObject::destroy(buttonObject);
      DestroyLayout();
      return;
    }
    for (engine::GameObject* o : {badgeObject, buttonObject}) {
      ui::RectTransform* r = ui::RectTransform::of(o);
      // Both objects get the word's width, and both take their height from the button's own
      // template size.
      r->setSizeDelta({word.buttonWidth, ui::RectTransform::of(buttonObject)->sizeDelta().y});
      place(r, word.buttonPosition, layout_.scale);
    }
    button->SetText(word.text);
    badge->Hide();
    badge->Word(word.text);
    badgeObject->setActive(true);
    buttonObject->setActive(true);
    button->buttonEnable = true;
    badge->ButtonEnable = true;
    // Button and badge are always appended together, which keeps their positions equal to k and
    // lets one range check serve both lists.
    buttons.push_back(button);
    canRemoves.push_back(badge);

    for (const Vector3& at : word.slots) {
      engine::GameObject* slotObject = engine::Templates::instantiate(preComplete, gameObject());
      ImageComplete* slot = slotObject ? slotObject->getComponent<ImageComplete>() : nullptr;
      if (!slot) {
        engine::GameObject::destroy(slotObject);
        continue;
      }
      if (white) {
        slot->SetWhite();
      } else {
        slot->SetBlack();
      }
      // Taking the button layer's current index pushes that layer one place up: with the layer at
      // 3, the slot goes to 3 and the layer to 4. The next slot then goes to 4, so slots keep
      // their creation order.
      if (layerBelow) slotObject->setSiblingIndex(buttonLayer->siblingIndex());
      place(ui::RectTransform::of(slotObject), at, layout_.scale);
      images[k].push_back(slot);
    }
  }

  if (ui::RectTransform* select = rectOf(imageSelect)) {
    select->setAnchoredPosition3D(layout_.selectPosition);
    select->setLocalScale({layout_.selectScale, layout_.selectScale, 1.0f});
  }
  if (ui::RectTransform* praise = rectOf(imageUnbelievable))
    praise->setAnchoredPosition3D(layout_.praisePosition);
}

// Maps a level word number to its place in the layout, or -1 if it has none. With noToIndex {2, 0,
// 1} and three rows, word 0 gives 2 and word 5 gives -1. The second check guards against an entry
// that points past the rows.
int CanvasGameText::GetIndex(int no) const {
  if (no < 0 || no >= static_cast<int>(noToIndex.size())) return -1;
  const int index = noToIndex[static_cast<std::size_t>(no)];
  return index >= 0 && index < static_cast<int>(images.size()) ? index : -1;
}

const std::vector<ImageComplete*>& CanvasGameText::GetImages(int no) const {
  const int index = GetIndex(no);
  return index < 0 ? kNoSlots : images[static_cast<std::size_t>(index)];
}

float CanvasGameText::GetCharPositionAndSize(int no, std::vector<Vector3>& positions) {
  return GetCharPositionAndScaleNormal(no, positions);
}

// Fills positions with the word's slots in letter order, dropping what the list held before, and
// returns the scaled width of the last slot: a width of 100 at scale 0.8 gives 80. An unknown
// word, or one without slots, gives 0 and an empty list.
float CanvasGameText::GetCharPositionAndScaleNormal(int no, std::vector<Vector3>& positions) {
  positions.clear();
  const auto& slots = GetImages(no);
  for (const ImageComplete* slot : slots) positions.push_back(slot->transform()->position());
  if (slots.empty()) return 0.0f;
  const ui::RectTransform* last = ui::RectTransform::of(slots.back());
  return last->localScale().x * last->rect().width;
}

void CanvasGameText::ShowButton(int no, bool immediate, float delay) {
  const int index = GetIndex(no);
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  // Held as a handle because the button may be destroyed during the delay; the delayed call tests
  // it before use.
  engine::Handle<ButtonComplete> button(buttons[static_cast<std::size_t>(index)]);
  button->SetNo(no);
  if (immediate) {
    button->ShowImmediate();
  } else {
    invoke("ShowButtonComplete", delay, [button] {
      if (button) button->Show();
    });
  }
  // Runs at once on both paths, so the badge's button is off before a delayed button appears.
  canRemoves[static_cast<std::size_t>(index)]->SetButtonEnable(false, false);
}

// Starts the button's own Show without a further delay and hides the badge's text; unlike the
// other overload it does not set the button's number.
void CanvasGameText::ShowButton(int no) {
  const int index = GetIndex(no);
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  buttons[static_cast<std::size_t>(index)]->Show();
  canRemoves[static_cast<std::size_t>(index)]->HideText();
}

// magnifiterNo is both input and output. While it holds a word of the level it wins over no, so
// repeated hints go on filling the same word: with 3 stored and no equal to 5, word 3 gets the
// letter. With -1 stored, no is taken and handed back to the caller to keep.
void CanvasGameText::ShowCompleteWordHint(const std::vector<WordData>& list, int no, int& magnifiterNo,
                                          bool isPlay) {
  const int count = static_cast<int>(list.size());
  // A hinted word read back from a save may not be a word of this level: it counts as no hinted
  // word, rather than reading past the level's words.
  if (magnifiterNo != -1 && (magnifiterNo < 0 || magnifiterNo >= count)) {
    core::Log::warning("[CanvasGameText]hinted word " + std::to_string(magnifiterNo) +
                       " is not a word of the level");
    magnifiterNo = -1;
  }
  if (magnifiterNo == -1) {
    if (no < 0 || no >= count) return;
    magnifiterNo = no;
  }
  ShowCompleteWordHintNormal(list, magnifiterNo, isPlay);
}

// Reveals one letter per call, in the first slot of the word that has none. The word is found by
// its text because list follows the level's numbering while completes follows the layout.
void CanvasGameText::ShowCompleteWordHintNormal(const std::vector<WordData>& list, int no, bool isPlay) {
  if (no < 0 || no >= static_cast<int>(list.size())) return;
  const std::string& word = list[static_cast<std::size_t>(no)].content;
  int index = -1;
  for (std::size_t i = 0; i < completes.size(); ++i) {
    // The loop runs to the end, so if two entries have the same text the last one is used.
    if (completes[i] == word) index = static_cast<int>(i);
  }
  if (index < 0) return;
  const auto& slots = images[static_cast<std::size_t>(index)];
  for (std::size_t j = 0; j < slots.size(); ++j) {
    ImageComplete* slot = slots[j];
    if (slot->HasText()) continue;
    // Slot j holds the word's character j, cut by UTF-8 character because a letter can take
    // several bytes. For "CAT" with the first slot filled, the second gets "A".
    slot->SetTextComplete(core::utf8::substring(word, j, 1));
    if (isPlay) {
      const ui::RectTransform* r = ui::RectTransform::of(slot);
      slot_links::playItemAnimation(slot->transform()->position(), r->rect().width * r->localScale().x);
    }
    // Slots before j already have text, so filling the last one means that the word has no empty
    // slot left.
    if (j + 1 == slots.size()) slot_links::hintRemove();
    return;
  }
}

void CanvasGameText::SetSelectText(const std::string& s) {
  if (s.empty()) {
    HideSelectTextNow();
    return;
  }
  if (ui::Text* text = textOf(textSelect)) text->setText(s);
  slot_links::display(textSelect.get());
  if (imageSelect) {
    if (auto* panel = imageSelect->getComponent<ui::Image>()) {
      // Carries the panel's present alpha over, so that only its colour changes.
      const float alpha = panel->alpha();
      panel->setColor(slot_links::blockSelectColor().withAlpha(alpha));
    }
  }
  slot_links::display(imageSelect.get());
  if (ImageSelect* select = imageSelect ? imageSelect->getComponent<ImageSelect>() : nullptr) {
    select->SetText(s);
    select->Show();
  }
  // A hide still due from the last selection would take this text down: with a release at 0 s and
  // a new selection at 0.3 s, it would fire at 0.5 s.
  cancelInvoke("HideSelectTextNow");
}

// Leaves the word on screen for another half second; SetSelectText cancels the wait when a new
// selection starts.
void CanvasGameText::HideSelectText() {
  invoke("HideSelectTextNow", 0.5f, &CanvasGameText::HideSelectTextNow);
}

void CanvasGameText::HideSelectTextNow() {
  slot_links::disappear(imageSelect.get());
  slot_links::disappear(textSelect.get());
  if (ImageSelect* select = imageSelect ? imageSelect->getComponent<ImageSelect>() : nullptr) select->Hide();
}

void CanvasGameText::PlayAnimationVibration() {
  if (ImageSelect* select = imageSelect ? imageSelect->getComponent<ImageSelect>() : nullptr)
    select->PlayAnimationVibration();
}

void CanvasGameText::PlayAnimationShake() {
  if (ImageSelect* select = imageSelect ? imageSelect->getComponent<ImageSelect>() : nullptr)
    select->PlayAnimationShake();
}

// The layout stays up for 0.2 seconds more. SetCompleteText cancels this call, otherwise it could
// destroy a layout built in the meantime.
void CanvasGameText::ClearCompleteText() {
  invoke("ClearCompleteTextNow", 0.2f, &CanvasGameText::ClearCompleteTextNow);
}

void CanvasGameText::ClearCompleteTextNow() {
  DestroyLayout();
}

void CanvasGameText::DestroyLayout() {
  // Waiting ShowButton calls belong to buttons that are about to be destroyed.
  cancelInvoke("ShowButtonComplete");
  for (auto& slots : images) {
    for (ImageComplete* slot : slots) slot->DestroyCompelete();
    // Only the rows are emptied; images keeps its size, and completes and noToIndex stay. GetIndex
    // can therefore still return an index after this, which is why users of buttons and canRemoves
    // check those lists' own sizes.
    slots.clear();
  }
  for (ButtonComplete* button : buttons) engine::GameObject::destroy(button->gameObject());
  for (ImageCanRemove* badge : canRemoves) engine::GameObject::destroy(badge->gameObject());
  buttons.clear();
  canRemoves.clear();
}

void CanvasGameText::HideAllCanRemove() {
  for (ImageCanRemove* badge : canRemoves) badge->Hide();
}

void CanvasGameText::ShowCanRemove(int no) {
  const int index = GetIndex(no);
  if (index >= 0 && index < static_cast<int>(canRemoves.size()))
    canRemoves[static_cast<std::size_t>(index)]->Show();
}

void CanvasGameText::HideCanRemove(int no) {
  const int index = GetIndex(no);
  if (index >= 0 && index < static_cast<int>(canRemoves.size()))
    canRemoves[static_cast<std::size_t>(index)]->Hide();
}

// Finds the word by its text, the last match winning as in ShowCompleteWordHintNormal, and does
// nothing for a word outside the layout.
void CanvasGameText::SetWordColor(const std::string& word, core::Color color) {
  int index = -1;
  for (std::size_t i = 0; i < completes.size(); ++i) {
    if (completes[i] == word) index = static_cast<int>(i);
  }
  if (index < 0 || index >= static_cast<int>(images.size())) return;
  for (ImageComplete* slot : images[static_cast<std::size_t>(index)]) slot->SetColor(color);
}

// Zero is also the answer when there is no selection panel, so callers can't tell that from a
// panel placed at zero.
Vector3 CanvasGameText::GetImageSelectPosition() const {
  const ui::RectTransform* select = rectOf(imageSelect);
  return select ? select->anchoredPosition3D() : Vector3::zero();
}

// ---- level caption, tips, showing ----

void CanvasGameText::SetText(int level, const std::string& tips) {
  // Levels count from 0 and the caption from 1, so level 0 shows 1. A localized caption receives
  // the number as an insert string; a plain text shows the number alone.
  if (textLevel) {
    if (auto* caption = textLevel->getComponent<shell::TextLocalization>()) {
      caption->SetInsertStrings({std::to_string(level + 1)});
    } else if (ui::Text* text = textOf(textLevel)) {
      text->setText(std::to_string(level + 1));
    }
  }
  if (ui::Text* text = textOf(textGameTipsText)) text->setText(tips);
}

// Both arguments are ignored; the caption and tips are set through SetText.
void CanvasGameText::Display(int, const std::string&) {
  Display();
}

void CanvasGameText::Display() {
  slot_links::display(gameObject());
  slot_links::display(textLevel.get());
  slot_links::display(canvasGameTextButton.get());
}

void CanvasGameText::DisplayWithoutTextLevel() {
  slot_links::display(gameObject());
  slot_links::display(canvasGameTextButton.get());
}

// The level caption has its own call, HideTextLevel.
void CanvasGameText::Disappear() {
  slot_links::disappear(gameObject());
  slot_links::disappear(canvasGameTextButton.get());
}

void CanvasGameText::HideTextLevel() {
  slot_links::disappear(textLevel.get());
}

void CanvasGameText::MoveBottomButton(float f) {
  slot_links::moveBanner(f);
}
// Passes the opposite amount to the same call, so f should be the value given to MoveBottomButton.
void CanvasGameText::ResetBottomButton(float f) {
  slot_links::moveBanner(-f);
}

// Moves the tips text under the second canvas until ClearGuide puts it back under this one.
// Without that canvas the text stays where it is.
void CanvasGameText::Guide() {
  if (textGameTipsText && canvasAnimation2) textGameTipsText->setParent(canvasAnimation2.get(), true);
}

void CanvasGameText::ClearGuide() {
  if (textGameTipsText) textGameTipsText->setParent(gameObject(), true);
}

}  // namespace tessalo::puzzle
