// The pop-up stack: stacking and the back step, the shared dimming layer, the pop-up's fades and
// pops on the hand clock, and the main controller's dialogs and dim layers with their orders.
#include "shell/input/control_canvas.hpp"

#include <gtest/gtest.h>

#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/input/black_background.hpp"
#include "shell/input/canvas_black.hpp"
#include "shell/input/canvas_black2.hpp"
#include "shell/input/canvas_message_mox.hpp"
#include "shell/input/game_canvas.hpp"
#include "tests/shell/effects/hub_world.hpp"

namespace tessalo::shell {
namespace {

using testing::HubWorld;

// The defaults describe a pop-up that closes on the back step, has no dim layer and only fades. A
// test names just the fields that differ, in declaration order as designated initialisers require.
struct PopupSettings {
  bool quit = true;
  bool dim = false;
  bool tapEscapes = false;
  int dimOrder = 0;
  float dimAlpha = 0.5f;
  bool pop = false;
};

class ControlCanvasTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so world already exists when the first objects
  // are created.
  ControlCanvasTest() {
    engine::GameObject::create("ControlInput")->addComponent<ControlInput>();
    stack = engine::GameObject::create("ControlCanvas")->addComponent<ControlCanvas>();
  }

  // Built as a scene builder does: fields set before the hooks run.
  GameCanvas* popup(const char* name, PopupSettings s) {
    // The batch lives until this function returns, so the hooks see every field below already
    // filled in. The pop test relies on it: it reads the small starting scale straight after this
    // call, before any frame.
    engine::CreationBatch batch;
    engine::GameObject* o = HubWorld::uiObject(name);
    // Starting invisible means that an alpha of 1 seen later can only come from the show fade.
    o->addComponent<ui::CanvasGroup>()->alpha = 0.0f;
    engine::GameObject* content = HubWorld::uiObject("Content", o);
    auto* c = o->addComponent<GameCanvas>();
    c->rectContent = ui::RectTransform::of(content);
    c->EnableQuit = s.quit;
    c->EnableBlackBackground = s.dim;
    c->EnableClickBlackEscape = s.tapEscapes;
    c->BlackBackgroundOrder = s.dimOrder;
    c->BlackBackgroundAlpha = s.dimAlpha;
    c->isPop = s.pop;
    return c;
  }

  // The builder above never assigns group, so the component must have found its CanvasGroup itself
  // before this is read.
  static float alphaOf(GameCanvas* c) { return c->group->alpha; }
  // Follows the layer's handle without a check, so assert that the layer exists before calling
  // this.
  int dimOrder() const { return stack->blackBackground->canvas->sortingOrder(); }

  HubWorld world;
  ControlCanvas* stack = nullptr;
};

TEST_F(ControlCanvasTest, PopupsStackAndTheBackStepClosesTheTopOneOnly) {
  GameCanvas* a = popup("A", {.dim = true, .dimOrder = 109, .dimAlpha = 0.6f});
  GameCanvas* b = popup("B", {});

  stack->ShowCanvas(a);
  // 0.3 s is longer than the fade, and the exact comparison with 1 holds only if the fade lands on
  // its end value.
  world.run(0.3);
  EXPECT_EQ(alphaOf(a), 1.0f);
  ASSERT_TRUE(stack->blackBackground);
  EXPECT_EQ(dimOrder(), 109);
  // The dim strength sits in the image's colour. The layer's group alpha is separate and carries
  // the fade, which ends at 1 whatever the strength is.
  EXPECT_FLOAT_EQ(stack->blackBackground->imageBlack->color().a, 0.6f);

  stack->ShowCanvas(b);
  world.run(0.3);
  EXPECT_EQ(stack->PeekCanvas(), b);
  EXPECT_EQ(stack->stackCanvas.size(), 2u) << "the first stays on the stack";
  EXPECT_EQ(alphaOf(a), 0.0f) << "under the second its content fades out";
  EXPECT_EQ(alphaOf(b), 1.0f);
  // One more frame after the fade gives the layer's removal time to take effect before the handle
  // is tested.
  world.frame();
  EXPECT_FALSE(stack->blackBackground) << "the second has no dim layer: the first's faded out and went";

  stack->CanvasBack();
  world.run(0.3);
  EXPECT_EQ(stack->PeekCanvas(), a);
  EXPECT_EQ(alphaOf(b), 0.0f);
  // Being invisible is not enough: a hidden pop-up that still blocked raycasts would swallow taps
  // meant for the one underneath.
  EXPECT_FALSE(b->group->blocksRaycasts);
  EXPECT_EQ(alphaOf(a), 1.0f) << "the first comes back";
  // The handle was empty while the second pop-up was on top, so this layer has been made anew from
  // the first one's fields.
  ASSERT_TRUE(stack->blackBackground) << "with its dim setting";
  EXPECT_EQ(dimOrder(), 109);

  stack->CanvasBack();
  world.run(0.3);
  world.frame();
  EXPECT_EQ(stack->PeekCanvas(), nullptr);
  EXPECT_EQ(alphaOf(a), 0.0f);
  EXPECT_FALSE(stack->blackBackground);

  // An empty stack takes further back steps and closes quietly.
  stack->CanvasBack();
  EXPECT_EQ(stack->HideCanvas(), nullptr);
}

// With EnableQuit off, a back step raises OnEscape and leaves the pop-up on the stack. HideCanvas
// does not heed that setting and closes it anyway.
TEST_F(ControlCanvasTest, APopupThatDoesNotQuitHearsTheBackStepAndStays) {
  GameCanvas* guide = popup("Guide", {.quit = false});
  int escapes = 0;
  guide->OnEscape.subscribe([&] { ++escapes; });
  stack->ShowCanvas(guide);
  world.run(0.3);
  stack->CanvasBack();
  stack->CanvasBack();
  EXPECT_EQ(escapes, 2);
  EXPECT_EQ(stack->PeekCanvas(), guide);
  EXPECT_EQ(stack->HideCanvas(), guide) << "closing the last returns the one closed";
  EXPECT_TRUE(stack->stackCanvas.empty());
}

TEST_F(ControlCanvasTest, TheDimLayerSurvivesAHideUndoneBeforeItsFadeEnds) {
  GameCanvas* a = popup("A", {.dim = true, .tapEscapes = true, .dimOrder = 109});
  stack->ShowCanvas(a);
  world.run(0.3);
  BlackBackground* layer = stack->blackBackground.get();
  // This copy keeps referring to the first layer after the stack's own handle has moved on to
  // another one.
  const engine::Handle<BlackBackground> first = stack->blackBackground;
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->onClick) << "a tap on the layer is a back step";

  stack->HideBlackBackground();
  // Only 0.1 s of the fade-out passes before the layer is shown again. The 0.5 s that follow run
  // well past the moment that fade would have ended, so a removal still pending from the hide
  // would show up here.
  world.run(0.1);
  stack->ShowBlackBackground(a);
  world.run(0.5);
  EXPECT_EQ(stack->blackBackground.get(), layer) << "the same layer object";
  EXPECT_EQ(layer->group->alpha, 1.0f);

  stack->HideBlackBackground();
  world.run(0.3);
  world.frame();
  EXPECT_FALSE(stack->blackBackground) << "gone at the end of its fade-out";

  GameCanvas* b = popup("B", {.dim = true, .tapEscapes = false, .dimOrder = 101});
  // Shown directly, without ShowCanvas, so the layer takes its settings from the pop-up passed in
  // and not from the top of the stack.
  stack->ShowBlackBackground(b);
  ASSERT_TRUE(stack->blackBackground);
  // A new layer may sit where the old one was freed: the old one's handle tells it is gone.
  EXPECT_FALSE(first);
  EXPECT_FALSE(stack->blackBackground->onClick) << "no tap action without tap-to-escape";
  EXPECT_EQ(dimOrder(), 101);
  stack->ClickBlackBackground();
}

TEST_F(ControlCanvasTest, APoppingPopupGrowsPastItsSizeAndReportsWhenDone) {
  GameCanvas* c = popup("Pop", {.pop = true});
  engine::Transform* content = c->rectContent.get();
  EXPECT_FLOAT_EQ(content->localScale().x, 0.01f) << "a popping pop-up starts small";
  // Counters rather than flags, so that an event raised twice fails the test too.
  int shown = 0, showDone = 0, hidden = 0, hideDone = 0;
  c->OnShow.subscribe([&] { ++shown; });
  c->OnShowComplete.subscribe([&] { ++showDone; });
  c->OnHide.subscribe([&] { ++hidden; });
  c->OnHideComplete.subscribe([&] { ++hideDone; });

  // OnShow is raised inside the call, before any frame. While the pop-up opens, its own controls
  // are off but it already blocks raycasts, so taps reach neither it nor what lies behind.
  c->Show();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(c->group->interactable);
  EXPECT_TRUE(c->group->blocksRaycasts);
  world.run(0.3);
  // At 0.3 s the content is near its overshoot of 1.1; the tolerance allows for frame steps that
  // miss the exact peak. By 0.42 s it has settled at 1, and only then does OnShowComplete come and
  // the controls turn on.
  EXPECT_NEAR(content->localScale().x, 1.1f, 0.01f);
  EXPECT_EQ(showDone, 0);
  EXPECT_FALSE(c->group->interactable);
  world.run(0.12);
  EXPECT_FLOAT_EQ(content->localScale().x, 1.0f);
  EXPECT_EQ(c->group->alpha, 1.0f);
  EXPECT_EQ(showDone, 1);
  EXPECT_TRUE(c->group->interactable);

  // Closing takes between 0.2 s and 0.27 s. Raycasts stay blocked until it ends, and the content
  // is back at 0.01, ready to pop again.
  c->Hide();
  EXPECT_EQ(hidden, 1);
  world.run(0.2);
  EXPECT_EQ(hideDone, 0);
  EXPECT_TRUE(c->group->blocksRaycasts);
  world.run(0.07);
  EXPECT_EQ(hideDone, 1);
  EXPECT_NEAR(content->localScale().x, 0.01f, 1e-6f);
  EXPECT_FALSE(c->group->blocksRaycasts);
}

// Nobody calls HideCanvas for the destroyed pop-up, so the stack has to drop it unasked. A
// leftover entry would otherwise be what the next peek or close finds.
TEST_F(ControlCanvasTest, ADestroyedPopupLeavesTheStack) {
  GameCanvas* a = popup("A", {});
  GameCanvas* b = popup("B", {});
  stack->ShowCanvas(a);
  stack->ShowCanvas(b);
  engine::GameObject::destroy(b->gameObject());
  world.frame();
  EXPECT_EQ(stack->PeekCanvas(), a);
  EXPECT_EQ(stack->HideCanvas(), a);
}

class DialogOrderTest : public ::testing::Test {
 protected:
  // T is added last, so the canvas, group and effects it works with are already on the object.
  template <class T>
  T* layer(const char* name) {
    engine::GameObject* o = HubWorld::uiObject(name);
    o->addComponent<ui::Canvas>();
    o->addComponent<ui::CanvasGroup>();
    o->addComponent<CanvasAlpha>();
    o->addComponent<UIScale>();
    return o->addComponent<T>();
  }
  HubWorld world;
};

TEST_F(DialogOrderTest, DialogsAndDimLayersTakeTheirSortingOrders) {
  auto* box = layer<CanvasMessageMox>("MessageBox");
  EXPECT_EQ(box->order, 50);
  box->gameObject()->setActive(false);
  // Show copies order to the canvas, so it has to be set first. The object is also inactive at
  // this point, which makes Show responsible for waking it.
  box->order = 302;
  box->Show();
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->getComponent<ui::Canvas>()->sortingOrder(), 302);
  // No frame has run, so only the fade's target can be checked here, not the alpha reached.
  EXPECT_EQ(box->getComponent<CanvasAlpha>()->targetAlpha, 1.0f);
  EXPECT_TRUE(box->getComponent<UIScale>()->flag);
  box->Hide();
  EXPECT_TRUE(box->gameObject()->activeSelf()) << "hidden, it stays active";
  EXPECT_EQ(box->getComponent<CanvasAlpha>()->targetAlpha, 0.0f);
  // Closing has two steps: Hide only aims the fade at 0 and needs the object active to play it,
  // then this call switches the object off and moves its canvas to -1.
  box->DisenableMessageBox();
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->getComponent<ui::Canvas>()->sortingOrder(), -1);

  auto* black = layer<CanvasBlack>("CanvasBlack");
  // No order is given here: 301 is the layer's own, one below the 302 used for the dialog above,
  // which would therefore draw over it.
  black->Display();
  EXPECT_EQ(black->getComponent<ui::Canvas>()->sortingOrder(), 301);
  world.run(0.5);
  EXPECT_EQ(black->getComponent<ui::CanvasGroup>()->alpha, 1.0f);
  black->DisableCanvas();
  EXPECT_EQ(black->getComponent<ui::Canvas>()->sortingOrder(), -1);

  auto* black2 = layer<CanvasBlack2>("CanvasBlack2");
  // Unlike the layer above, this one takes its order from the caller, and Display then has to keep
  // it.
  black2->SetOrder(101);
  black2->Display();
  EXPECT_EQ(black2->getComponent<ui::Canvas>()->sortingOrder(), 101);
  // No frame runs between Display and Disappear, so the later call has to win over a fade-in that
  // has not yet moved.
  black2->Disappear();
  world.run(0.5);
  EXPECT_EQ(black2->getComponent<ui::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
}  // namespace tessalo::shell
