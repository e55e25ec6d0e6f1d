/*
 * Starts tweens on a canvas group, an image, a text and a rectangle, steps an engine by fixed
 * frames and compares the values reached with what the easing gives. The fixture attaches the
 * shared default runner to its own engine, so tweens move only as the tests run frames. That
 * runner is reached from outside the fixture, so it is cleared both before and after a test.
 */
#include "platform/tween/ui_tweens.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::tween {
namespace {

using core::Color;
using engine::GameObject;

class UiTargetTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaultRunner().clear();
    attach(engine);
    panel = GameObject::create<ui::RectTransform>("Panel");
    rect = ui::RectTransform::of(panel);
    group = panel->addComponent<ui::CanvasGroup>();
    image = panel->addComponent<ui::Image>();
    label = GameObject::create<ui::RectTransform>("Label", panel)->addComponent<ui::Text>();
  }
  void TearDown() override { defaultRunner().clear(); }
  void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }

  engine::Engine engine;
  GameObject* panel = nullptr;
  ui::RectTransform* rect = nullptr;
  ui::CanvasGroup* group = nullptr;
  ui::Image* image = nullptr;
  ui::Text* label = nullptr;
};

TEST_F(UiTargetTweenTest, AlphaColourFillAndAnchoredPosition) {
  image->setColor({1, 0, 0, 1});
  label->setColor({0, 0, 1, 1});
  fade(group, 0.0f, 0.5f).setEase(Ease::Linear);
  fade(image, 0.0f, 0.5f).setEase(Ease::Linear);
  color(label, Color{1, 1, 1, 0}, 0.5f).setEase(Ease::Linear);
  fillAmount(image, 0.0f, 0.5f).from(1.0f).setEase(Ease::Linear);
  moveAnchored(rect, {0, 200}, 0.5f).setEase(Ease::OutBack);
  // 15 frames of 1/60 s are 0.25 s, half of the 0.5 s tweens, so the linear ones stand midway: the
  // label's red has gone from 0 to 0.5 and its alpha from 1 to 0.5.
  frames(15);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-3f);
  EXPECT_EQ(image->color().r, 1.0f) << "fading keeps the colour";
  EXPECT_NEAR(label->color().r, 0.5f, 1e-3f);
  EXPECT_NEAR(label->color().a, 0.5f, 1e-3f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition().y, 200.0f * 1.0876975f, 0.5f);  // OutBack overshoots halfway
  // 31 frames in all, one more than 0.5 s needs, so rounding in the summed steps cannot leave a
  // tween short of its end.
  frames(16);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 200.0f);
}

TEST_F(UiTargetTweenTest, KillByElementOrObjectAndTheObjectsDestruction) {
  int completions = 0;
  fade(group, 0.0f, 1.0f).onComplete([&] { ++completions; });
  fade(label, 0.0f, 1.0f).onComplete([&] { ++completions; });
  moveAnchored(rect, {0, 200}, 1.0f);
  // Passing true finishes the tween on the way out: the alpha jumps to its end value and the
  // callback runs, with no frame stepped.
  EXPECT_EQ(kill(group, true), 1);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(kill(panel), 1) << "the rectangle's tween; the label is on a child object";
  GameObject::destroy(panel);
  // 90 frames are 1.5 s, longer than the label's 1 s tween, so a tween that survived its object
  // would have raised the count to 2.
  frames(90);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
}

}  // namespace
}  // namespace tessalo::tween
