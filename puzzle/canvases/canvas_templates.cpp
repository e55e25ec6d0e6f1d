// The screens around the panel, built in code, and the hint-sparkle template.
#include "puzzle/canvases/canvas_templates.hpp"

#include <string>

#include "common/sorting_orders.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/canvases/canvas_game.hpp"
#include "puzzle/canvases/canvas_game_tips.hpp"
#include "puzzle/canvases/canvas_images_bottom.hpp"
#include "puzzle/canvases/game_object_item.hpp"
#include "puzzle/canvases/image_amazing.hpp"
#include "puzzle/canvases/image_item.hpp"
#include "puzzle/canvases/text_game_tips.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/ui_scale_two.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "shell/scenes/tinted_backgrounds.hpp"

namespace tessalo::puzzle {

namespace {

using core::Color;
using core::Vector2;
using engine::GameObject;
using ui::RectTransform;
namespace parts = shell::scenes;

constexpr float kBoardHeight = 1000.0f;  // canvas units from the screen's bottom to the board's top
// The board's face, where its walls run, sits this far inside the box of kBoardHeight: clear of the
// screen's sides and bottom edge, and below the booster row.
constexpr float kBoardMarginSide = 23.0f;
constexpr float kBoardMarginTop = 18.0f;
constexpr float kBoardMarginBottom = 26.0f;
// The sliced panel sprites leave a clear band around the face they draw: 8 units at the sides and
// top, and 16 below for the drop shadow.
constexpr float kPanelBandSide = 8.0f;
constexpr float kPanelBandBottom = 16.0f;
constexpr float kBoosterSize = 150.0f;
constexpr float kBonusBadgeWidth = 100.0f;

GameObject* canvasRoot(const std::string& name, int order, GameObject* parent) {
  GameObject* root = parts::makeCanvas(name, order, parent)->gameObject();
  if (parent) {
    RectTransform* r = RectTransform::of(root);
    r->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r->setSizeDelta({0.0f, 0.0f});
  }
  return root;
}

// A fading canvas: the group starts clear and CanvasAlpha eases it.
void addFade(GameObject* root) {
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  root->addComponent<shell::CanvasAlpha>()->group = group;
}

ui::Image* sliced(GameObject* o, const std::string& sprite, Color colour = Color::white()) {
  ui::Image* image = parts::addImage(o, sprite, colour);
  image->type = ui::Image::Type::Sliced;
  return image;
}

// A round booster button with its icon and, when `count` is given, a small count badge ("TextCount").
// Every face of the row takes the level's interface colour at each level start, so all are painted
// white: an image colour multiplies its sprite, and a coloured face under a blue level colour (a
// yellow star button, an orange hint button) would come out nearly black.
GameObject* booster(const std::string& name, GameObject* parent, Vector2 at, const std::string& icon,
                    const char* count) {
  ui::Button* button = parts::makeButton(name, parent, {0.5f, 0.5f}, at, {kBoosterSize, kBoosterSize},
                                         std::string(parts::kTintedFaceSprite));
  GameObject* root = button->gameObject();
  parts::addImage(parts::makeRect("Icon", root, {0.5f, 0.5f}, {0, 4}, {96, 96}), icon);
  if (count == nullptr) return root;
  GameObject* badge = parts::makeRect("Badge", root, {1.0f, 1.0f}, {-18, -18}, {64, 64});
  parts::addImage(badge, "circle", Color::rgba8(236, 76, 76));
  parts::addText(parts::makeStretched("TextCount", badge), count, 34, Color::white(), true);
  return root;
}

// A booster's price, shown while it has no free uses: a coin and the coins one use costs across the
// foot of the button's face ("Price" with "ImageCoin" and "TextPrice"), under its icon, which moves up
// and shrinks a little to make room.
void addPrice(GameObject* button) {
  if (engine::Transform* icon = button->transform()->find("Icon")) {
    RectTransform::of(icon->gameObject())->setAnchoredPosition({0, 18});
    RectTransform::of(icon->gameObject())->setSizeDelta({84, 84});
  }
  GameObject* price = parts::makeRect("Price", button, {0.5f, 0.0f}, {0, 30}, {120, 44});
  parts::addImage(parts::makeRect("ImageCoin", price, {0.0f, 0.5f}, {20, 0}, {40, 40}), "coin");
  GameObject* label = parts::makeRect("TextPrice", price, {0.0f, 0.5f}, {84, 0}, {80, 44});
  ui::Text* text = parts::addText(label, "", 36, Color::white(), true);
  text->alignment = ui::TextAnchor::MiddleLeft;
  text->outline = true;
  text->effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
  text->effectDistance = {2.0f, -2.0f};
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
}

// The bonus-word button: the bar's fill rises through its star in gold, and its badge reads the words
// found over the words needed ("2/5"), which ButtonBonusWord writes at every level start and bonus
// word; the badge stays empty until then rather than show a count that is not the bar's.
GameObject* bonusButton(GameObject* home) {
  GameObject* root = booster("ButtonBonusWord", home, {0, 0}, "icon_star", "");
  RectTransform::of(root)->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  GameObject* fill = parts::makeRect("ImageProgress", root, {0.5f, 0.5f}, {0, 4}, {96, 96});
  ui::Image* star = parts::addImage(fill, "icon_star", Color::rgba8(255, 206, 64));
  star->type = ui::Image::Type::Filled;
  star->fillMethod = ui::Image::FillMethod::Vertical;
  star->fillOrigin = 0;
  star->setFillAmount(0.0f);
  star->raycastTarget = false;
  // Over the white star, under the badge.
  fill->transform()->setSiblingIndex(1);
  // Wide enough for two two-digit numbers; the text shrinks before it leaves the badge.
  GameObject* badge = root->transform()->find("Badge")->gameObject();
  RectTransform::of(badge)->setSizeDelta({kBonusBadgeWidth, 64});
  RectTransform::of(badge)->setAnchoredPosition({-kBonusBadgeWidth * 0.5f + 14, -18});
  auto* count = badge->transform()->find("TextCount")->gameObject()->getComponent<ui::Text>();
  RectTransform::of(count)->setSizeDelta({-16, -8});
  count->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  count->resizeTextForBestFit = true;
  count->resizeTextMinSize = 20;
  count->resizeTextMaxSize = 34;
  return root;
}

GameObject* buildItem(GameObject* parent) {
  GameObject* root = GameObject::create<RectTransform>("GameObjectItem", parent);
  RectTransform::of(root)->setSizeDelta({120, 120});
  GameObject* picture = parts::makeRect("ImageItem", root, {0.5f, 0.5f}, {0, 0}, {120, 120});
  parts::addImage(picture, "sparkle", Color(1.0f, 0.95f, 0.6f, 1.0f));
  auto* clip = picture->addComponent<ui::Animation>();
  clip->addClip(ImageItem::kClip, ImageItem::kClipLength);
  auto* item = picture->addComponent<ImageItem>();
  item->anim = clip;
  engine::Handle<ui::ParticleSystem>* systems[] = {&item->ParticleSystem7, &item->ParticleSystem8,
                                                   &item->ParticleSystem9, &item->ParticleSystem10,
                                                   &item->ParticleSystem11};
  for (int i = 0; i < 5; ++i) {
    GameObject* o =
        parts::makeRect("ParticleSystem" + std::to_string(7 + i), picture, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* p = o->addComponent<ui::ParticleSystem>();
    p->playOnAwake = false;
    *systems[i] = p;
  }
  // The clip's burst comes at its middle.
  engine::Handle<ImageItem> handle(item);
  clip->addEvent(ImageItem::kClip, ImageItem::kClipLength * 0.5f, [handle] {
    if (handle) handle->PlayParticleSystem();
  });
  root->addComponent<GameObjectItem>()->imageItem = item;
  return root;
}

}  // namespace

void CanvasTemplates::Register() {
  if (!engine::Templates::has(kItem)) engine::Templates::add(kItem, buildItem);
}

GameCanvasObjects CanvasTemplates::BuildCanvasGame(GameObject* parent) {
  Register();
  engine::CreationBatch batch;
  GameObject* root = canvasRoot("CanvasGame", common::kOrderGameCanvas, parent);
  addFade(root);
  GameCanvasObjects out;

  // The booster row sits on the board's top edge; the banner moves it up.
  GameObject* bottom =
      parts::makeRect("GameObjectBottom", root, {0.5f, 0.0f}, {0, kBoardHeight + 110}, {1040, 190});
  sliced(bottom, "panel_glass");
  out.gameObjectBottom = bottom;
  // Evenly spaced: the video and bonus buttons on the left, the three boosters on the right.
  out.buttonReset = booster("ButtonReset", bottom, {0, 0}, "icon_shuffle", "0");
  out.buttonHint = booster("ButtonHint", bottom, {210, 0}, "icon_hint", "0");
  out.buttonMagnifier = booster("ButtonMagnifier", bottom, {420, 0}, "icon_magnifier", "0");
  for (GameObject* button : {out.buttonReset, out.buttonHint, out.buttonMagnifier}) addPrice(button);
  out.buttonRewardVideo = booster("ButtonRewardVideo", bottom, {-420, 0}, "icon_video", nullptr);

  GameObject* bonusHome =
      parts::makeRect("GameObjectBonus", bottom, {0.5f, 0.5f}, {-210, 0}, {kBoosterSize, kBoosterSize});
  out.gameObjectBonus = bonusHome;
  out.buttonBonusWord = bonusButton(bonusHome);

  out.canvasGame = root->addComponent<CanvasGame>();
  return out;
}

CanvasGameTips* CanvasTemplates::BuildCanvasGameTips(GameObject* parent) {
  engine::CreationBatch batch;
  GameObject* root = canvasRoot("CanvasGameTips", common::kOrderTips, parent);
  addFade(root);

  // The panel is the moving tips object: it pops in at the centre and slides down as the screen
  // leaves, its bulb and theme text with it.
  GameObject* panel = parts::makeRect("TextGameTips", root, {0.5f, 0.5f}, {0, 0}, {900, 340});
  sliced(panel, "panel_dark");
  GameObject* bulb = parts::makeRect("Icon", panel, {0.5f, 1.0f}, {0, 0}, {130, 130});
  parts::addImage(parts::makeStretched("Glow", bulb), "glow", Color(1.0f, 0.85f, 0.4f, 0.8f));
  parts::addImage(bulb, "icon_bulb", Color::rgba8(255, 200, 60));
  GameObject* line = parts::makeRect("Line", panel, {0.5f, 0.0f}, {0, 70}, {420, 6});
  parts::addImage(line, "white", Color(1.0f, 0.85f, 0.4f, 0.7f));
  GameObject* tip = parts::makeRect("TextTips", panel, {0.5f, 0.5f}, {0, 0}, {820, 150});
  ui::Text* tipText = parts::addText(tip, "", 84, Color::white(), true);
  tipText->shadow = true;
  tipText->resizeTextForBestFit = true;
  tipText->resizeTextMinSize = 40;
  tipText->resizeTextMaxSize = 84;
  panel->addComponent<shell::UIScaleTwo>();
  panel->addComponent<TextGameTips>();

  auto* tips = root->addComponent<CanvasGameTips>();
  tips->textGameTips = panel;
  tips->tipsText = tipText;
  return tips;
}

CanvasImagesBottom* CanvasTemplates::BuildCanvasImagesBottom(GameObject* parent) {
  engine::CreationBatch batch;
  GameObject* root = canvasRoot("CanvasImagesBottom", common::kOrderImagesBottom, parent);
  addFade(root);
  // The image's rectangle is the board the player sees: the board is stretched over it and its walls
  // run along its edges, so the tray's face must cover exactly this rectangle: a smaller face would
  // leave the outer bubbles resting partly off the tray.
  GameObject* image = GameObject::create<RectTransform>("ImageBottom", root);
  RectTransform* r = RectTransform::of(image);
  r->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  r->setPivot({0.5f, 0.0f});
  r->setSizeDelta({-2.0f * kBoardMarginSide, kBoardHeight - kBoardMarginTop - kBoardMarginBottom});
  r->setAnchoredPosition({0.0f, kBoardMarginBottom});
  // A soft tray behind the bubbles, grown by the sprite's clear band so that its face is the image's
  // rectangle.
  GameObject* tray = parts::makeStretched("Tray", image);
  RectTransform::of(tray)->setSizeDelta({2.0f * kPanelBandSide, kPanelBandSide + kPanelBandBottom});
  RectTransform::of(tray)->setAnchoredPosition({0.0f, (kPanelBandSide - kPanelBandBottom) * 0.5f});
  sliced(tray, "panel_glass", Color(1.0f, 1.0f, 1.0f, 0.55f));
  auto* bottom = root->addComponent<CanvasImagesBottom>();
  bottom->ImageBottom = image;
  return bottom;
}

ImageAmazing* CanvasTemplates::AddImageAmazing(GameObject* praise) {
  if (!praise) return nullptr;
  if (auto* existing = praise->getComponent<ImageAmazing>()) return existing;
  auto* group = praise->getComponent<ui::CanvasGroup>();
  if (!group) {
    group = praise->addComponent<ui::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
  }
  auto* amazing = praise->addComponent<ImageAmazing>();
  amazing->group = group;
  return amazing;
}

}  // namespace tessalo::puzzle
