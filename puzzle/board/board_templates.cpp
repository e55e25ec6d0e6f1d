// Builds the board, bubble and flying-letter objects: the look and physics the Parts leave to the
// scene.
#include "puzzle/board/board_templates.hpp"

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/constant_force2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/board/board_walls.hpp"
#include "puzzle/board/bubble.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/board/bubble_hit_image.hpp"
#include "puzzle/board/text_move.hpp"

namespace tessalo::puzzle {

namespace {

using engine::GameObject;
using ui::RectTransform;

GameObject* rect(const std::string& name, GameObject* parent, core::Vector2 size) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform::of(o)->setSizeDelta(size);
  return o;
}

// Fills the parent's rectangle, `inset` canvas units in from every edge.
GameObject* stretched(const std::string& name, GameObject* parent, float inset = 0.0f) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform* r = RectTransform::of(o);
  r->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  r->setSizeDelta({-2.0f * inset, -2.0f * inset});
  r->setAnchoredPosition({0.0f, 0.0f});
  return o;
}

ui::Image* glowImage(GameObject* parent, const std::string& name, const std::string& sprite, float size) {
  GameObject* o = rect(name, parent, {size, size});
  auto* image = o->addComponent<ui::Image>();
  image->setSprite(sprite);
  image->raycastTarget = false;
  image->setColor(core::Color(1.0f, 1.0f, 1.0f, 0.0f));
  return image;
}

// Canvas units from the board's edges in to the spawn area's.
constexpr float kSpawnInset = 90.0f;

GameObject* buildBoard(GameObject* parent) {
  GameObject* board = stretched("BubbleArea", parent);
  // Straight on a canvas (a scene without a bottom image), the board takes the lower part of the
  // screen rather than all of it.
  if (parent && parent->getComponent<ui::Canvas>()) {
    RectTransform* r = RectTransform::of(board);
    r->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    r->setPivot({0.5f, 0.0f});
    r->setSizeDelta({0.0f, BoardTemplates::kBoardHeight});
  }
  auto* group = board->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  // Box2D lets a bubble pressed on a wall sink into it by up to its slop (about one canvas unit):
  // the walls' line runs just inside the edges so that every bubble stays wholly on the board.
  auto* walls = board->addComponent<BoardWalls>();
  walls->inset = BoardTemplates::kWallInset;
  walls->Refresh();
  // Bubbles drop into the middle half of the board from up to its full height (the spawn rule
  // places them between the pivot and half the width to its right).
  // The pivot moves a stretched rectangle's edges with it: the edges are set again after it, or the
  // spawn area would reach down to the wall line, and a bubble drawn at its bottom would start half
  // through the wall and fall off the board.
  GameObject* spawn = stretched("SpawnArea", board, kSpawnInset);
  RectTransform* spawnRect = RectTransform::of(spawn);
  spawnRect->setPivot({0.25f, 0.0f});
  spawnRect->setOffsetMin({kSpawnInset, kSpawnInset});
  spawnRect->setOffsetMax({-kSpawnInset, -kSpawnInset});
  auto* area = board->addComponent<BubbleArea>();
  area->spawnArea = RectTransform::of(spawn);
  area->canvasGroup = group;
  return board;
}

GameObject* buildBubble(GameObject* parent) {
  const float s = BoardTemplates::kBubbleSize;
  GameObject* root = rect("Bubble", parent, {s, s});
  auto* body = root->addComponent<physics2d::Rigidbody2D>();
  body->setSimulated(false);
  body->setLinearDamping(0.4f);
  body->setAngularDamping(0.6f);
  auto* force = root->addComponent<physics2d::ConstantForce2D>();
  auto* group = root->addComponent<ui::CanvasGroup>();
  auto* button = root->addComponent<ui::Button>();
  auto* bubble = root->addComponent<Bubble>();

  GameObject* scale = rect("RectScale", root, {s, s});
  GameObject* colliderObject = rect("Collider", scale, {s, s});
  auto* collider = colliderObject->addComponent<physics2d::CircleCollider2D>();
  collider->setRadius(s * 0.5f);
  collider->setMaterial({0.3f, 0.15f});

  GameObject* content = stretched("Content", colliderObject);
  auto* picture = stretched("ImageBubble", content)->addComponent<BubbleHitImage>();
  picture->setSprite("bubble_0");
  // Under the picture, so that it is kept upright with it and its shine stays top left.
  auto* select = stretched("ImageSelect", picture->gameObject())->addComponent<ui::Image>();
  select->setSprite("bubble_selected_0");
  select->raycastTarget = false;
  select->setAlpha(0.0f);
  select->gameObject()->setActive(false);

  GameObject* light = stretched("LightCanvas", content);
  auto* lightCanvas = light->addComponent<ui::Canvas>();
  GameObject* hint = rect("RectHint", light, {s, s});
  // The spinning rings are the first two children of the hint holder.
  glowImage(hint, "Ring", "sparkle", s * 1.3f);
  glowImage(hint, "Ring2", "sparkle", s * 1.1f);
  glowImage(hint, "Glow", "glow", s * 1.4f);
  GameObject* tips = rect("RectTips", light, {s, s});
  glowImage(tips, "Tips1", "glow", s * 1.2f);
  glowImage(tips, "Tips2", "glow", s * 1.2f);
  light->setActive(false);

  GameObject* adjust = stretched("TextAdjust", content);
  auto* text = stretched("Text", adjust)->addComponent<ui::Text>();
  text->fontStyle = ui::FontStyle::Bold;
  text->fontSize = BoardTemplates::kFontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  text->verticalOverflow = ui::VerticalWrapMode::Overflow;
  text->setColor(core::Color::rgba8(70, 52, 40));
  text->raycastTarget = false;

  bubble->rectTransform = RectTransform::of(root);
  bubble->preTextMove = TextMove::kTemplatePath;
  bubble->rigidbody2d = body;
  bubble->collider2d = collider;
  bubble->constantForce2d = force;
  bubble->content = RectTransform::of(content);
  bubble->canvasGroup = group;
  bubble->imageBubble = picture;
  bubble->imageSelect = select;
  bubble->lightCanvas = lightCanvas;
  bubble->rectScale = RectTransform::of(scale);
  bubble->rectHint = RectTransform::of(hint);
  bubble->rectTips = RectTransform::of(tips);
  bubble->textAdjust = RectTransform::of(adjust);
  bubble->text = text;
  bubble->bubsprites = {"bubble_0", "bubble_1", "bubble_2", "bubble_3"};
  bubble->bubselectsprites = {"bubble_selected_0", "bubble_selected_1"};
  button->targetGraphic = picture;
  engine::Handle<Bubble> handle(bubble);
  button->onClick.subscribe([handle] {
    if (handle) handle->OnClick();
  });
  return root;
}

GameObject* buildLetter(GameObject* parent) {
  const float h = BoardTemplates::kLetterHeight;
  GameObject* root = rect("TextMove", parent, {h, h});
  auto* text = root->addComponent<ui::Text>();
  text->fontStyle = ui::FontStyle::Bold;
  text->fontSize = static_cast<int>(h * 0.8f);
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  text->verticalOverflow = ui::VerticalWrapMode::Overflow;
  text->setColor(core::Color::white());
  text->shadow = true;
  text->raycastTarget = false;
  auto* move = root->addComponent<TextMove>();
  move->rectTransform = RectTransform::of(root);
  move->text = text;
  return root;
}

}  // namespace

void BoardTemplates::Register() {
  if (!engine::Templates::has(BubbleArea::kTemplatePath))
    engine::Templates::add(BubbleArea::kTemplatePath, buildBoard);
  if (!engine::Templates::has(Bubble::kTemplatePath))
    engine::Templates::add(Bubble::kTemplatePath, buildBubble);
  if (!engine::Templates::has(TextMove::kTemplatePath))
    engine::Templates::add(TextMove::kTemplatePath, buildLetter);
}

}  // namespace tessalo::puzzle
