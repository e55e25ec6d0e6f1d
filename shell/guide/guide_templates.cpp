// The tutorial's templates, its pop-up canvas, the hand and arrow pictures and the second tutorial's
// images.
#include "shell/guide/guide_templates.hpp"

#include <memory>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/paint.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/guide/canvas_guide.hpp"
#include "shell/guide/canvas_guide_content.hpp"
#include "shell/guide/guide_hand.hpp"
#include "shell/guide/guide_message_box.hpp"
#include "shell/guide/pop_box_text_normal.hpp"
#include "shell/input/game_canvas.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/scenes/scene_parts.hpp"

namespace tessalo::shell {

namespace {

using core::Color;
using core::Vector2;
using engine::GameObject;
using ui::RectTransform;
namespace p = render::paint;
namespace parts = scenes;

constexpr int kGuideOrder = 110;
const Color kInk = Color::rgba8(52, 56, 84);
const Color kOutline = Color::rgba8(40, 44, 70);

p::Sdf grow(p::Sdf shape, float by) {
  return [shape = std::move(shape), by](float x, float y) { return shape(x, y) - by; };
}

// A hand pointing down and to the left; the fingertip is the picture's bottom-left corner, so the
// hand rises above and beside the bubble it presses (bubbles rest low on the board).
render::Sprite paintHand() {
  render::Bitmap b(160, 160);
  const p::Sdf finger = p::capsule(26, 134, 70, 90, 17);
  const p::Sdf fist = p::capsule(86, 70, 116, 40, 36);
  const p::Sdf thumb = p::capsule(58, 60, 82, 48, 15);
  const p::Sdf hand = p::unite(p::unite(finger, fist), thumb);
  p::fill(b, p::offset(grow(hand, 5), 4, 6), Color(0, 0, 0, 0.25f), 5.0f);
  p::fill(b, grow(hand, 5), kOutline, 1.2f);
  p::fill(b, hand, p::linear({30, 140}, Color::rgba8(255, 255, 255), {130, 20}, Color::rgba8(255, 222, 190)),
          1.2f);
  // The folded fingers' creases and the nail.
  const Color crease = Color::rgba8(214, 170, 140);
  p::fill(b, p::capsule(96, 84, 128, 64, 2.5f), crease, 1.0f);
  p::fill(b, p::capsule(92, 64, 122, 46, 2.5f), crease, 1.0f);
  p::fill(b, p::capsule(30, 130, 40, 120, 5), Color(1, 1, 1, 0.85f), 1.0f);
  render::Sprite s;
  s.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  return s;
}

// The same hand pointing down and to the right, for a bubble near the screen's right edge: the
// fingertip is the bottom-right corner.
render::Sprite paintHandMirrored() {
  const render::Sprite hand = paintHand();
  const render::Bitmap& from = *hand.bitmap;
  render::Bitmap b(from.width, from.height);
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) b.at(from.width - 1 - x, y) = from.at(x, y);
  }
  render::Sprite s;
  s.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  return s;
}

// An arrow pointing down; its tip is the bottom middle.
render::Sprite paintArrow() {
  render::Bitmap b(100, 120);
  p::Sdf arrow = p::unite(p::roundedBox(50, 34, 18, 32, 6), p::polygon({{10, 58}, {90, 58}, {50, 112}}));
  p::fill(b, grow(arrow, 4), kOutline, 1.2f);
  p::fill(b, arrow, p::linear({50, 0}, Color::rgba8(255, 220, 90), {50, 112}, Color::rgba8(255, 160, 40)),
          1.2f);
  render::Sprite s;
  s.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  return s;
}

GameObject* buildContent(GameObject* parent) {
  GameObject* root = parts::makeStretched("GuideContent", parent);
  root->addComponent<CanvasGuideContent>();
  return root;
}

GameObject* buildTextNormal(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("PopBoxTextNormal", parent);
  RectTransform::of(root)->setSizeDelta({620, 60});
  ui::Text* label = parts::addText(root, "", 50, kInk, true);
  label->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
  label->verticalOverflow = ui::VerticalWrapMode::Overflow;
  label->lineSpacing = 1.1f;
  auto* block = root->addComponent<PopBoxTextNormal>();
  block->text = label;
  return block->gameObject();
}

// A white rounded box that grows with its text: message area on top, optional button below.
GameObject* buildMessageBox(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("GuideMessageBox", parent);
  RectTransform::of(root)->setSizeDelta({700, 200});
  ui::Image* face = parts::addImage(root, "panel_white", Color::white(), true);
  face->type = ui::Image::Type::Sliced;
  auto* column = root->addComponent<ui::VerticalLayoutGroup>();
  column->padding = {40, 40, 44, 44};
  column->spacing = 30;
  column->childAlignment = ui::TextAnchor::UpperCenter;
  column->childControlWidth = true;
  column->childControlHeight = true;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  auto* fit = root->addComponent<ui::ContentSizeFitter>();
  fit->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;

  GameObject* message = GameObject::create<RectTransform>("Message", root);
  auto* messageColumn = message->addComponent<ui::VerticalLayoutGroup>();
  messageColumn->childAlignment = ui::TextAnchor::UpperCenter;
  messageColumn->childControlWidth = true;
  messageColumn->childControlHeight = true;
  messageColumn->childForceExpandWidth = true;
  messageColumn->childForceExpandHeight = false;
  message->addComponent<ui::LayoutElement>()->preferredWidth = 620;

  ui::Button* button =
      parts::makeButton("Button", root, {0.5f, 0.5f}, {0, 0}, {340, 120}, "button_green", "Got it!", 52);
  button->getComponent<ui::Image>()->type = ui::Image::Type::Sliced;
  // Its caption comes from the language's texts: a long one shrinks to stay on one line.
  if (ui::Text* caption = button->getComponentInChildren<ui::Text>(true)) {
    // Inside the pill's rounded ends.
    RectTransform::of(caption)->setSizeDelta({-40, -20});
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 36;
    caption->resizeTextMaxSize = 52;
  }
  auto* element = button->gameObject()->addComponent<ui::LayoutElement>();
  element->preferredWidth = 340;
  element->preferredHeight = 120;
  button->gameObject()->setActive(false);

  auto* box = root->addComponent<GuideMessageBox>();
  box->rect = RectTransform::of(root);
  box->rectMessage = RectTransform::of(message);
  box->rectButton = RectTransform::of(button->gameObject());
  box->button = button;
  return root;
}

GameObject* buildHand(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("GuideHand", parent);
  RectTransform* r = RectTransform::of(root);
  r->setSizeDelta({170, 170});
  r->setPivot(GuideHand::kFingertip);
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  parts::addImage(root, GuideHand::kSprite);
  auto* hand = root->addComponent<GuideHand>();
  hand->rect = r;
  hand->group = group;
  return root;
}

GameObject* buildArrow(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("GuideArrow", parent);
  RectTransform::of(root)->setSizeDelta({100, 120});
  parts::addImage(root, "guide_arrow");
  return root;
}

}  // namespace

void GuideTemplates::Register() {
  if (!engine::Templates::has(kContent)) engine::Templates::add(kContent, buildContent);
  if (!engine::Templates::has(kTextNormal)) engine::Templates::add(kTextNormal, buildTextNormal);
  if (!engine::Templates::has(kHand)) engine::Templates::add(kHand, buildHand);
  if (!engine::Templates::has(kMessageBox)) engine::Templates::add(kMessageBox, buildMessageBox);
  if (!engine::Templates::has(kArrow)) engine::Templates::add(kArrow, buildArrow);
  auto& sprites = render::SpriteLibrary::instance();
  if (!sprites.has(GuideHand::kSprite)) sprites.registerPainter(GuideHand::kSprite, paintHand);
  if (!sprites.has(GuideHand::kMirroredSprite))
    sprites.registerPainter(GuideHand::kMirroredSprite, paintHandMirrored);
  if (!sprites.has("guide_arrow")) sprites.registerPainter("guide_arrow", paintArrow);
}

CanvasGuide* GuideTemplates::BuildCanvasGuide(GameObject* parent) {
  Register();
  engine::CreationBatch batch;
  ui::Canvas* canvas = parts::makeCanvas("CanvasGuide", kGuideOrder, parent);
  GameObject* root = canvas->gameObject();
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
  GameObject* lifted = parts::makeStretched("RectGame", root);
  GameObject* content = parts::makeStretched("Content", root);

  auto* popUp = root->addComponent<GameCanvas>();
  popUp->rect = RectTransform::of(root);
  popUp->rectContent = RectTransform::of(content);
  popUp->group = group;
  // The step's button and the in-game controller close it through the back step.
  popUp->EnableQuit = true;
  popUp->EnableBlackBackground = true;
  popUp->BlackBackgroundAlpha = 0.7f;
  popUp->BlackBackgroundOrder = kGuideOrder - 1;

  auto* guide = root->addComponent<CanvasGuide>();
  guide->gameCanvas = popUp;
  guide->rectGame = RectTransform::of(lifted);
  guide->canvas = canvas;
  engine::Handle<CanvasGuide> handle(guide);
  popUp->OnShow.subscribe([handle] {
    if (handle) handle->Show();
  });
  popUp->OnHideComplete.subscribe([handle] {
    if (handle) handle->HideComplete();
  });
  return guide;
}

Guide2Images GuideTemplates::BuildGuide2Images(GameObject* parent) {
  Guide2Images out;
  // Points up at the lifted tips text, which the main controller moves above the dim layer; the
  // panel's height is set when it shows (PointGuide2At).
  GameObject* panel = parts::makeRect("ImageGuide2", parent, {0.5f, 1.0f}, {0, -560}, {860, 400});
  // The panel takes taps, so a button on it can end the tutorial.
  ui::Image* face = parts::addImage(panel, "panel_white", Color::white(), true);
  face->type = ui::Image::Type::Sliced;
  GameObject* arrow = parts::makeRect("Arrow", panel, {0.5f, 1.0f}, {0, 60}, {100, 120});
  parts::addImage(arrow, "guide_arrow");
  RectTransform::of(arrow)->setLocalEulerAngles({0, 0, 180});
  GameObject* bulb = parts::makeRect("Icon", panel, {0.0f, 0.5f}, {110, 40}, {130, 130});
  parts::addImage(bulb, "icon_bulb", Color::rgba8(255, 180, 40));
  // A "Got it" pill that invites the tap.
  GameObject* pill = parts::makeRect("GotIt", panel, {0.5f, 0.0f}, {0, 85}, {300, 100});
  ui::Image* pillFace = parts::addImage(pill, "button_green");
  pillFace->type = ui::Image::Type::Sliced;
  GameObject* pillText = parts::makeStretched("Text", pill);
  ui::Text* pillLabel = parts::addText(pillText, "", 46, Color::white(), true);
  pillLabel->resizeTextForBestFit = true;
  pillLabel->resizeTextMinSize = 34;
  pillLabel->resizeTextMaxSize = 46;
  pillText->addComponent<TextLocalization>()->key = "Got It";
  out.imageGuide2 = panel;

  GameObject* caption = parts::makeRect("ImageGuideText2", panel, {0.5f, 0.5f}, {70, 40}, {600, 220});
  ui::Text* label = parts::addText(caption, "", 50, kInk, true);
  label->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
  caption->addComponent<TextLocalization>()->key = "Use clues to help you find all words.";
  out.imageGuideText2 = caption;

  panel->setActive(false);
  caption->setActive(false);
  return out;
}

void GuideTemplates::PointGuide2At(GameObject* panel, const GameObject* target) {
  GameObject* arrow = panel ? panel->findChild("Arrow") : nullptr;
  const RectTransform* clue = target ? RectTransform::of(target) : nullptr;
  if (arrow == nullptr || clue == nullptr || RectTransform::of(arrow) == nullptr) return;
  ui::Canvas::updateAllLayouts();
  const core::Rect clueBounds = clue->worldRect();
  if (clue->rect().height <= 0.0f) return;
  // World units per canvas unit, read off the clue itself.
  const float unit = clueBounds.height / clue->rect().height;
  // The arrow is turned to point up: its tip is the top of its bounds. The clue's box is a little
  // taller than its letters, so a tip just inside its bottom edge touches the text and no slot.
  constexpr float kTipInside = 8.0f;
  const float dy = clueBounds.yMin() + kTipInside * unit - RectTransform::of(arrow)->worldRect().yMax();
  panel->transform()->setPosition(panel->transform()->position() + core::Vector3(0.0f, dy, 0.0f));
}

}  // namespace tessalo::shell
