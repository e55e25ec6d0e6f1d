// Templates of the letter grid: a cream tile with a dark letter and a coin corner, a flying letter and
// the soft shadows.
#include "puzzle/grid/grid_templates.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/grid/image_quad.hpp"
#include "shell/effects/canvas_alpha.hpp"

namespace tessalo::puzzle {

namespace {

using engine::GameObject;
using ui::RectTransform;

// Registers builders with engine::Templates for the tile, the flying letter and the two shadows,
// and assembles the grid canvas that holds them. Each builder makes its root through the shared
// helpers, adds children and images, and attaches the puzzle component last. BuildCanvasQuad
// registers the templates before it builds anything, so tiles can be instantiated as soon as the
// canvas exists. Child names and the 130-unit cell are shared with the tile code in
// image_quad.cpp, so a change in one place needs the same change in the other.
constexpr float kCell = 130.0f;

GameObject* rect(const char* name, GameObject* parent, core::Vector2 size, core::Vector2 pos = {}) {
  GameObject* o = GameObject::create<RectTransform>(name, parent);
  RectTransform::of(o)->setSizeDelta(size);
  RectTransform::of(o)->setAnchoredPosition(pos);
  return o;
}

// The child has to be called "Text" because ImageQuad::awake finds it by that name. Overflow in
// both directions lets a wide letter extend past the cell box instead of being wrapped or cut.
ui::Text* letterText(GameObject* parent, int size, core::Color color) {
  GameObject* t = rect("Text", parent, {kCell, kCell});
  auto* text = t->addComponent<ui::Text>();
  text->fontSize = size;
  text->fontStyle = ui::FontStyle::Bold;
  text->setColor(color);
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  text->verticalOverflow = ui::VerticalWrapMode::Overflow;
  text->raycastTarget = false;
  return text;
}

// ImageQuad::awake looks up "Image", "Cover", "Text" and "Gold" by name, so renaming a child here
// leaves that handle empty.
GameObject* buildQuad(GameObject* parent) {
  GameObject* root = rect("Quad", parent, {kCell, kCell});
  // Only a starting order: SetDataPosition replaces it with one that depends on the row.
  root->addComponent<ui::Canvas>()->setOwnOrder(4);
  // Eight units less than the cell, 122 of 130, leaves a visible gap between neighbouring tiles.
  GameObject* image = rect("Image", root, {kCell - 8.0f, kCell - 8.0f});
  image->addComponent<ui::Image>()->setSprite("slot_filled");
  GameObject* cover = rect("Cover", root, {kCell - 8.0f, kCell - 8.0f});
  auto* coverImage = cover->addComponent<ui::Image>();
  coverImage->setSprite("glow");
  coverImage->setColor({1.0f, 1.0f, 1.0f, 0.35f});
  coverImage->raycastTarget = false;
  letterText(root, 78, core::Color(0.2f, 0.22f, 0.35f, 1.0f));
  GameObject* gold = rect("Gold", root, {46.0f, 46.0f}, {38.0f, 38.0f});
  auto* goldImage = gold->addComponent<ui::Image>();
  goldImage->setSprite("coin");
  // The coin starts fully transparent, so a new tile looks ordinary until its alpha is raised.
  goldImage->setColor({1.0f, 1.0f, 1.0f, 0.0f});
  goldImage->raycastTarget = false;
  // Added after the children, so they already exist when the component searches for them.
  root->addComponent<ImageQuad>();
  return root;
}

GameObject* buildTextBonus(GameObject* parent) {
  GameObject* root = rect("TextBonus", parent, {kCell, kCell});
  // Order 40 lies above ordinary tiles, which reach 12 in row 0, and below guide tiles, which
  // start above 100.
  root->addComponent<ui::Canvas>()->setOwnOrder(40);
  letterText(root, 78, core::Color(1.0f, 0.9f, 0.55f, 1.0f))->shadow = true;
  root->addComponent<TextBonus>();
  return root;
}

GameObject* buildShadow(GameObject* parent, const char* name, core::Vector2 size) {
  GameObject* root = rect(name, parent, size);
  auto* image = root->addComponent<ui::Image>();
  image->setSprite("shadow");
  image->setColor({0.0f, 0.0f, 0.0f, 0.35f});
  image->raycastTarget = false;
  return root;
}

}  // namespace

// Each key is tested first, so repeated calls, such as one per BuildCanvasQuad, keep the builder
// that is already registered.
void GridTemplates::Register() {
  if (!engine::Templates::has(ImageQuad::kTemplate)) engine::Templates::add(ImageQuad::kTemplate, buildQuad);
  if (!engine::Templates::has(ImageQuad::kTextBonusTemplate))
    engine::Templates::add(ImageQuad::kTextBonusTemplate, buildTextBonus);
  if (!engine::Templates::has(kShadow1))
    engine::Templates::add(kShadow1, [](GameObject* parent) {
      // Eight cells tall; ImageShadow1::SetDataPosition later changes the width but keeps this
      // height.
      GameObject* o = buildShadow(parent, "ImageShadow1", {kCell, 8.0f * kCell});
      o->addComponent<ImageShadow1>();
      return o;
    });
  if (!engine::Templates::has(kShadow2))
    engine::Templates::add(kShadow2, [](GameObject* parent) {
      GameObject* o = buildShadow(parent, "ImageShadow2", {kCell, 50.0f});
      o->addComponent<ImageShadow2>();
      return o;
    });
}

CanvasQuad* GridTemplates::BuildCanvasQuad() {
  Register();
  GameObject* root = GameObject::create<RectTransform>("CanvasQuad");
  root->addComponent<ui::Canvas>()->setSortingOrder(3);
  root->addComponent<ui::CanvasGroup>()->alpha = 0.0f;
  root->addComponent<shell::CanvasAlpha>();
  GameObject* shadows = GameObject::create<RectTransform>("Shadows", root);
  // Seven columns by eight rows, 910 by 1040 units at the default cell size.
  RectTransform::of(shadows)->setSizeDelta({7.0f * kCell, 8.0f * kCell});
  GameObject* quads = GameObject::create<RectTransform>("Quads", root);
  RectTransform::of(quads)->setSizeDelta({7.0f * kCell, 8.0f * kCell});
  auto* canvas = root->addComponent<CanvasQuad>();
  // Only "Quads" becomes the content, so MovePosition glides that rectangle and leaves "Shadows"
  // in place. Without it CanvasQuad::update returns early.
  canvas->content = RectTransform::of(quads);
  return canvas;
}

}  // namespace tessalo::puzzle
