// The smoothing components on a hand-stepped clock: pops that settle, fades that stop and report,
// slides, fill bars, the cover scale, the stretch, the kept pulse and the two-state switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/transform.hpp"
#include "platform/tween/runner.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/donghua.hpp"
#include "shell/effects/expand_view.hpp"
#include "shell/effects/image_progress.hpp"
#include "shell/effects/particle_system_position.hpp"
#include "shell/effects/ratio_fitter.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/effects/ui_alpha_new.hpp"
#include "shell/effects/ui_position.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/effects/ui_scale_two.hpp"
#include "shell/effects/ui_toggle.hpp"
#include "shell/localization/text_localization.hpp"
#include "tests/shell/effects/hub_world.hpp"

namespace tessalo::shell {
namespace {

using testing::HubWorld;

// Shares the stepped clock and a peak tracker between the tests. An overshoot lasts only a few
// frames, so checking the scale after a run would miss it.
class SmoothingTest : public ::testing::Test {
 protected:
  // Runs `seconds` of 60 fps frames and returns the largest x scale seen.
  float runTrackingScale(engine::Transform* t, double seconds) {
    // Starting from the current scale means the result is at least that, even when the scale only
    // shrinks or no frame runs.
    float most = t->localScale().x;
    // The cast drops any part of a frame: 1.5 s gives 90 frames.
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      world.frame();
      most = std::max(most, t->localScale().x);
    }
    return most;
  }

  HubWorld world;
};

// Covers the full cycle of UIScale with a rest of 1: the scale climbs to about 1.1, comes back to
// 1, shrinks to nothing and can be shown without easing.
TEST_F(SmoothingTest, UIScalePopsPastItsRestThenSettlesExactlyOnIt) {
  engine::GameObject* o = HubWorld::uiObject("Dialog");
  auto* pop = o->addComponent<UIScale>();
  // With scaleflag off the rest is 1. The next test leaves the flag at its default, and there the
  // rest is ControlInput::CanvasScale.
  pop->scaleflag = false;
  o->transform()->setLocalScale({});
  pop->Display();
  const float most = runTrackingScale(o->transform(), 1.5);
  EXPECT_GT(most, 1.09f);
  EXPECT_LT(most, 1.11f);
  // The comparison is exact, so the settle must land on 1 and not merely come close; the shrink
  // further down is allowed a rounding remainder.
  EXPECT_EQ(o->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(pop->flag) << "the flag only picks the branch";

  // Shown already: Display pops it again.
  pop->Display();
  EXPECT_GT(runTrackingScale(o->transform(), 1.5), 1.09f);
  EXPECT_EQ(o->transform()->localScale().x, 1.0f);

  pop->Disappear();
  world.run(1.5);
  EXPECT_NEAR(o->transform()->localScale().x, 0.0f, 1e-6f);

  pop->DisplayWithoutAnimation();
  // No frame runs after the call, so the scale has to be written by the call itself.
  EXPECT_EQ(o->transform()->localScale().x, 1.0f);
}

TEST_F(SmoothingTest, UIScaleAtCanvasScaleGoesStraightToItsRest) {
  engine::GameObject* o = HubWorld::uiObject("Button");
  auto* pop = o->addComponent<UIScale>();
  const float s = ControlInput::CanvasScale;
  o->transform()->setLocalScale({});
  pop->Display();
  // The peak may not exceed the rest, which rules out the overshoot seen in the test above.
  EXPECT_LE(runTrackingScale(o->transform(), 1.0), s);
  EXPECT_EQ(o->transform()->localScale().x, s);
}

// The same pattern as UIScale with a higher peak: 1.2 before the rest at 1, checked within 0.01 on
// either side.
TEST_F(SmoothingTest, UIScaleTwoPopsToTwelveTenthsAndRestsAtOne) {
  engine::GameObject* o = HubWorld::uiObject("Star");
  auto* pop = o->addComponent<UIScaleTwo>();
  o->transform()->setLocalScale({});
  pop->Display();
  const float most = runTrackingScale(o->transform(), 1.5);
  EXPECT_GT(most, 1.19f);
  EXPECT_LT(most, 1.21f);
  EXPECT_EQ(o->transform()->localScale().x, 1.0f);
  pop->Disappear();
  world.run(1.5);
  EXPECT_NEAR(o->transform()->localScale().x, 0.0f, 1e-6f);
}

TEST_F(SmoothingTest, CanvasAlphaFadesOutFromCreationUnlessShownInTheSameFrame) {
  engine::GameObject* o = HubWorld::uiObject("Screen");
  auto* group = o->addComponent<ui::CanvasGroup>();
  auto* fade = o->addComponent<CanvasAlpha>();
  // Adding the component already starts a fade out, which is visible in the raycast flag before
  // any frame has run. A screen meant to be visible must call Display after the component is
  // added.
  EXPECT_FALSE(group->blocksRaycasts) << "creation fades out";
  fade->Display();
  EXPECT_TRUE(group->blocksRaycasts) << "hit tests follow the call at once";
  world.run(1.0);
  // Arrival is exact, 1 here and 0 after Disappear. Once there the component clears its flag,
  // unlike UIScale, whose flag stays set.
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(fade->flag) << "it stops on arrival";

  fade->Disappear();
  world.run(1.0);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(fade->flag);
  EXPECT_TRUE(group->interactable) << "interactivity is never touched";

  // Stopped, it no longer pulls the value back.
  group->alpha = 0.4f;
  world.run(0.5);
  EXPECT_EQ(group->alpha, 0.4f);
}

TEST_F(SmoothingTest, UIAlphaNewReportsOnlyFadesThatEndFullyInOrOut) {
  engine::GameObject* o = HubWorld::uiObject("Panel");
  auto* group = o->addComponent<ui::CanvasGroup>();
  // The alpha has to be set before the component is added, because the component takes its first
  // target from the group on creation.
  group->alpha = 0.0f;
  auto* fade = o->addComponent<UIAlphaNew>();
  EXPECT_EQ(fade->targetAlpha, 0.0f) << "the target starts at the group's alpha";
  int shown = 0, hidden = 0;
  // The callbacks hold references to the local counters, so they may fire only while this test's
  // locals are alive; here that is during the runs below.
  fade->onShowComplete.subscribe([&] { ++shown; });
  fade->onHideComplete.subscribe([&] { ++hidden; });

  fade->Show();
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_TRUE(group->interactable);
  world.run(1.0);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 0);

  fade->Hide();
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(group->interactable);
  world.run(1.0);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);

  // A target of 0.5 is reached and ends the fade like any other, but it is neither 0 nor 1, so the
  // counters stay at one show and one hide.
  fade->SetTargetAlpha(0.5f, true, false);
  world.run(1.0);
  EXPECT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(fade->isStart);
  EXPECT_EQ(shown + hidden, 2) << "a half fade raises nothing";

  // SetAlpha jumps straight to fully visible. Even at 1 it raises no completion event, because
  // only a finished fade does that.
  fade->SetAlpha(1.0f, false, true);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(fade->isStart);
  world.run(0.5);
  EXPECT_EQ(shown + hidden, 2) << "setting the alpha starts no fade and raises nothing";
}

TEST_F(SmoothingTest, UIAlphaFadesTheImageKeepsItsColourAndSwitchesItsButton) {
  engine::GameObject* o = HubWorld::uiObject("ButtonOk");
  auto* image = o->addComponent<ui::Image>();
  // Three different channel values make a mix-up or an overwrite visible. They are compared
  // exactly later, since a fade may change the alpha alone.
  image->setColor({0.2f, 0.4f, 0.6f, 1.0f});
  auto* button = o->addComponent<ui::Button>();
  auto* fade = o->addComponent<UIAlpha>();
  fade->Disappear();
  // The button is switched by the call itself, before the image has started to fade, so a
  // vanishing button can no longer be pressed.
  EXPECT_FALSE(button->interactable());
  world.run(1.0);
  EXPECT_EQ(image->color().r, 0.2f);
  EXPECT_EQ(image->color().g, 0.4f);
  EXPECT_EQ(image->color().b, 0.6f);
  EXPECT_NEAR(image->color().a, 0.0f, 1e-5f);
  fade->Display();
  EXPECT_TRUE(button->interactable());
  world.run(1.0);
  EXPECT_NEAR(image->color().a, 1.0f, 1e-5f);

  // A plain picture without a button fades the same way.
  engine::GameObject* plain = HubWorld::uiObject("ImageGold");
  auto* picture = plain->addComponent<ui::Image>();
  auto* plainFade = plain->addComponent<UIAlpha>();
  // Shown first so that the following fade out has a real distance to cover and cannot pass on a
  // value that never moved.
  plainFade->Display();
  world.run(1.0);
  plainFade->Disappear();
  world.run(1.0);
  EXPECT_NEAR(picture->color().a, 0.0f, 1e-5f);
}

TEST_F(SmoothingTest, TextAlphaFadesTheTextOnly) {
  engine::GameObject* o = HubWorld::uiObject("Caption");
  auto* text = o->addComponent<ui::Text>();
  // The text starts with alpha 0, so Display has to raise it, and the red and green values must
  // come through unchanged.
  text->setColor({1.0f, 0.5f, 0.0f, 0.0f});
  auto* fade = o->addComponent<TextAlpha>();
  fade->Display();
  world.run(1.0);
  EXPECT_EQ(text->color().r, 1.0f);
  EXPECT_EQ(text->color().g, 0.5f);
  EXPECT_NEAR(text->color().a, 1.0f, 1e-5f);
  fade->Disappear();
  world.run(1.0);
  EXPECT_NEAR(text->color().a, 0.0f, 1e-5f);
}

TEST_F(SmoothingTest, UIPositionSlidesFromWhereItIsAndStopsWithinAUnit) {
  engine::GameObject* o = HubWorld::uiObject("Tips");
  auto* slide = o->addComponent<UIPosition>();
  auto* rect = ui::RectTransform::of(o);
  // Each move is measured from the current position. One frame covers only part of the first 100
  // units, so the second call aims at that part plus 100. Measured from the first target instead,
  // the slide would end near 200.
  slide->MoveUp(100.0f);
  world.frame();
  slide->MoveUp(100.0f);
  world.run(2.0);
  const float y = rect->anchoredPosition().y;
  EXPECT_GT(y, 100.0f);
  EXPECT_LT(y, 200.0f) << "the second slide started from part of the way";
  EXPECT_FALSE(slide->flag);
  // The slide ends once it is less than a unit from its target and does not snap, which is why the
  // later check after MoveDown also allows one unit.
  EXPECT_LT(std::abs(y - slide->targetPosition.y), 1.0f);

  slide->MoveDown(50.0f);
  world.run(2.0);
  EXPECT_NEAR(rect->anchoredPosition().y, y - 50.0f, 1.0f);
}

TEST_F(SmoothingTest, ImageProgressFillsByTenthsWithAFullBarAtEachTenth) {
  engine::GameObject* o = HubWorld::uiObject("Progress");
  // The child is created before ImageProgress is added and no reference to it is handed over, so
  // the component has to find the bar by itself.
  auto* bar = HubWorld::uiObject("ImageProgress1", o)->addComponent<ui::Image>();
  auto* progress = o->addComponent<ImageProgress>();
  struct Case {
    bool target;
    int value;
    float fill;
  };
  // The fill is the last digit over ten: 13 gives 0.3 and 7 gives 0.7. Exact tens differ by call:
  // SetTarget shows a full bar for 20, SetAmount an empty one. The cases share one component, so
  // each starts from the fill the last one left.
  const Case cases[] = {
      {true, 20, 1.0f}, {false, 20, 0.0f}, {true, 13, 0.3f}, {false, 7, 0.7f}, {true, 10, 1.0f}};
  for (const Case& c : cases) {
    if (c.target) {
      // A target is approached over time and gets a second to arrive; SetAmount is checked with no
      // frame in between, so it must write the fill directly.
      progress->SetTarget(c.value);
      world.run(1.0);
    } else {
      progress->SetAmount(c.value);
    }
    EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5f) << (c.target ? "SetTarget " : "SetAmount ") << c.value;
  }
}

TEST(RatioFitterTest, CoversTheCanvasOnBothSidesOfSixteenByNine) {
  struct Case {
    float sw, sh, rw, rh;
    bool ok;
    float factor;
  };
  // The first pair is the screen, the second the picture. For 1080 x 2400 over 1080 x 1200 the
  // height decides: 2400 / 1200 = 2. For 1536 x 2048 the width decides: at a height of 1920 the
  // canvas is 1920 * 1536 / 2048 = 1440 wide, so a 1080-wide picture needs 1440 / 1080.
  const Case cases[] = {
      {1080, 2400, 1080, 2400, true, 1.0f},  // taller: the height matches 1080 a
      {1080, 2400, 1080, 1200, true, 2.0f},
      {1080, 1920, 1080, 1920, true, 1.0f},  // exactly 16:9 takes the width branch
      {1536, 2048, 1080, 1920, true, 1440.0f / 1080.0f},
      {1080, 2400, 1080, 0, false, 1.0f},  // a zero size is left alone
      {1536, 2048, 0, 1920, false, 1.0f},
      {0, 1920, 1080, 1920, false, 1.0f},
  };
  for (const Case& c : cases) {
    // Starts as true, so a refused size passes only if Factor writes false itself. The factor
    // listed for those cases is never compared.
    bool ok = true;
    const float f = RatioFitter::Factor(c.sw, c.sh, c.rw, c.rh, ok);
    EXPECT_EQ(ok, c.ok) << c.sw << "x" << c.sh << " over " << c.rw << "x" << c.rh;
    if (ok) {
      EXPECT_NEAR(f, c.factor, 1e-4f) << c.sw << "x" << c.sh << " over " << c.rw << "x" << c.rh;
    }
  }
}

TEST_F(SmoothingTest, ExpandViewOverhangsItsParentByTheGivenUnits) {
  engine::GameObject* parent = HubWorld::uiObject("Parent");
  engine::GameObject* o = HubWorld::uiObject("Fill", parent);
  o->addComponent<ExpandView>();
  world.frame();
  auto* rect = ui::RectTransform::of(o);
  EXPECT_EQ(rect->anchorMin(), (core::Vector2{0.0f, 0.0f}));
  EXPECT_EQ(rect->anchorMax(), (core::Vector2{1.0f, 1.0f}));
  // The four numbers are distances inward from the parent's edges, so -1 reaches one unit beyond
  // each. On the upper corner the sign flips: offsetMax becomes (1, 1) while offsetMin is (-1,
  // -1).
  ExpandView::SetRect(rect, -1.0f, -1.0f, -1.0f, -1.0f);
  EXPECT_EQ(rect->offsetMin(), (core::Vector2{-1.0f, -1.0f}));
  EXPECT_EQ(rect->offsetMax(), (core::Vector2{1.0f, 1.0f}));
}

TEST_F(SmoothingTest, DonghuaPulseKeepsOneTweenAcrossDisableAndEnable) {
  engine::GameObject* o = HubWorld::uiObject("Pulse");
  auto* pulse = o->addComponent<donghua>();
  // The type is chosen before the first frame, and the tween is expected to exist once that frame
  // has run.
  pulse->Type = 3;
  world.frame();
  // Taken with the pulse already running, this is the count to hold: a tween added on each enable
  // would raise it by three over the loop below.
  const std::size_t running = tween::defaultRunner().activeCount();
  ASSERT_TRUE(pulse->HasTween());
  for (int i = 0; i < 3; ++i) {
    pulse->setEnabled(false);
    world.run(0.2);
    pulse->setEnabled(true);
    world.run(0.2);
  }
  EXPECT_EQ(tween::defaultRunner().activeCount(), running);
  // Both start values lie outside the pulse's range, so the first sampled frame replaces them.
  float low = 2.0f, high = 0.0f;
  for (int i = 0; i < 120; ++i) {
    world.frame();
    low = std::min(low, o->transform()->localScale().x);
    high = std::max(high, o->transform()->localScale().x);
  }
  EXPECT_GE(low, 0.95f - 1e-4f);
  EXPECT_LE(high, 1.05f + 1e-4f);
  // The scale has to cover more than half of the span from 0.95 to 1.05 within 120 frames, which a
  // tween left paused after the last enable could not do.
  EXPECT_GT(high - low, 0.05f) << "the pulse runs";
}

TEST_F(SmoothingTest, DonghuaPausedWhileDisabled) {
  engine::GameObject* o = HubWorld::uiObject("Spin");
  auto* spin = o->addComponent<donghua>();
  spin->Type = 2;
  world.run(0.5);
  spin->setEnabled(false);
  // Sampled right after disabling and compared exactly half a second later: a tween still
  // advancing while its component is off would change it.
  const float y = o->transform()->localScale().y;
  world.run(0.5);
  EXPECT_EQ(o->transform()->localScale().y, y);
}

TEST_F(SmoothingTest, UIToggleBuildsItsPartsAndMovesThemBetweenEdges) {
  engine::GameObject* o = HubWorld::uiObject("Toggle");
  auto* toggle = o->addComponent<UIToggle>();
  // No frame has run, so both parts must be built on creation. The assertions end the test here if
  // one is missing, before the pointers are used below.
  ASSERT_TRUE(toggle->image);
  ASSERT_TRUE(toggle->text);
  auto* knob = ui::RectTransform::of(toggle->image.get());
  auto* label = ui::RectTransform::of(toggle->text.get());
  EXPECT_EQ(knob->sizeDelta(), (core::Vector2{96.0f, 96.0f}));
  EXPECT_EQ(label->sizeDelta(), (core::Vector2{122.0f, 96.0f}));

  toggle->Open();
  EXPECT_EQ(toggle->text->key, "On");
  EXPECT_EQ(label->pivot(), (core::Vector2{0.0f, 0.5f}));
  EXPECT_EQ(label->anchorMin(), (core::Vector2{0.0f, 0.5f}));
  // With anchor and pivot both on the left edge, the 122-wide label covers 10 to 132 units from
  // that edge, while the knob takes the right. Close mirrors this, so the offset there is -10.
  EXPECT_EQ(label->anchoredPosition3D(), (core::Vector3{10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(knob->anchorMax(), (core::Vector2{1.0f, 0.5f}));
  EXPECT_EQ(knob->pivot(), (core::Vector2{1.0f, 0.5f}));

  toggle->Close();
  EXPECT_EQ(toggle->text->key, "Off");
  EXPECT_EQ(label->pivot(), (core::Vector2{1.0f, 0.5f}));
  EXPECT_EQ(label->anchoredPosition3D(), (core::Vector3{-10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(knob->anchorMin(), (core::Vector2{0.0f, 0.5f}));
  EXPECT_EQ(knob->pivot(), (core::Vector2{0.0f, 0.5f}));
}

TEST_F(SmoothingTest, ParticleSystemPositionHopsWithinItsRangesAndNeverAtRateZero) {
  engine::GameObject* o = HubWorld::uiObject("Sparkles");
  auto* hop = o->addComponent<ParticleSystemPosition>();
  auto* rect = ui::RectTransform::of(o);
  // At rate zero two full seconds must pass without a hop, leaving the object at its starting
  // point.
  hop->rate = 0.0f;
  hop->rangeX = {100.0f, 200.0f};
  hop->rangeY = {-50.0f, -10.0f};
  world.run(2.0);
  EXPECT_EQ(rect->anchoredPosition(), (core::Vector2{0.0f, 0.0f}));

  hop->rate = 4.0f;
  for (int i = 0; i < 60; ++i) {
    world.frame();
    const core::Vector2 p = rect->anchoredPosition();
    // Frames before the first hop are skipped. The origin lies outside both ranges, so a real hop
    // can never be mistaken for the starting point.
    if (p == core::Vector2{0.0f, 0.0f}) continue;
    EXPECT_GE(p.x, 100.0f);
    EXPECT_LE(p.x, 200.0f);
    EXPECT_GE(p.y, -50.0f);
    EXPECT_LE(p.y, -10.0f);
  }
  // Proves that at least one hop came within the 60 frames; without it, the loop could skip every
  // frame and still pass.
  EXPECT_NE(rect->anchoredPosition(), (core::Vector2{0.0f, 0.0f}));
}

}  // namespace
}  // namespace tessalo::shell
