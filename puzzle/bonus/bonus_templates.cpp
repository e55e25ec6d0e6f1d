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

namespace tessalo::puzzle {

namespace {

using core::Vector2;
using engine::GameObject;
using ui::RectTransform;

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
  root->addComponent<ui::Image>()->setSprite("panel_white");
  root->addComponent<ui::Button>();
  GameObject* caption = rect("Text", root, {300.0f, 90.0f});
  label(caption, 50)->setColor(core::Color::black());
  root->addComponent<ButtonTextWord>();
  return root;
}

}  // namespace

void BonusTemplates::Register() {
  if (!engine::Templates::has(kWordItem)) engine::Templates::add(kWordItem, buildWordItem);
}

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

  GameObject* box = rect("ImageBox", root, {1000.0f, 850.0f});
  auto* boxImage = box->addComponent<ui::Image>();
  boxImage->setSprite("panel_cream");
  box->addComponent<shell::UIScale>();
  GameObject* list = rect("WordList", box, {900.0f, 600.0f}, {0.0f, -40.0f});
  GameObject* gold = rect("TextBonusGold", box, {200.0f, 80.0f}, {0.0f, 360.0f});
  GameObject* close = rect("ButtonClose", box, {100.0f, 100.0f}, {440.0f, 370.0f});
  close->addComponent<ui::Image>()->setSprite("icon_close");
  auto* closeButton = close->addComponent<ui::Button>();

  GameObject* second = rect("ButtonBonusWord2", root, {160.0f, 160.0f});
  second->addComponent<ui::Image>()->setSprite("circle");
  auto* secondButton = second->addComponent<ui::Button>();
  GameObject* fill = rect("ImageProgress", second, {160.0f, 160.0f});
  auto* fillImage = fill->addComponent<ui::Image>();
  fillImage->setSprite("progress_fill");
  fillImage->raycastTarget = false;
  auto* bonus2 = second->addComponent<ButtonBounsWord2>();
  bonus2->imageProgress = fillImage;
  bonus2->button = secondButton;

  auto* panel = root->addComponent<CanvasBonusWord>();
  panel->canvas = canvas;
  panel->rectBox = RectTransform::of(box);
  panel->rectWordList = RectTransform::of(list);
  panel->imageBox = boxImage;
  panel->imageProgress = fillImage;
  panel->textBonusGold = label(gold, 60);
  panel->buttonClose = closeButton;
  panel->buttonBonusWord2 = bonus2;
  panel->preWordItem = kWordItem;
  return panel;
}

}  // namespace tessalo::puzzle
