// Hit testing and tap routing: canvas order, sibling order, blocking groups, interactable and the
// global switch, drags that cancel clicks, and finding a button by its caption.
#include <gtest/gtest.h>

#include "platform/render/frame.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/ui_query.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using engine::GameObject;

// Reference pixels of a canvas point: the canvas is 1080 x 1920 with its centre at (540, 960).
Vector2 ref(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }

// GoogleTest builds a new fixture for each test, so canvases and pointer state start from a fresh
// scene.
class EventSystemTest : public ::testing::Test {
 protected:
  testing::UiScene scene;
};

TEST_F(EventSystemTest, HigherCanvasWinsAndAPlainImageAboveSwallowsTheTap) {
  int low = 0, high = 0;
  Canvas* back = scene.canvas("Back", 3);
  Canvas* front = scene.canvas("Front", 302);
  // Created first but sorted above: creation order must not decide.
  testing::UiScene::button("Front", front->gameObject(), {400, 200}, {0, 0}, &high);
  // This button spans x from -100 to 300 and the front one from -200 to 200, so a tap at 0 is on
  // both and one at 280 is on this one alone.
  testing::UiScene::button("Back", back->gameObject(), {400, 200}, {100, 0}, &low);
  scene.step();

  scene.tap(ref({0, 0}));     // both overlap here
  scene.tap(ref({280, 0}));   // only the back button
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 1);

  // A dimming layer (an image with no handler) between them takes the tap for itself.
  Canvas* dim = scene.canvas("Dim", 301);
  GameObject* shade = testing::UiScene::rect("Shade", dim->gameObject(), {1080, 1920}, {0, 0});
  shade->addComponent<Image>()->setColor(core::Color(0, 0, 0, 0.5f));
  scene.step();
  // The shade's order 301 lies between 3 and 302: it now covers the back button, whose count stays
  // at 1, while the front button still gets its tap.
  scene.tap(ref({280, 0}));
  EXPECT_EQ(low, 1);
  scene.tap(ref({0, 0}));
  EXPECT_EQ(high, 2);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockLetsTapsThroughAndANonTargetImageIsIgnored) {
  int clicks = 0;
  Canvas* back = scene.canvas("Back", 1);
  Canvas* front = scene.canvas("Front", 2);
  testing::UiScene::button("Play", back->gameObject(), {400, 200}, {0, 0}, &clicks);
  GameObject* panel = testing::UiScene::rect("Panel", front->gameObject(), {1080, 1920}, {0, 0});
  panel->addComponent<Image>();
  CanvasGroup* group = panel->addComponent<CanvasGroup>();
  scene.step();

  scene.tap(ref({0, 0}));
  EXPECT_EQ(clicks, 0) << "the panel blocks";
  group->blocksRaycasts = false;
  scene.tap(ref({0, 0}));
  EXPECT_EQ(clicks, 1) << "a group that does not block lets the tap through";
  // Blocking is switched back on first, so that the second click can only come from the image no
  // longer being a tap target.
  group->blocksRaycasts = true;
  panel->getComponent<Image>()->raycastTarget = false;
  scene.tap(ref({0, 0}));
  EXPECT_EQ(clicks, 2) << "an image that is no tap target is not hit";
}

TEST_F(EventSystemTest, ANonInteractableButtonSwallowsTheTapWithoutClicking) {
  int below = 0, button = 0;
  Canvas* c = scene.canvas("Canvas", 0);
  testing::UiScene::button("Below", c->gameObject(), {600, 600}, {0, 0}, &below);
  // Created after the larger button and lying wholly inside it, so it is on top at the centre; a
  // tap that fell through would show in the other counter.
  Button* b = testing::UiScene::button("Locked", c->gameObject(), {300, 150}, {0, 0}, &button);
  b->setInteractable(false);
  scene.step();
  scene.tap(ref({0, 0}));
  EXPECT_EQ(button, 0);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(b->targetGraphic->tint(), b->disabledColor);

  // A group that is not interactable does the same for every button under it.
  b->setInteractable(true);
  // The button's own flag is on again by now, so the group alone holds the click back, and turning
  // the group on restores it.
  b->gameObject()->addComponent<CanvasGroup>()->interactable = false;
  scene.tap(ref({0, 0}));
  EXPECT_EQ(button, 0);
  b->getComponent<CanvasGroup>()->interactable = true;
  scene.tap(ref({0, 0}));
  EXPECT_EQ(button, 1);
}

TEST_F(EventSystemTest, SiblingOrderAndChildrenOverParentsDecideWithinACanvas) {
  Canvas* c = scene.canvas("Canvas", 0);
  std::vector<std::string> order;
  // Gives an object an image, so that it can be hit, and a click listener that adds its name to
  // the list; the list then shows which object won each tap, in order.
  auto trigger = [&order](GameObject* o) {
    o->addComponent<Image>();
    o->addComponent<EventTrigger>()->addListener(PointerEvent::Click, [&order, o](PointerEventData&) {
      order.push_back(o->name());
    });
  };
  GameObject* a = testing::UiScene::rect("A", c->gameObject(), {500, 500}, {0, 0});
  GameObject* b = testing::UiScene::rect("B", c->gameObject(), {500, 500}, {0, 0});
  GameObject* child = testing::UiScene::rect("AChild", a, {100, 100}, {0, 0});
  trigger(a);
  trigger(b);
  trigger(child);
  scene.step();
  // B wins although the child was created last: B is a later sibling of A, and that puts it above
  // A's whole subtree.
  scene.tap(ref({0, 0}));
  // With A last, its subtree is on top. The centre goes to the child, drawn over its parent, while
  // (150, 150) is outside the child's half-size of 50 but inside A's 250, so A itself takes it.
  a->setAsLastSibling();
  scene.tap(ref({0, 0}));
  scene.tap(ref({150, 150}));
  EXPECT_EQ(order, (std::vector<std::string>{"B", "AChild", "A"}));
}

TEST_F(EventSystemTest, TheGlobalSwitchTurnsAllTapsOff) {
  int clicks = 0;
  Canvas* c = scene.canvas("Canvas", 0);
  testing::UiScene::button("Play", c->gameObject(), {400, 200}, {0, 0}, &clicks);
  EventSystem* es = GameObject::create("EventSystem")->addComponent<EventSystem>();
  scene.step();
  es->setEnabled(false);
  scene.tap(ref({0, 0}));
  EXPECT_EQ(clicks, 0);
  es->setEnabled(true);
  scene.tap(ref({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasingElsewhereOrDraggingAwayGivesNoClick) {
  int clicks = 0;
  Canvas* c = scene.canvas("Canvas", 0);
  testing::UiScene::button("Play", c->gameObject(), {400, 200}, {0, 0}, &clicks);
  scene.step();
  auto& in = input::Input::instance();
  // Press, move and release are stepped separately so that the pointer is seen in each state. The
  // move takes screen pixels, unlike the two calls around it, hence the conversion. The button
  // reaches only 100 points up, so the release at 500 is well off it.
  in.pressReference(ref({0, 0}));
  scene.step();
  in.pointerMove(in.referenceToScreen(ref({0, 500})));
  scene.step();
  in.releaseReference(ref({0, 500}));
  scene.step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, MasksCutHitsOutsideTheirRectangle) {
  int clicks = 0;
  Canvas* c = scene.canvas("Canvas", 0);
  // The window lets hits through only for x from -100 to 100, though the button inside reaches 400
  // either way: 300 is on the button but cut off, 50 is within both.
  GameObject* window = testing::UiScene::rect("Window", c->gameObject(), {200, 200}, {0, 0});
  window->addComponent<Mask>();
  testing::UiScene::button("Wide", window, {800, 100}, {0, 0}, &clicks);
  scene.step();
  scene.tap(ref({300, 0}));
  EXPECT_EQ(clicks, 0);
  scene.tap(ref({50, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, FindsTheTopmostReachableButtonShowingAText) {
  int first = 0, second = 0;
  Canvas* c = scene.canvas("Canvas", 0);
  Canvas* popup = scene.canvas("Popup", 10);
  testing::UiScene::button("Play", c->gameObject(), {400, 200}, {0, -400}, &first);
  Button* over = testing::UiScene::button("Play", popup->gameObject(), {400, 200}, {0, 300}, &second);
  testing::UiScene::button("Locked", c->gameObject(), {400, 200}, {0, 600}, nullptr)->setInteractable(false);
  scene.step();

  // Two buttons carry this caption and the one on the higher canvas is returned. The spaces around
  // the text do not prevent the match.
  auto target = findTapTarget(" Play ");
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->element, over->gameObject());
  EXPECT_NEAR(target->referenceCentre.x, 540, 0.5f);
  // Reference pixels count down from the top, so 300 points above the centre is 660. The result
  // can go straight to a tap, as the next step does.
  EXPECT_NEAR(target->referenceCentre.y, 960 - 300, 0.5f);
  scene.tap(target->referenceCentre);
  EXPECT_EQ(second, 1);

  // Under the pop-up's dimming shade the lower button cannot be reached.
  over->gameObject()->setActive(false);
  // With the pop-up's button inactive, only the lower one still has the caption, and this image
  // covers the whole canvas on a higher order.
  GameObject* shade = testing::UiScene::rect("Shade", popup->gameObject(), {1080, 1920}, {0, 0});
  shade->addComponent<Image>()->setColor(core::Color(0, 0, 0, 0.5f));
  scene.step();
  EXPECT_FALSE(findTapTarget("Play").has_value());
  EXPECT_FALSE(findTapTarget("Locked").has_value());
  // A text under a see-through shade can still be read; a hidden or transparent one cannot.
  EXPECT_TRUE(isTextShown("Locked"));
  EXPECT_FALSE(isTextShown("Nowhere"));
  over->gameObject()->setActive(true);
  EXPECT_TRUE(isTextShown("Play"));
  // Both captions have to go: this one turns transparent and the other's canvas is switched off.
  // Either one left as it was would still count as shown, even the lower one under the shade.
  over->captionText()->setAlpha(0.0f);
  c->gameObject()->setActive(false);
  EXPECT_FALSE(isTextShown("Play"));
}

}  // namespace
}  // namespace tessalo::ui

namespace tessalo::ui {
namespace {

// Two of the screens share an aspect and differ in size, while the third is narrower: at 720 x
// 1600 the width is 1920 * 720 / 1600 = 864 units, which puts the left edge at -432.
TEST(CanvasTest, ScreenCanvasAndWorldPointsConvertBothWaysOnAnyScreen) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{720, 1600}}) {
    testing::UiScene scene;
    engine::Screen::setSize(w, h);
    Canvas* c = scene.canvas("Canvas", 0);
    scene.step();
    // The canvas follows the camera: height 1920 canvas units, width from the aspect.
    const core::Vector2 size = c->rectTransform()->size();
    EXPECT_NEAR(size.y, 1920, 1e-2f);
    EXPECT_NEAR(size.x, 1920.0f * static_cast<float>(w) / static_cast<float>(h), 1e-2f);
    // The screen's top-left corner is the canvas's upper-left; world units are 1/192 of them.
    const core::Vector2 corner = c->screenToCanvas({0, static_cast<float>(h)});
    EXPECT_NEAR(corner.x, -size.x / 2, 1e-2f);
    EXPECT_NEAR(corner.y, 960, 1e-2f);
    // 192 units right is 1 world unit and 384 down is -2, whatever the screen size. These values
    // also need the canvas centre to be at the world origin.
    EXPECT_NEAR(c->canvasToWorld({192, -384}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(c->canvasToWorld({192, -384}).y, -2.0f, 1e-5f);
    const core::Vector2 back = c->canvasToScreen(c->screenToCanvas({100, 200}));
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 200, 1e-2f);
  }
}

}  // namespace
}  // namespace tessalo::ui

namespace tessalo::ui {
namespace {

// Three orders are in play at one tap point: Low at 0, Mid at 50 and the nested canvas under Low.
// The nested one loses to Mid until it overrides with 100. Overriding changes its sorting only: a
// group on Low still applies to it, so the last tap passes through to Mid's button again.
TEST(NestedCanvasTest, AnOverridingNestedCanvasIsALayerOfItsOwnAndKeepsTheGroupsAbove) {
  testing::UiScene scene;
  int inner = 0, front = 0;
  Canvas* low = scene.canvas("Low", 0);
  Canvas* mid = scene.canvas("Mid", 50);
  testing::UiScene::button("Front", mid->gameObject(), {400, 200}, {0, 0}, &front);
  engine::GameObject* popup = testing::UiScene::rect("Popup", low->gameObject(), {600, 600}, {0, 0});
  Canvas* nested = popup->addComponent<Canvas>();
  testing::UiScene::button("Inner", popup, {400, 200}, {0, 0}, &inner);
  scene.step();
  scene.tap({540, 960});
  EXPECT_EQ(front, 1) << "without overrideSorting the nested canvas draws at its parent's order";
  nested->setOverrideSorting(true);
  nested->setSortingOrder(100);
  scene.tap({540, 960});
  EXPECT_EQ(inner, 1);
  low->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;
  scene.tap({540, 960});
  EXPECT_EQ(front, 2) << "a group above the nested canvas still lets taps through it";
}

}  // namespace
}  // namespace tessalo::ui

namespace tessalo::ui {
namespace {

// The orders are set against the expected result, 1000 for the camera canvas and -5 for the
// overlay, so the overlay can win only by its render mode.
TEST(OverlayCanvasTest, OverlaysDrawAndTakeTapsAboveEveryCameraCanvas) {
  testing::UiScene scene;
  engine::Screen::setSize(540, 960);
  int over = 0, under = 0;
  Canvas* high = scene.canvas("High", 1000);
  testing::UiScene::button("Under", high->gameObject(), {400, 200}, {0, 0}, &under);
  Canvas* overlay = scene.canvas("Overlay", -5);
  overlay->renderMode = RenderMode::ScreenSpaceOverlay;
  testing::UiScene::button("Over", overlay->gameObject(), {400, 200}, {0, 0}, &over);
  scene.step();
  // Overlay canvas units follow the 1080 reference width: 400 units are 200 pixels here.
  EXPECT_NEAR(overlay->canvasToScreen({200, 0}).x, 270 + 100, 1e-3f);
  // Taps are given in reference pixels, so the centre is still (540, 960) on this half-size
  // screen, where both buttons overlap.
  scene.tap({540, 960});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  const auto list = render::buildFrame();
  ASSERT_FALSE(list.items.empty());
  EXPECT_EQ(list.items.back().kind, render::DrawItem::Kind::Glyphs) << "the overlay's caption is drawn last";
}

}  // namespace
}  // namespace tessalo::ui
