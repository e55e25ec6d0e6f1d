// What each tutorial step shows.
#include "shell/guide/canvas_guide_content.hpp"

#include <array>
#include <cmath>

#include "common/extension_methods.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/guide/canvas_guide.hpp"
#include "shell/guide/guide_hand.hpp"
#include "shell/guide/guide_message_box.hpp"
#include "shell/guide/pop_box_text_normal.hpp"
#include "shell/input/control_input.hpp"
#include "shell/localization/composite_format.hpp"
#include "shell/localization/localization_manager.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

namespace {

// Builds the message box, and for some steps a hand or an arrow, for one tutorial step. Init picks
// a builder by type; each builder starts with makeBox and places its parts around the first lifted
// object or at a fixed spot. The "Got It" button leads back to CanvasGuide's QuitGuide, and the
// guide later calls DestroySelfImmediate.
constexpr float kBoxWidth = 620.0f;
constexpr float kTipWidth = 880.0f;
constexpr float kSideTipWidth = 630.0f;
constexpr int kFontSize = 50;

std::string text(std::string_view key) {
  return LocalizationManager::Instance().GetText(key);
}

// Looks up the localized pattern first and then formats it with insert as its one argument, so
// each language decides where the word goes.
std::string textWith(std::string_view key, const std::string& insert) {
  const std::array<std::string, 1> args{insert};
  return formatComposite(text(key), args);
}

void addMessage(GuideMessageBox* box, const std::string& message) {
  if (PopBoxTextNormal* block = box->AddTextBlock())
    block->SetText(message)->SetTextSize(kFontSize, false, 1, kFontSize);
}

// Null both for an empty list and for a first handle that is empty; callers treat the two alike.
engine::Transform* firstOf(const std::vector<engine::Handle<engine::Transform>>& trans) {
  return trans.empty() ? nullptr : trans.front().get();
}

}  // namespace

// Types without a case build nothing, so the step shows no box.
void CanvasGuideContent::Init(GuideType type, const std::vector<engine::Handle<engine::Transform>>& trans) {
  switch (type) {
    case GuideType::RemoveWord:
      buildRemoveWord(trans);
      break;
    case GuideType::RemoveWordComplete:
      buildRemoveWordComplete();
      break;
    case GuideType::LevelClues:
    case GuideType::DailyChallengeCategory:
    case GuideType::BonusButton:
    case GuideType::GameItemShuffle:
    case GuideType::GameItemHint:
    case GuideType::GameItemMagnifier:
      buildArrowTip(type, trans);
      break;
    default:
      break;
  }
}

GuideMessageBox* CanvasGuideContent::makeBox() {
  engine::GameObject* made = engine::Templates::instantiate(preMessageBox, gameObject());
  GuideMessageBox* box = made ? made->getComponent<GuideMessageBox>() : nullptr;
  // A template without the box component is removed again, so no stray object stays under the
  // content; callers get null and stop.
  if (!box && made) engine::GameObject::destroy(made);
  messageBox_ = box;
  return box;
}

// The tutorial word is the one of the level list in play (the English word where a language plays the
// English levels), so the message names the pieces the hand points at, in the interface's language.
// A level that does not hold it leaves the box without text rather than reading pieces not there.
void CanvasGuideContent::buildRemoveWord(const std::vector<engine::Handle<engine::Transform>>& trans) {
  GuideMessageBox* box = makeBox();
  if (!box) return;
  const puzzle::ControlGame* game = puzzle::ControlGame::Instance;
  const puzzle::GameCore* core = game ? game->game() : nullptr;
  const std::string word = ControlMain::GuideWord();
  // Stays -1 without a running game, which skips the message but still shows the box and the hand.
  const std::int32_t index = core ? core->GetWordIndex(word) : -1;
  // Pivot at the bottom centre, so added text makes the box grow upward from its position.
  if (box->rect) box->rect->setPivot({0.5f, 0.0f});
  box->SetWidth(kBoxWidth);
  if (index >= 0) {
    const auto pieces = static_cast<std::int32_t>(core->GetWordPoints(index).size());
    const std::int32_t selected = game->GetSelectCount();
    // For a word of three pieces, two selected means one tap is left and the whole word is named.
    // With none or one selected, the swipe message asks for the piece at that index, the next one
    // to take.
    const std::string message = selected == pieces - 1
                                    ? textWith("Tap to make word", word)
                                    : textWith("Swipe the word", game->GetGuideBubbleWord({index, selected}));
    addMessage(box, message);
  }
  engine::GameObject* handObject = engine::Templates::instantiate(preHandAnimator, gameObject());
  if (GuideHand* made = handObject ? handObject->getComponent<GuideHand>() : nullptr) {
    hand_ = made;
    // Scales canvas distances to world ones: at a scale of 0.0052, 50 units become 0.26.
    const float s = ControlInput::CanvasScale;
    made->SetFollow(firstOf(trans), 50.0f * s, -50.0f * s)->PlayPress();
  }
  if (box->rect) box->rect->setAnchoredPosition({0.0f, 0.0f});
}

void CanvasGuideContent::buildRemoveWordComplete() {
  GuideMessageBox* box = makeBox();
  if (!box) return;
  const puzzle::ControlGame* game = puzzle::ControlGame::Instance;
  const puzzle::GameCore* core = game ? game->game() : nullptr;
  // Without a game core the step counts as the first level, so the simpler message is used.
  const bool firstLevel = !core || core->gameLevel == 0;
  box->SetWidth(kBoxWidth);
  if (box->rect) box->rect->setAnchoredPosition({0.0f, 0.0f});
  box->SetButtonWithKey("Got It", [this] { OnGuideButtonClick(); });
  addMessage(box, text(firstLevel ? "Try to find the rest of the word"
                                  : "Words may be divided into three or four bubbles."));
}

// Places a tip box and an arrow by one of three layouts: below the target for clues and the daily
// category, at the left edge for the bonus button, at the right edge for the boosters. The type
// chooses the text key separately from the layout.
void CanvasGuideContent::buildArrowTip(GuideType type,
                                       const std::vector<engine::Handle<engine::Transform>>& trans) {
  GuideMessageBox* box = makeBox();
  if (!box || !box->rect) return;
  const char* key = "";
  switch (type) {
    case GuideType::LevelClues:
      key = "Use clues to help you find all words.";
      break;
    case GuideType::DailyChallengeCategory:
      key = "Daily Challenge Tips";
      break;
    case GuideType::BonusButton:
      key = "Bonus Guide";
      break;
    case GuideType::GameItemShuffle:
      key = "Shuffle Guide";
      break;
    case GuideType::GameItemHint:
      key = "Hint Guide";
      break;
    case GuideType::GameItemMagnifier:
      key = "Magnifier Guide";
      break;
    default:
      break;
  }
  engine::Transform* target = firstOf(trans);
  const float s = ControlInput::CanvasScale;
  ui::RectTransform* boxRect = box->rect.get();
  const bool booster = type == GuideType::GameItemShuffle || type == GuideType::GameItemHint ||
                       type == GuideType::GameItemMagnifier;
  // Zero when there is no target or it has no rectangle, which puts the side boxes 270 units above
  // their anchor.
  const float targetY =
      target && ui::RectTransform::of(target) ? ui::RectTransform::of(target)->anchoredPosition().y : 0.0f;
  if (type == GuideType::LevelClues || type == GuideType::DailyChallengeCategory) {
    box->SetWidth(kTipWidth);
    // Pivot at the top centre, so the box hangs down from a point 200 canvas units below the
    // target and longer text grows away from it.
    boxRect->setPivot({0.5f, 1.0f});
    if (target) boxRect->setPosition(target->position() + core::Vector3(0.0f, -200.0f * s, 0.0f));
  } else if (type == GuideType::BonusButton) {
    box->SetWidth(kSideTipWidth);
    boxRect->setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    common::ExtensionMethods::SetPivotSmart(*boxRect, {0.0f, 0.0f});
    // Flush with the left edge, its bottom 270 units above the target's y: a target at -300 gives
    // -30.
    boxRect->setAnchoredPosition({0.0f, targetY + 270.0f});
  } else {
    box->SetWidth(kSideTipWidth);
    // The mirror of the bonus layout: anchor and pivot sit on the right edge, with the same height
    // rule.
    boxRect->setAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    common::ExtensionMethods::SetPivotSmart(*boxRect, {1.0f, 0.0f});
    boxRect->setAnchoredPosition({0.0f, targetY + 270.0f});
  }
  addMessage(box, text(key));
  box->SetButtonWithKey("Got It", [this] { OnGuideButtonClick(); });

  engine::GameObject* arrowObject = engine::Templates::instantiate(preArrow, gameObject());
  ui::RectTransform* arrowRect = ui::RectTransform::of(arrowObject);
  if (!arrowRect) return;
  arrow_ = arrowObject;
  // Position and rotation both work about the arrow's top centre, so that point stays at the
  // offsets below whichever way it is turned.
  arrowRect->setPivot({0.5f, 1.0f});
  // Without a target the arrow keeps the template's place and angle.
  if (!target) return;
  if (type == GuideType::BonusButton) {
    arrowRect->setPosition(target->position() + core::Vector3(100.0f * s, 0.0f, 0.0f));
    arrowRect->setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  } else if (booster) {
    // Offset and turn change sign together, so this arrow mirrors the bonus one on the other side
    // of its target.
    arrowRect->setPosition(target->position() + core::Vector3(-100.0f * s, 0.0f, 0.0f));
    arrowRect->setLocalEulerAngles({0.0f, 0.0f, -90.0f});
  } else {
    // Starts 50 units below the target while the box starts at 200, which leaves 150 units for the
    // arrow.
    arrowRect->setPosition(target->position() + core::Vector3(0.0f, -50.0f * s, 0.0f));
  }
}

// Hidden at once, gone at the end of the frame: the next step's content never shares a frame with it.
void CanvasGuideContent::DestroySelfImmediate() {
  gameObject()->setActive(false);
  engine::GameObject::destroy(gameObject());
}

// Only asks the guide to quit; the content itself goes later, when the guide handles the pop-up's
// hide.
void CanvasGuideContent::OnGuideButtonClick() {
  if (CanvasGuide::Instance) CanvasGuide::Instance->QuitGuide();
}

core::Vector3 CanvasGuideContent::CalculateRemoveWordMessageBoxPosition(const engine::Transform& bubble,
                                                                        float width) const {
  const auto* circle = bubble.getComponent<physics2d::CircleCollider2D>();
  const float radius = circle ? circle->radius() : 0.0f;
  // Starts two radii from the bubble's centre along its own up direction; without a circle
  // collider the radius is 0 and the start is the centre itself.
  core::Vector3 p = bubble.position() + bubble.up() * 2.0f * radius;
  const float halfCanvas = ControlInput::CanvasSize.x / 2.0f;
  const float right = p.x + width / 2.0f;
  // Moves the box back by its overhang: with a canvas 10 wide and a box 6 wide, p.x = 3 puts the
  // right edge at 6, one past 5, so p.x becomes 2.
  if (right > halfCanvas) p.x -= right - halfCanvas;
  // Measured from the canvas's left edge, with x = 0 at the centre: p.x = -3 gives 5 - 3 - 3 = -1,
  // so p.x becomes -2. As this check comes last, a box wider than the canvas ends up aligned on
  // the left.
  const float left = halfCanvas + p.x - width / 2.0f;
  if (left < 0.0f) p.x += -left;
  return p;
}

}  // namespace tessalo::shell
