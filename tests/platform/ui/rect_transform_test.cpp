// Rectangle arithmetic: anchors, pivot, size, offsets, world corners and re-parenting.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

// Checks how anchors, pivot, size and position combine into a rectangle, against numbers worked
// out by hand and compared to within a thousandth. The fixture builds one parent with an
// off-centre pivot, and the tests hang children from it, change one or more properties and read
// the others back. Much of what they pin down is which quantities stay put when a setter runs and
// which follow.
void expectNear(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() {
    // A parent 1000 x 800 with its pivot at the lower-left quarter point, so that anchor
    // arithmetic cannot pass by accident with a centred pivot.
    parent_ = GameObject::create<RectTransform>("Parent");
    prt_ = RectTransform::of(parent_);
    prt_->setPivot({0.25f, 0.25f});
    prt_->setSizeDelta({1000, 800});
  }
  // Being a member, it is constructed before the constructor's body runs, so the engine exists
  // when the parent object is created there.
  engine::Engine engine_;
  GameObject* parent_ = nullptr;
  RectTransform* prt_ = nullptr;
};

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // The size delta plus the share of the parent between the anchors: for the stretch along the
  // top, -100 + 1000 = 900 wide and 120 + 0 tall.
  Vector2 size;           // expected rect size
  Vector2 localPosition;  // expected, in the parent's space (parent rect spans -250..750, -200..600)
  // The rectangle's corners measured from the anchors. The lower one is the anchored position
  // minus pivot times size delta, and the upper one adds the size delta: with margins, 10 + 20 =
  // 30 and 30 - 40 = -10 across.
  Vector2 offsetMin, offsetMax;
};

TEST_F(RectTransformTest, AnchorPivotAndSizeTable) {
  // The local position is a point between the anchors, chosen by the pivot, plus the anchored
  // position. In the last row y is -200 + 800 / 3 = 66.6667, and x is -250 + 0.2 * 1000 + 5 = -45.
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {100, 50}, {250, 200}, {-50, -25}, {50, 25}},
      {"lower-left corner, own pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {100, 50}, {-240, -180},
       {10, 20}, {110, 70}},
      {"upper-right corner, pivot upper-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {100, 50}, {740, 580},
       {-110, -70}, {-10, -20}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1000, 800}, {250, 200}, {0, 0}, {0, 0}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {10, 0}, {960, 740}, {260, 200}, {30, 30},
       {-10, -30}},
      {"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {-100, 120}, {0, -10}, {900, 120}, {250, 590},
       {50, -130}, {-50, -10}},
      {"vertical stretch, pivot at one third", {0.2f, 0}, {0.2f, 1}, {0.5f, 1.0f / 3.0f}, {80, 0}, {5, 0}, {80, 800},
       {-45, 66.6667f}, {-35, 0}, {45, 0}},
  };
  for (const RectCase& c : cases) {
    GameObject* o = GameObject::create<RectTransform>(c.name, parent_);
    RectTransform* rt = RectTransform::of(o);
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    expectNear(rt->size(), c.size, c.name);
    expectNear(rt->localPosition().xy(), c.localPosition, c.name);
    expectNear(rt->offsetMin(), c.offsetMin, c.name);
    expectNear(rt->offsetMax(), c.offsetMax, c.name);
    // The rect is expressed from its own pivot, so a pivot at one third of a height of 800 puts
    // the lower edge at -266.67.
    expectNear(rt->rect().min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y}, c.name);
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeOnly) {
  GameObject* o = GameObject::create<RectTransform>("Child", parent_);
  RectTransform* rt = RectTransform::of(o);
  rt->setAnchors({0, 0}, {1, 1});
  rt->setSizeDelta({0, 0});
  // Moving one edge has to change both size and anchored position, or the opposite edge would move
  // too. Here 1000 - 20 = 980 and 800 - 40 = 760 remain.
  rt->setOffsetMin({20, 40});
  expectNear(rt->offsetMax(), {0, 0}, "upper-right edge stays");
  expectNear(rt->size(), {980, 760}, "size");
  rt->setOffsetMax({-30, -10});
  expectNear(rt->offsetMin(), {20, 40}, "lower-left edge stays");
  expectNear(rt->size(), {950, 750}, "size");
  // The rectangle spans 20..970 and 40..790 of the parent, whose rect starts at (-250, -200).
  const auto corners = rt->worldCorners();
  // Corner 0 is the lower-left and corner 2 the upper-right. The parent is neither scaled nor
  // moved, so world and parent space agree: -250 + 20 = -230 and -200 + 790 = 590.
  expectNear(corners[0].xy(), {-230, -160}, "lower-left");
  expectNear(corners[2].xy(), {720, 590}, "upper-right");
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsSize) {
  GameObject* o = GameObject::create<RectTransform>("TopBar", parent_);
  RectTransform* rt = RectTransform::of(o);
  rt->setAnchors({0, 1}, {1, 1});
  rt->setPivot({0.5f, 1});
  rt->setSizeDelta({0, 100});
  rt->setAnchoredPosition({0, 0});
  // The parent is resized after the child was set up, and nothing more is called on the child, so
  // its values must follow by themselves.
  prt_->setSizeDelta({2000, 1000});
  // The width comes from the anchors, 2000 + 0; both vertical anchors are at 1, so the height is
  // the size delta alone.
  expectNear(rt->size(), {2000, 100}, "stretched width");
  // The parent now spans -500..1500 and -250..750: the bar hangs from the top edge.
  expectNear(rt->localPosition().xy(), {500, 750}, "local position");
}

TEST_F(RectTransformTest, WorldCornersUseScaleRotationAndParents) {
  prt_->setLocalScale({0.5f, 0.5f, 1});
  prt_->setLocalPosition({10, 20, 0});
  GameObject* o = GameObject::create<RectTransform>("Child", parent_);
  RectTransform* rt = RectTransform::of(o);
  rt->setSizeDelta({200, 100});
  rt->setAnchoredPosition({0, 0});
  rt->setLocalEulerAngles({0, 0, 90});
  // The child's centre sits at the parent's rect centre (250, 200) local, which is
  // (10 + 125, 20 + 100) in the world; turned a quarter, its width runs along y.
  const auto c = rt->worldCorners();
  // From the centre this corner is (-100, -50). A quarter turn makes it (50, -100), and the
  // parent's scale halves that to (25, -50).
  expectNear(c[0].xy(), {135 + 25, 120 - 50}, "lower-left corner turned");
  expectNear(c[2].xy(), {135 - 25, 120 + 50}, "upper-right corner turned");
  // The upright box around the turned corners: the child measures 100 x 50 in the world, so turned
  // it is 50 wide and 100 tall.
  const core::Rect r = rt->worldRect();
  EXPECT_NEAR(r.width, 50, 1e-3f);
  EXPECT_NEAR(r.height, 100, 1e-3f);
}

TEST_F(RectTransformTest, SettingThePivotMovesTheRectangleAndSettingTheLocalPositionMovesTheAnchor) {
  GameObject* o = GameObject::create<RectTransform>("Child", parent_);
  RectTransform* rt = RectTransform::of(o);
  rt->setSizeDelta({100, 100});
  const Vector3 before = rt->worldCorners()[0];
  // The anchored position stays, so the new pivot, the lower-left corner, lands where the centre
  // was: half of 100 along each axis.
  rt->setPivot({0, 0});
  const Vector3 after = rt->worldCorners()[0];
  EXPECT_NEAR(after.x - before.x, 50, 1e-3f);
  EXPECT_NEAR(after.y - before.y, 50, 1e-3f);
  rt->setLocalPosition({300, 260, 7});
  // The anchors sit at the centre of the parent's rect, (250, 200), so 300 - 250 = 50 and 260 -
  // 200 = 60. Depth has no anchor and passes through as 7.
  expectNear(rt->anchoredPosition(), {50, 60}, "anchored follows local");
  EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 7);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionAndSize) {
  GameObject* other = GameObject::create<RectTransform>("Other");
  RectTransform* ort = RectTransform::of(other);
  ort->setSizeDelta({300, 300});
  ort->setPivot({1, 1});
  ort->setLocalPosition({-400, 900, 0});
  ort->setLocalScale({2, 2, 1});

  GameObject* o = GameObject::create<RectTransform>("Letter", parent_);
  RectTransform* rt = RectTransform::of(o);
  rt->setAnchors({0, 0}, {0, 0});
  rt->setSizeDelta({40, 60});
  rt->setAnchoredPosition({123, 45});
  const auto before = rt->worldCorners();

  // The second argument asks for the world placement to be kept, so the local values must be
  // worked out anew under a parent with another pivot, position and scale.
  o->setParent(other, true);
  const auto after = rt->worldCorners();
  for (int i = 0; i < 4; ++i) expectNear(after[static_cast<std::size_t>(i)].xy(), before[static_cast<std::size_t>(i)].xy(), "corner");
  // Measured against the new parent: its rect's lower-left is (-300, -300), scale 2.
  const Vector3 local = rt->localPosition();
  expectNear(rt->anchoredPosition(), {local.x + 300, local.y + 300}, "anchored position against the new anchors");
  // The old parent had scale 1 and the new one has 2, so half the local scale keeps the world
  // size.
  EXPECT_NEAR(rt->localScale().x, 0.5f, 1e-5f);
}

TEST_F(RectTransformTest, SiblingOrderFirstAndLast) {
  GameObject* a = GameObject::create<RectTransform>("A", parent_);
  GameObject* b = GameObject::create<RectTransform>("B", parent_);
  GameObject* c = GameObject::create<RectTransform>("C", parent_);
  // The order goes from A, B, C to C, A, B, and then to C, B, A.
  c->setAsFirstSibling();
  a->setAsLastSibling();
  EXPECT_EQ(parent_->child(0), c);
  EXPECT_EQ(parent_->child(1), b);
  EXPECT_EQ(parent_->child(2), a);
  EXPECT_EQ(a->siblingIndex(), 2);
}

}  // namespace
}  // namespace tessalo::ui
