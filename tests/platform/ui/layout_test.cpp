// Layout groups place their children; content size fitters take the preferred size.
#include <gtest/gtest.h>

#include "platform/ui/layout.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using engine::GameObject;

// Builds a row, a column and a fitted box under one canvas, runs the layout and compares the
// resulting places and sizes with sums worked out by hand. Groups and children are fully
// configured first, then a rebuild is forced, and only after that are rectangles read.
class LayoutTest : public ::testing::Test {
 protected:
  // A negative preferred width adds no LayoutElement, which leaves the group only the child's own
  // size to go by; zero would add one.
  GameObject* child(GameObject* parent, Vector2 size, float preferredWidth = -1) {
    GameObject* o = testing::UiScene::rect("Child", parent, size, {0, 0});
    if (preferredWidth >= 0) o->addComponent<LayoutElement>()->preferredWidth = preferredWidth;
    return o;
  }
  // The rect is measured from the pivot, so adding the local position gives the upper-left corner
  // in the parent's space whatever the pivot. The y axis points up, so the top is yMax.
  static Vector2 leftTop(GameObject* o) {
    const core::Rect r = RectTransform::of(o)->rect();
    const core::Vector3 p = RectTransform::of(o)->localPosition();
    return {p.x + r.xMin(), p.y + r.yMax()};
  }
  testing::UiScene scene;
  Canvas* canvas = scene.canvas("Canvas", 0);
};

TEST_F(LayoutTest, HorizontalGroupsLineChildrenUpWithPaddingSpacingAndAlignment) {
  GameObject* row = testing::UiScene::rect("Row", canvas->gameObject(), {1000, 200}, {0, 0});
  auto* g = row->addComponent<HorizontalLayoutGroup>();
  // The first two values pad the width and the last two the height: 330 + 40 = 370 and 80 + 20 =
  // 100 in the preferred size below.
  g->padding = {20, 20, 10, 10};
  g->spacing = 30;
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = false;
  g->childAlignment = TextAnchor::MiddleCenter;
  GameObject* a = child(row, {100, 50});
  GameObject* b = child(row, {200, 80});
  GameObject* hidden = child(row, {999, 999});
  // An inactive child takes no room; counted, its 999 would shift the others and swell the
  // preferred size.
  hidden->setActive(false);
  LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform::of(row));
  // 100 + 30 + 200 = 330 wide, centred in the 960 between the paddings: starts at -500 + 20 + 315.
  EXPECT_NEAR(leftTop(a).x, -165, 1e-3f);
  // One child of 100 and one gap of 30 further right.
  EXPECT_NEAR(leftTop(b).x, -165 + 130, 1e-3f);
  EXPECT_NEAR(leftTop(a).y, 25, 1e-3f) << "centred across: 50 tall around the middle";
  EXPECT_EQ(g->preferredSize(), (Vector2{370, 100}));
}

TEST_F(LayoutTest, VerticalGroupsThatControlSizesUsePreferredAndShareTheRest) {
  GameObject* column = testing::UiScene::rect("Column", canvas->gameObject(), {600, 1000}, {0, 0});
  auto* g = column->addComponent<VerticalLayoutGroup>();
  g->childControlWidth = true;
  g->childControlHeight = true;
  g->childForceExpandHeight = false;
  GameObject* top = child(column, {10, 10});
  top->addComponent<LayoutElement>()->preferredHeight = 300;
  GameObject* rest = child(column, {10, 10});
  auto* e = rest->addComponent<LayoutElement>();
  e->preferredHeight = 100;
  // The preferred heights take 300 + 100 of the 1000. The remaining 600 goes to the only flexible
  // child, giving it 700.
  e->flexibleHeight = 1;
  LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform::of(column));
  EXPECT_EQ(RectTransform::of(top)->size(), (Vector2{600, 300}));
  EXPECT_EQ(RectTransform::of(rest)->size(), (Vector2{600, 700}));
  EXPECT_NEAR(leftTop(rest).y, 500 - 300, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFittersTakeTheGroupsPreferredSize) {
  GameObject* box = testing::UiScene::rect("Box", canvas->gameObject(), {10, 10}, {0, 0});
  auto* g = box->addComponent<VerticalLayoutGroup>();
  g->padding = {10, 10, 20, 20};
  g->spacing = 5;
  g->childControlWidth = true;
  // Heights are left to the children, so 100 and 50 count as they are, while the widths come from
  // the preferred 620 and 300.
  g->childControlHeight = false;
  auto* fit = box->addComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  child(box, {0, 100}, 620);
  child(box, {0, 50}, 300);
  scene.step();
  LayoutRebuilder::rebuildAll();
  // The widest child sets the width, 620 + 20 = 640; the heights add up, 100 + 5 + 50 + 40 = 195.
  EXPECT_EQ(RectTransform::of(box)->size(), (Vector2{640, 195}));
}

}  // namespace
}  // namespace tessalo::ui
