// Layout sizes, group arrangement and size fitting.
#include "platform/ui/layout.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::ui {

using core::Vector2;
using engine::GameObject;

namespace {

// Computes and applies layout in two walks over the object tree. The first goes bottom-up and
// resizes objects with a size fitter; the second goes top-down and lets each enabled group place
// its children. Both rest on layoutSizesOf, which asks a nested group for its preferredSize, which
// in turn asks that group's children, so sizes are gathered recursively. The results are written
// straight into the rectangles, and later steps read them back from there, so the order of the
// walks matters.
bool takesPart(const GameObject* o) {
  if (!o->activeSelf() || !RectTransform::of(o)) return false;
  const auto* e = o->getComponent<LayoutElement>();
  // A disabled layout element has no say, so its ignoreLayout does not take the child out.
  return !(e && e->enabled() && e->ignoreLayout);
}

std::vector<GameObject*> layoutChildren(const GameObject* o, bool reverse) {
  std::vector<GameObject*> out;
  for (GameObject* c : o->children()) {
    if (takesPart(c)) out.push_back(c);
  }
  if (reverse) std::reverse(out.begin(), out.end());
  return out;
}

// Horizontal alignment 0, 0.5 or 1 (left, centre, right) and vertical 0, 0.5, 1 (upper to lower).
Vector2 alignmentOf(TextAnchor a) {
  // Relies on the enum running in rows of three, left to right and top to bottom: value 5 gives
  // column 2 and row 1, so {1, 0.5}.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Puts a child's rectangle at (x, y) from the parent's upper-left corner (y downwards) with a size.
void place(RectTransform* child, float x, float y, Vector2 size) {
  // With both anchors on the parent's upper-left corner the size delta is the size itself. The
  // position is that of the pivot with y upwards, hence the minus sign: x 10, y 20, size 100 by 40
  // and a centred pivot give (60, -40).
  child->setAnchors({0, 1}, {0, 1});
  const Vector2 p = child->pivot();
  child->setSizeDelta(size);
  child->setAnchoredPosition({x + size.x * p.x, -(y + size.y * (1.0f - p.y))});
}

}  // namespace

// The first enabled source in the order group, text, image supplies the preferred size, and an
// enabled layout element then overrides single values. With none of these the sizes depend on the
// struct's initial values.
LayoutSizes layoutSizesOf(const GameObject* o) {
  LayoutSizes s;
  if (const auto* g = o->getComponent<LayoutGroup>(); g && g->enabled()) {
    s.preferred = g->preferredSize();
  } else if (auto* t = o->getComponent<Text>(); t && t->enabled()) {
    s.preferred = {t->preferredWidth(), t->preferredHeight()};
  } else if (auto* img = o->getComponent<Image>(); img && img->enabled() && img->spriteData()) {
    auto sp = img->spriteData();
    // Scales the sprite to 100 pixels per unit: one 64 wide at 200 pixels per unit asks for 32.
    s.preferred = sp->size() * (100.0f / sp->pixelsPerUnit);
  }
  s.min = {};
  s.flexible = {};
  if (const auto* e = o->getComponent<LayoutElement>(); e && e->enabled()) {
    if (e->minWidth >= 0) s.min.x = e->minWidth;
    if (e->minHeight >= 0) s.min.y = e->minHeight;
    if (e->preferredWidth >= 0) s.preferred.x = e->preferredWidth;
    if (e->preferredHeight >= 0) s.preferred.y = e->preferredHeight;
    if (e->flexibleWidth >= 0) s.flexible.x = e->flexibleWidth;
    if (e->flexibleHeight >= 0) s.flexible.y = e->flexibleHeight;
  }
  // A preferred size never falls below the minimum: minimum 80 with preferred 50 gives 80.
  s.preferred.x = std::max(s.preferred.x, s.min.x);
  s.preferred.y = std::max(s.preferred.y, s.min.y);
  return s;
}

// Adds the children up along the group's direction and takes the largest across it. A child counts
// with its preferred size where the group controls that axis, else with its present size. Three
// children of 100, spacing 10 and padding 5 at both ends give 300 + 20 + 10 = 330.
Vector2 LayoutGroup::preferredSize() const {
  float along = 0.0f, across = 0.0f;
  int n = 0;
  for (GameObject* c : layoutChildren(gameObject(), false)) {
    const RectTransform* rt = RectTransform::of(c);
    const LayoutSizes s = layoutSizesOf(c);
    const bool controlAlong = horizontal_ ? childControlWidth : childControlHeight;
    const bool controlAcross = horizontal_ ? childControlHeight : childControlWidth;
    const Vector2 own = rt->size();
    const float a = horizontal_ ? (controlAlong ? s.preferred.x : own.x) : (controlAlong ? s.preferred.y : own.y);
    const float b = horizontal_ ? (controlAcross ? s.preferred.y : own.y) : (controlAcross ? s.preferred.x : own.x);
    along += a;
    across = std::max(across, b);
    ++n;
  }
  // Gaps lie between children, so a lone child adds none, and an empty group comes to its padding
  // alone.
  if (n > 1) along += spacing * static_cast<float>(n - 1);
  const float padAlong = horizontal_ ? padding.left + padding.right : padding.top + padding.bottom;
  const float padAcross = horizontal_ ? padding.top + padding.bottom : padding.left + padding.right;
  return horizontal_ ? Vector2{along + padAlong, across + padAcross} : Vector2{across + padAcross, along + padAlong};
}

void LayoutGroup::arrange() {
  RectTransform* self = RectTransform::of(gameObject());
  if (!self) return;
  const auto children = layoutChildren(gameObject(), reverseArrangement);
  // Also protects the gap count below, where size() - 1 is unsigned and would wrap for an empty
  // list.
  if (children.empty()) return;
  const Vector2 size = self->size();
  const float availAlong = horizontal_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;
  const float availAcross = horizontal_ ? size.y - padding.top - padding.bottom : size.x - padding.left - padding.right;
  const bool controlAlong = horizontal_ ? childControlWidth : childControlHeight;
  const bool controlAcross = horizontal_ ? childControlHeight : childControlWidth;
  const bool expandAlong = horizontal_ ? childForceExpandWidth : childForceExpandHeight;
  const bool expandAcross = horizontal_ ? childForceExpandHeight : childForceExpandWidth;

  std::vector<float> lengths;
  std::vector<float> flex;
  float total = spacing * static_cast<float>(children.size() - 1);
  float flexTotal = 0.0f;
  for (GameObject* c : children) {
    const LayoutSizes s = layoutSizesOf(c);
    const Vector2 own = RectTransform::of(c)->size();
    const float len = controlAlong ? (horizontal_ ? s.preferred.x : s.preferred.y) : (horizontal_ ? own.x : own.y);
    float f = horizontal_ ? s.flexible.x : s.flexible.y;
    // Forced expansion gives a child at least one share of the room, while a larger flexible value
    // keeps its weight.
    if (expandAlong) f = std::max(f, 1.0f);
    lengths.push_back(len);
    flex.push_back(f);
    total += len;
    flexTotal += f;
  }
  // Room left over goes to flexible children when the group sizes them, else to alignment.
  float spare = availAlong - total;
  if (controlAlong && spare > 0.0f && flexTotal > 0.0f) {
    // Shares follow the weights: 60 spare over weights 1 and 2 adds 20 and 40. Setting spare to
    // zero afterwards keeps the same room from being used again for alignment.
    for (std::size_t i = 0; i < lengths.size(); ++i) lengths[i] += spare * flex[i] / flexTotal;
    spare = 0.0f;
  }
  const Vector2 align = alignmentOf(childAlignment);
  // Negative spare means the children are longer than the room. They are not shrunk; the row
  // starts at the padding and runs over the far end.
  float pos = (horizontal_ ? padding.left : padding.top) + std::max(0.0f, spare) * (horizontal_ ? align.x : align.y);
  if (!controlAlong && expandAlong && spare > 0.0f && children.size() > 0) {
    // Expanding without sizing spreads the children over the room.
    pos = horizontal_ ? padding.left : padding.top;
  }
  // Each child gets an equal part of the room as a wider slot and is centred in it below. With 60
  // spare and three children a slot grows by 20, so a child starts 10 into its slot.
  const float gapExtra = (!controlAlong && expandAlong && spare > 0.0f) ? spare / static_cast<float>(children.size()) : 0.0f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* rt = RectTransform::of(children[i]);
    const LayoutSizes s = layoutSizesOf(children[i]);
    const Vector2 own = rt->size();
    // A controlled child fills the group across when expansion is forced, else takes its preferred
    // size; an uncontrolled one keeps its own.
    float across = controlAcross ? (expandAcross ? availAcross : (horizontal_ ? s.preferred.y : s.preferred.x))
                                 : (horizontal_ ? own.y : own.x);
    const float acrossOffset = (horizontal_ ? padding.top : padding.left) +
                               (availAcross - across) * (horizontal_ ? align.y : align.x);
    const float slot = lengths[i] + gapExtra;
    const float start = pos + (slot - lengths[i]) * 0.5f;
    if (horizontal_) {
      place(rt, start, acrossOffset, {lengths[i], across});
    } else {
      place(rt, acrossOffset, start, {across, lengths[i]});
    }
    pos += slot + spacing;
  }
}

namespace {

void fitSizes(GameObject* o) {
  if (!o->activeInHierarchy()) return;
  // Children come first because a parent's preferred size may read their present sizes, which
  // their own fitters change here.
  for (GameObject* c : o->children()) fitSizes(c);
  if (auto* f = o->getComponent<ContentSizeFitter>(); f && f->enabled()) {
    RectTransform* rt = RectTransform::of(o);
    if (!rt) return;
    const LayoutSizes s = layoutSizesOf(o);
    using Fit = ContentSizeFitter::FitMode;
    // An unconstrained axis keeps the size it has. The minimum is zero unless a layout element
    // sets one.
    if (f->horizontalFit != Fit::Unconstrained) {
      rt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    f->horizontalFit == Fit::MinSize ? s.min.x : s.preferred.x);
    }
    if (f->verticalFit != Fit::Unconstrained) {
      rt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, f->verticalFit == Fit::MinSize ? s.min.y : s.preferred.y);
    }
  }
}

void arrangeAll(GameObject* o) {
  if (!o->activeInHierarchy()) return;
  // The group goes before its children, since it may resize a child that is itself a group, and
  // that child must place its own children in the new size.
  if (auto* g = o->getComponent<LayoutGroup>(); g && g->enabled()) g->arrange();
  for (GameObject* c : o->children()) arrangeAll(c);
}

}  // namespace

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  // Fitting must precede arranging, because arrange divides the room of rectangles that fitters
  // may still change.
  fitSizes(root->gameObject());
  arrangeAll(root->gameObject());
}

void LayoutRebuilder::rebuildAll() {
  for (Canvas* c : Canvas::all()) {
    // A canvas inside another is reached by the outer one's walk, so walks start at canvases on
    // objects without a parent.
    if (!c->isActiveAndEnabled() || c->gameObject()->parent()) continue;
    forceRebuildLayoutImmediate(c->rectTransform());
  }
}

}  // namespace tessalo::ui
