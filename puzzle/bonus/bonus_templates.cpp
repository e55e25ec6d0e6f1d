// The word item template and the bonus-word panel builder.
#include "puzzle/bonus/bonus_templates.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/bonus/button_bonus_word.hpp"
#include "puzzle/bonus/button_text_word.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/scenes/tinted_backgrounds.hpp"

namespace tessalo::puzzle {

namespace {

using core::Vector2;
using engine::GameObject;
using ui::RectTransform;

// Canvas units from the screen's bottom: the box's top edge sits just under the booster row, and it
// grows from the point under the bonus button.
constexpr float kBoxTop = 1000.0f;
constexpr Vector2 kBoxPivot{0.3f, 1.0f};
constexpr Vector2 kListSize{960.0f, 520.0f};

GameObject* rect(const char* name, GameObject* parent, Vector2 size, Vector2 at = {}) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform::of(o)->setSizeDelta(size);
  RectTransform::of(o)->setAnchoredPosition(at);
  return o;
}

ui::Text* label(GameObject* o, int size) {
  auto* text = o->addComponent<ui::Text>();
  text->fontSize = size;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  text->verticalOverflow = ui::VerticalWrapMode::Overflow;
  text->raycastTarget = false;
  return text;
}

GameObject* buildWordItem(GameObject* parent) {
  GameObject* root = rect("ButtonTextWord", parent, {300.0f, 90.0f});
  auto* face = root->addComponent<ui::Image>();
  face->setSprite("panel_white");
  face->type = ui::Image::Type::Sliced;
  root->addComponent<ui::Button>();
  GameObject* caption = rect("Text", root, {0.0f, 0.0f});
  RectTransform::of(caption)->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  RectTransform::of(caption)->setSizeDelta({-24.0f, -12.0f});
  ui::Text* text = label(caption, 48);
  text->setColor(core::Color(0.2f, 0.22f, 0.35f, 1.0f));
  text->fontStyle = ui::FontStyle::Bold;
  // A long word shrinks to its box rather than spill onto its neighbours.
  text->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
  text->verticalOverflow = ui::VerticalWrapMode::Truncate;
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 20;
  text->resizeTextMaxSize = 48;
  root->addComponent<ButtonTextWord>();
  return root;
}

// A text showing a key of the language file.
ui::Text* keyed(GameObject* o, const char* key, int size, core::Color colour) {
  ui::Text* text = label(o, size);
  text->setColor(colour);
  o->addComponent<shell::TextLocalization>()->key = key;
  return text;
}

}  // namespace

void BonusTemplates::Register() {
  if (!engine::Templates::has(kWordItem)) engine::Templates::add(kWordItem, buildWordItem);
}

// The box hangs from the booster row over the board and grows out of the bonus button, which the
// panel's own copy of the button covers while it shows (a tap on either closes it).
CanvasBonusWord* BonusTemplates::BuildPanel(GameObject* parent) {
  Register();
  engine::CreationBatch batch;
  GameObject* root = GameObject::create<RectTransform>("CanvasBonusWord", parent);
  RectTransform* rootRect = RectTransform::of(root);
  rootRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rootRect->setSizeDelta({0.0f, 0.0f});
  auto* canvas = root->addComponent<ui::Canvas>();
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  root->addComponent<shell::CanvasAlpha>();

  GameObject* box = rect("ImageBox", root, {1000.0f, 850.0f}, {0.0f, kBoxTop});
  RectTransform* boxRect = RectTransform::of(box);
  boxRect->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  boxRect->setPivot(kBoxPivot);
  auto* boxImage = box->addComponent<ui::Image>();
  boxImage->setSprite("panel_cream");
  boxImage->type = ui::Image::Type::Sliced;
  // The box is a child of the panel's canvas, so it rests at its own full size.
  box->addComponent<shell::UIScale>()->scaleflag = false;

  const core::Color ink = core::Color::white();
  GameObject* title = rect("TextTitle", box, {900.0f, 90.0f}, {0.0f, -70.0f});
  RectTransform::of(title)->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  keyed(title, "Bonus Words", 60, ink)->fontStyle = ui::FontStyle::Bold;
  GameObject* tip = rect("TextTip", box, {900.0f, 60.0f}, {0.0f, -140.0f});
  RectTransform::of(tip)->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  ui::Text* tipText = keyed(tip, "Bonus Words Tip", 36, ink.withAlpha(0.85f));
  tipText->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
  tipText->resizeTextForBestFit = true;
  tipText->resizeTextMinSize = 22;
  tipText->resizeTextMaxSize = 36;
  // The reward of a full bar: a coin and its number.
  GameObject* reward = rect("Reward", box, {300.0f, 80.0f}, {0.0f, -215.0f});
  RectTransform::of(reward)->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  GameObject* coin = rect("ImageCoin", reward, {72.0f, 72.0f}, {-60.0f, 0.0f});
  auto* coinImage = coin->addComponent<ui::Image>();
  coinImage->setSprite("coin");
  coinImage->raycastTarget = false;
  GameObject* gold = rect("TextBonusGold", reward, {160.0f, 80.0f}, {50.0f, 0.0f});
  ui::Text* goldText = label(gold, 60);
  goldText->fontStyle = ui::FontStyle::Bold;
  goldText->setColor(core::Color::rgba8(255, 214, 80));
  goldText->alignment = ui::TextAnchor::MiddleLeft;
  goldText->shadow = true;

  // The word list rests at its area's centre, where the panel puts it back at every opening.
  GameObject* area = rect("WordArea", box, {kListSize.x, kListSize.y}, {0.0f, -275.0f - kListSize.y * 0.5f});
  RectTransform::of(area)->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  GameObject* list = rect("WordList", area, {kListSize.x, kListSize.y});
  GameObject* close = rect("ButtonClose", box, {90.0f, 90.0f}, {-60.0f, -60.0f});
  RectTransform::of(close)->setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  close->addComponent<ui::Image>()->setSprite("icon_close");
  auto* closeButton = close->addComponent<ui::Button>();

  // The panel's copy of the bonus button: the same face, star and rising fill.
  GameObject* second = rect("ButtonBonusWord2", root, {150.0f, 150.0f});
  second->addComponent<ui::Image>()->setSprite(std::string(shell::scenes::kTintedFaceSprite));
  auto* secondButton = second->addComponent<ui::Button>();
  GameObject* star = rect("Icon", second, {96.0f, 96.0f}, {0.0f, 4.0f});
  auto* starImage = star->addComponent<ui::Image>();
  starImage->setSprite("icon_star");
  starImage->raycastTarget = false;
  GameObject* fill = rect("ImageProgress", second, {96.0f, 96.0f}, {0.0f, 4.0f});
  auto* fillImage = fill->addComponent<ui::Image>();
  fillImage->setSprite("icon_star");
  fillImage->type = ui::Image::Type::Filled;
  fillImage->fillMethod = ui::Image::FillMethod::Vertical;
  fillImage->fillOrigin = 0;
  fillImage->setFillAmount(0.0f);
  fillImage->raycastTarget = false;
  GameObject* badge = rect("Badge", second, {100.0f, 64.0f}, {-36.0f, -18.0f});
  RectTransform::of(badge)->setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  auto* badgeImage = badge->addComponent<ui::Image>();
  badgeImage->setSprite("circle");
  badgeImage->setColor(core::Color::rgba8(236, 76, 76));
  badgeImage->raycastTarget = false;
  GameObject* count = rect("TextCount", badge, {84.0f, 56.0f});
  ui::Text* countText = label(count, 34);
  countText->fontStyle = ui::FontStyle::Bold;
  countText->resizeTextForBestFit = true;
  countText->resizeTextMinSize = 20;
  countText->resizeTextMaxSize = 34;
  auto* bonus2 = second->addComponent<ButtonBounsWord2>();
  bonus2->imageProgress = fillImage;
  bonus2->textCount = countText;
  bonus2->button = secondButton;

  auto* panel = root->addComponent<CanvasBonusWord>();
  panel->canvas = canvas;
  panel->rectBox = boxRect;
  panel->rectWordList = RectTransform::of(list);
  panel->imageBox = boxImage;
  panel->imageProgress = fillImage;
  panel->textBonusGold = goldText;
  panel->buttonClose = closeButton;
  panel->buttonBonusWord2 = bonus2;
  panel->preWordItem = kWordItem;
  return panel;
}

}  // namespace tessalo::puzzle
