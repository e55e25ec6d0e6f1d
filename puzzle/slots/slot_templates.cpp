// Answer-slot templates, the dark slot picture and the game-text canvas builder.
#include "puzzle/slots/slot_templates.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/paint.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/button_complete.hpp"
#include "puzzle/slots/button_next.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "puzzle/slots/canvas_game_text_panel.hpp"
#include "puzzle/slots/image_can_remove.hpp"
#include "puzzle/slots/image_complete.hpp"
#include "puzzle/slots/image_select.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/effects/image_progress.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/effects/ui_position.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/gift/game_object_gift.hpp"
#include "shell/localization/text_localization.hpp"

namespace tessalo::puzzle {

namespace {

using core::Color;
using core::Vector2;
using engine::GameObject;
using ui::RectTransform;
namespace p = render::paint;

constexpr float kSlotSize = 90.0f;
// The word banner's row width and the height of its middle below the top edge: between the top bar
// and the tips text once that has moved down for the panel.
constexpr float kBannerWidth = 820.0f;
constexpr float kBannerY = -300.0f;

GameObject* rect(const std::string& name, GameObject* parent, Vector2 size, Vector2 at = {}) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform::of(o)->setSizeDelta(size);
  RectTransform::of(o)->setAnchoredPosition(at);
  return o;
}

GameObject* stretched(const std::string& name, GameObject* parent) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform* r = RectTransform::of(o);
  r->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  r->setSizeDelta({0.0f, 0.0f});
  return o;
}

GameObject* topCentre(const std::string& name, GameObject* parent, Vector2 size, Vector2 at) {
  GameObject* o = rect(name, parent, size, at);
  RectTransform::of(o)->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  return o;
}

ui::Text* label(GameObject* o, int size, Color color, bool bold = true) {
  auto* text = o->addComponent<ui::Text>();
  text->fontSize = size;
  text->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  text->verticalOverflow = ui::VerticalWrapMode::Overflow;
  text->setColor(color);
  text->raycastTarget = false;
  return text;
}

void localized(GameObject* o, const char* key) {
  o->addComponent<shell::TextLocalization>()->key = key;
}

ui::Image* picture(GameObject* o, const std::string& sprite, bool sliced = false) {
  auto* image = o->addComponent<ui::Image>();
  image->setSprite(sprite);
  if (sliced) image->type = ui::Image::Type::Sliced;
  image->raycastTarget = false;
  return image;
}

// A dark, glassy tile for the answer slots on the darker backgrounds.
render::Sprite paintDarkSlot() {
  const int size = 100;
  render::Bitmap b(size, size);
  const auto box = p::roundedBox(50, 50, 44, 44, 18);
  p::fill(b, p::offset(box, 0.0f, 3.0f), Color(0.0f, 0.0f, 0.05f, 0.22f), 4.0f);
  p::fill(b, box,
          p::linear({50, 6}, Color(0.08f, 0.1f, 0.2f, 0.42f), {50, 94}, Color(0.04f, 0.05f, 0.12f, 0.55f)),
          1.2f);
  p::fill(b, p::subtract(box, p::roundedBox(50, 51, 41, 40, 15)), Color(1.0f, 1.0f, 1.0f, 0.35f), 1.5f);
  render::Sprite s;
  s.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  s.border = {30, 30, 30, 30};
  return s;
}

GameObject* buildSlot(GameObject* parent) {
  GameObject* root = rect("ImageComplete", parent, {kSlotSize, kSlotSize});
  ui::Image* tile = picture(root, "slot_dark", true);
  GameObject* letter = stretched("TextComplete", root);
  label(letter, 60, Color::white());
  auto* clip = letter->addComponent<ui::Animation>();
  clip->addClip("TextComplete", 0.3f);
  auto* slot = root->addComponent<ImageComplete>();
  slot->image = tile;
  slot->textComplete = letter;
  return root;
}

GameObject* buildButton(GameObject* parent) {
  GameObject* root = rect("ButtonComplete", parent, {kSlotSize, kSlotSize});
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  GameObject* face = stretched("Image1", root);
  auto* faceImage = face->addComponent<ui::Image>();
  faceImage->setSprite("slot");
  faceImage->type = ui::Image::Type::Sliced;
  auto* button = root->addComponent<ui::Button>();
  button->targetGraphic = faceImage;
  GameObject* word = stretched("TextButtonComplete", root);
  ui::Text* text = label(word, 58, Color::white());
  text->shadow = true;
  root->addComponent<shell::UIPosition>();
  auto* animator = root->addComponent<ui::Animator>();
  animator->addParameter("Before", ui::Animator::ParameterType::Bool);
  animator->addParameter("Show", ui::Animator::ParameterType::Bool);
  animator->addParameter("Normal", ui::Animator::ParameterType::Trigger);
  animator->addParameter("Disabled", ui::Animator::ParameterType::Trigger);
  animator->addState("Hidden", 0.1f, true);
  animator->addState("Before", 0.6f, true);
  animator->addState("Show", 0.3f);
  animator->addState("Normal", 0.1f, true);
  animator->addTransition(
      "", "Before",
      {{"Before", ui::Animator::Condition::Kind::IfTrue}, {"Show", ui::Animator::Condition::Kind::IfFalse}});
  animator->addTransition("Before", "Show", {{"Show", ui::Animator::Condition::Kind::IfTrue}});
  animator->addTransition("", "Normal", {{"Normal", ui::Animator::Condition::Kind::IfTrue}});
  auto* complete = root->addComponent<ButtonComplete>();
  complete->image1 = face;
  complete->text = text;
  complete->group = group;
  complete->anim = animator;
  return root;
}

GameObject* buildBadge(GameObject* parent) {
  GameObject* root = rect("ImageCanRemove", parent, {kSlotSize, kSlotSize});
  root->addComponent<ui::CanvasGroup>();
  GameObject* dot = rect("Image", root, {44, 44}, {0, 52});
  ui::Image* dotImage = picture(dot, "circle");
  GameObject* count = rect("Text", dot, {44, 44});
  ui::Text* text = label(count, 28, Color::rgba8(60, 60, 80));
  auto* badge = root->addComponent<ImageCanRemove>();
  badge->image = dotImage;
  badge->text = text;
  return root;
}

}  // namespace

void SlotTemplates::Register() {
  if (!engine::Templates::has(kSlot)) engine::Templates::add(kSlot, buildSlot);
  if (!engine::Templates::has(kButton)) engine::Templates::add(kButton, buildButton);
  if (!engine::Templates::has(kBadge)) engine::Templates::add(kBadge, buildBadge);
  auto& sprites = render::SpriteLibrary::instance();
  if (!sprites.has("slot_dark")) sprites.registerPainter("slot_dark", paintDarkSlot);
}

CanvasGameText* SlotTemplates::BuildCanvasGameText(GameObject* parent) {
  Register();
  // The canvas binds its buttons when first enabled: every reference is set before that.
  engine::CreationBatch batch;
  GameObject* root =
      parent ? stretched("CanvasGameText", parent) : GameObject::create<RectTransform>("CanvasGameText");
  if (!parent) root->addComponent<ui::Canvas>()->setSortingOrder(3);
  root->addComponent<ui::CanvasGroup>();

  GameObject* buttonLayer = stretched("CanvasGameTextButton", root);
  buttonLayer->addComponent<ui::CanvasGroup>();

  GameObject* tips = topCentre("TextGameTipsText", root, {1000, 80}, {0, -185});
  label(tips, 50, Color::white())->shadow = true;
  // The caption sits in the top bar's row, between the settings button and the coins, in its upper
  // half: a level of four rows of slots or more lifts the tips text by 50, up to just below the row.
  GameObject* level = topCentre("TextLevel", root, {600, 56}, {0, -68});
  // Unseen until a level gives it its number and the canvas fades it in; the bare "Level {0}" is not
  // for the player.
  label(level, 38, Color(1, 1, 1, 0.9f))->setAlpha(0.0f);
  localized(level, "Level");

  GameObject* select = topCentre("ImageSelect", root, {420, 110}, {0, -500});
  ui::Image* panel = picture(select, "panel_white", true);
  panel->setAlpha(0.0f);
  select->addComponent<shell::UIAlpha>();
  auto* selectGroup = select->addComponent<ui::CanvasGroup>();
  selectGroup->alpha = 0.0f;
  // Text and clear button as ImageSelect keeps them when a long selection widens the pill.
  GameObject* selectText = rect("TextSelect", select, {310, 100}, {-35, 0});
  ui::Text* selectLabel = label(selectText, 64, Color::white());
  selectLabel->shadow = true;
  // A selection wider than the screen shrinks (the pill grows up to the screen's width first).
  selectLabel->resizeTextForBestFit = true;
  selectLabel->resizeTextMinSize = 36;
  selectLabel->resizeTextMaxSize = 64;
  selectText->addComponent<shell::TextAlpha>();
  GameObject* clear = rect("ButtonClear", select, {72, 72}, {166, 0});
  auto* clearImage = clear->addComponent<ui::Image>();
  clearImage->setSprite("icon_close");
  auto* clearButton = clear->addComponent<ui::Button>();
  clearButton->targetGraphic = clearImage;
  auto* clips = select->addComponent<ui::Animation>();
  clips->addClip("Vibration", 0.3f);
  clips->addClip("Shake", 0.3f);
  auto* selectComponent = select->addComponent<ImageSelect>();
  selectComponent->rect = RectTransform::of(select);
  selectComponent->text = selectLabel;
  selectComponent->buttonClear = clearButton;
  selectComponent->group = selectGroup;
  selectComponent->imageAnimation = clips;

  GameObject* praise = topCentre("ImageUnbelievable", root, {520, 120}, {0, -620});
  auto* praiseGroup = praise->addComponent<ui::CanvasGroup>();
  praiseGroup->alpha = 0.0f;
  praiseGroup->blocksRaycasts = false;
  label(praise, 80, Color::white())->shadow = true;

  // The level-complete panel: caption, ten-level bar (or the chest in its place), and below them the
  // Next button or the chest's two buttons. They hang under one group that the canvas places under
  // the found words when the panel opens (their rows differ from level to level); until then it
  // stands at the middle of the screen.
  GameObject* group = topCentre(LevelCompletePlace::kGroup, root, {1080, 800}, {0, -960});
  GameObject* complete = rect("TextLevelComplete", group, {900, 120}, {0, 340});
  ui::Text* completeLabel = label(complete, 80, Color::white());
  completeLabel->shadow = true;
  // A long caption in some languages shrinks rather than run off the screen's sides.
  completeLabel->resizeTextForBestFit = true;
  completeLabel->resizeTextMinSize = 48;
  completeLabel->resizeTextMaxSize = 80;
  localized(complete, "Level Complete");
  complete->addComponent<shell::UIScale>()->scaleflag = false;
  complete->addComponent<shell::TextAlpha>();

  GameObject* back = rect("ImageProgress1", group, {640, 56}, {0, 150});
  ui::Image* backImage = picture(back, "progress_back", true);
  backImage->setAlpha(0.0f);
  back->addComponent<shell::UIAlpha>();
  GameObject* fill = rect("ImageProgress2", group, {616, 36}, {0, 150});
  ui::Image* fillImage = picture(fill, "white");
  fillImage->setColor(Color::rgba8(255, 206, 64));
  fillImage->type = ui::Image::Type::Filled;
  fillImage->fillMethod = ui::Image::FillMethod::Horizontal;
  fillImage->setAlpha(0.0f);
  auto* progress = fill->addComponent<shell::ImageProgress>();
  progress->ImageProgress1 = fill;
  fill->addComponent<shell::UIScale>()->scaleflag = false;
  fill->addComponent<shell::UIAlpha>();
  GameObject* progressText = rect("TextProgress", group, {300, 70}, {0, 70});
  label(progressText, 52, Color::white())->shadow = true;
  progressText->addComponent<shell::UIScale>()->scaleflag = false;
  progressText->addComponent<shell::TextAlpha>();

  GameObject* next = rect("ButtonNext", group, {460, 150}, {0, -124});
  ui::Image* nextImage = picture(next, "button_green", true);
  nextImage->raycastTarget = true;
  nextImage->setAlpha(0.0f);
  auto* nextButton = next->addComponent<ui::Button>();
  nextButton->targetGraphic = nextImage;
  nextButton->setInteractable(false);
  auto* nextClips = next->addComponent<ui::Animation>();
  nextClips->addClip("ButtonNextPingPong", 1.0f, ui::Animation::WrapMode::Loop);
  nextClips->addClip("ButtonNextImage", 1.0f);
  nextClips->addClip("ButtonNextTips", 1.0f);
  next->addComponent<shell::UIAlpha>();
  next->transform()->setLocalScale({0.0f, 0.0f, 1.0f});
  next->addComponent<ButtonNext>();
  GameObject* nextCaption = rect("TextNext", next, {420, 130});
  ui::Text* nextLabel = label(nextCaption, 64, Color::white());
  nextLabel->shadow = true;
  // "Level 1035" is longer in some languages than the pill: it shrinks to stay on it.
  nextLabel->resizeTextForBestFit = true;
  nextLabel->resizeTextMinSize = 44;
  nextLabel->resizeTextMaxSize = 64;
  localized(nextCaption, "Level");
  engine::Handle<ButtonNext> nextHandle(next->getComponent<ButtonNext>());
  nextClips->addEvent("ButtonNextImage", 0.3f, [nextHandle] {
    if (nextHandle) nextHandle->UpLevelButtonNext();
  });
  nextCaption->addComponent<shell::TextAlpha>();

  GameObject* collect = rect("ButtonCollect", group, {420, 140}, {0, -124});
  ui::Image* collectImage = picture(collect, "button_orange", true);
  collectImage->raycastTarget = true;
  collectImage->setAlpha(0.0f);
  auto* collectButton = collect->addComponent<ui::Button>();
  collectButton->targetGraphic = collectImage;
  collectButton->setInteractable(false);
  collect->addComponent<shell::UIScale>()->scaleflag = false;
  collect->addComponent<shell::UIAlpha>();
  GameObject* collectCaption = rect("TextCollect", collect, {380, 120});
  ui::Text* collectLabel = label(collectCaption, 60, Color::white());
  collectLabel->resizeTextForBestFit = true;
  collectLabel->resizeTextMinSize = 44;
  collectLabel->resizeTextMaxSize = 60;
  localized(collectCaption, "Collect");
  collectCaption->addComponent<shell::TextAlpha>();

  GameObject* reward = rect("ButtonReward", group, {420, 140}, {0, -290});
  ui::Image* rewardImage = picture(reward, "button_purple", true);
  rewardImage->raycastTarget = true;
  rewardImage->setAlpha(0.0f);
  auto* rewardButton = reward->addComponent<ui::Button>();
  rewardButton->targetGraphic = rewardImage;
  reward->addComponent<shell::UIAlpha>();
  GameObject* rewardCaption = rect("TextReward", reward, {300, 120}, {40, 0});
  label(rewardCaption, 60, Color::white())->setText("50");
  GameObject* video = rect("ImageVedio", reward, {90, 90}, {-130, 0});
  picture(video, "icon_video");
  // Only a scene that offers the video shows this button.
  reward->setActive(false);

  // The chest of every tenth level: hidden until its turn.
  GameObject* chest = rect("GameObjectGift", group, {300, 300}, {0, 110});
  picture(chest, "gift_chest");
  auto* chestGroup = chest->addComponent<ui::CanvasGroup>();
  chestGroup->alpha = 0.0f;
  chestGroup->blocksRaycasts = false;
  auto* chestClips = chest->addComponent<ui::Animation>();
  chestClips->addClip("GiftInit", 0.3f);
  chestClips->addClip("Gift", 1.5f);
  chestClips->addClip("Bonus2", 1.0f);
  chest->addComponent<shell::GameObjectGift>()->giftAnimation = chestClips;

  // The word banner of the panel stands in the room that the found words leave above them when
  // they move down; hidden until the panel opens.
  shell::ImageLanguageAnimationNew* banner = shell::ImageLanguageAnimationNew::Build(root, kBannerWidth);
  RectTransform* bannerRect = RectTransform::of(banner);
  bannerRect->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  bannerRect->setAnchoredPosition({0.0f, kBannerY});
  auto* bannerGroup = banner->getComponent<ui::CanvasGroup>();
  bannerGroup->alpha = 0.0f;
  bannerGroup->blocksRaycasts = false;
  bannerGroup->interactable = false;

  // Tips text and found-word buttons slide down while the panel shows.
  tips->addComponent<shell::UIPosition>();

  auto* canvas = root->addComponent<CanvasGameText>();
  canvas->textLevelComplete = complete;
  canvas->imageProgress1 = back;
  canvas->imageProgress2 = fill;
  canvas->textProgress = progressText;
  canvas->buttonNext = next;
  canvas->textNext = nextCaption;
  canvas->buttonCollect = collect;
  canvas->textCollect = collectCaption;
  canvas->buttonReward = reward;
  canvas->textReward = rewardCaption;
  canvas->imageVedio = video;
  canvas->gameObjectGift = chest;
  canvas->canvasGameTextButton = buttonLayer;
  canvas->textGameTipsText = tips;
  canvas->textLevel = level;
  canvas->imageSelect = select;
  canvas->textSelect = selectText;
  canvas->imageUnbelievable = praise;
  return canvas;
}

}  // namespace tessalo::puzzle
