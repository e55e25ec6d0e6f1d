// The immediate overlay as a heads-up display draws it: over every canvas, for its own frame only, with a
// button that answers a tap.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/bitmap.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/immediate_overlay.hpp"
#include "tests/platform/render/font_folder.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

// Draws a box, a label and a button from a component's update, above a canvas that an opaque blue
// image covers completely, then checks pixels and the count of taps. SetUp steps the scene once,
// so the overlay has been drawn before each test starts. The label position and button rectangle
// serve both the drawing and the checks, but the box is probed at fixed pixels that must be
// changed with it.
constexpr core::Rect kBox{100, 100, 200, 100};
constexpr core::Vector2 kLabelAt{100, 300};
constexpr core::Rect kButton{100, 500, 400, 120};

// Draws the overlay from its update, as a game's read-out would.
class Hud final : public engine::Component {
 public:
  int presses = 0;

 protected:
  void update() override {
    // The draws stand between begin and end and are repeated at each update, so a disabled
    // component leaves nothing for the next frame.
    overlay::begin();
    overlay::box(kBox, core::Color(1, 0, 0));
    overlay::label(kLabelAt, "FPS 60", 48);
    if (overlay::button(kButton, "Restart")) ++presses;
    overlay::end();
  }
};

class ImmediateOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts_ = std::make_unique<sdl::TtfFonts>(tessalo::testing::fontFolder());
    ASSERT_TRUE(fonts_->ok());
    // Set before the scene step below, whose update draws text.
    FontMetrics::setCurrent(fonts_.get());
    // A screen-overlay canvas, the topmost of the retained layers, covered by one opaque image.
    engine::GameObject* o = engine::GameObject::create<RectTransform>("Cover");
    Canvas* canvas = o->addComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->setSortingOrder(30000);
    engine::GameObject* cover = testing::UiScene::rect("Image", o, {1080, 1920}, {0, 0});
    // With no red or green in the cover, a red pixel must come from the box, and the bare cover
    // adds nothing to a count of white pixels.
    cover->addComponent<Image>()->setColor(core::Color(0, 0, 1));
    hud_ = engine::GameObject::create("Hud")->addComponent<Hud>();
    scene_.step();
  }
  void TearDown() override { FontMetrics::setCurrent(nullptr); }

  render::Bitmap shot() {
    sdl::OffscreenTarget target(1080, 1920, fonts_.get());
    target.draw(render::buildFrame());
    return target.pixels();
  }

  testing::UiScene scene_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  Hud* hud_ = nullptr;
};

// Pixels in a rectangle bright in every channel (white text on the blue cover).
int whitePixels(const render::Bitmap& b, core::Rect r) {
  // The upper bounds are exclusive: a rectangle at x 100 and 200 wide is read from 100 to 299.
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      const core::Color c = render::unpackColor(b.at(x, y));
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++n;
    }
  }
  return n;
}

TEST_F(ImmediateOverlayTest, DrawsOverEveryCanvasInScreenPixels) {
  const render::Bitmap b = shot();
  // The middle of the box, which spans 100..300 by 100..200.
  const core::Color inBox = render::unpackColor(b.at(200, 150));
  EXPECT_GT(inBox.r, 0.95f);
  EXPECT_LT(inBox.b, 0.05f);
  EXPECT_LT(render::unpackColor(b.at(320, 150)).r, 0.05f) << "the box ends at its right edge";
  EXPECT_GT(whitePixels(b, {kLabelAt.x, kLabelAt.y, 200, 60}), 200) << "the label is drawn where it was put";
  // Reads rows 240 to 294, stopping five short of the label's top at 300.
  EXPECT_EQ(whitePixels(b, {kLabelAt.x, kLabelAt.y - 60, 200, 55}), 0) << "and not above its line";
  EXPECT_GT(whitePixels(b, kButton), 200) << "the button shows its caption";
}

TEST_F(ImmediateOverlayTest, ShowsOnlyInTheFrameThatDrewIt) {
  hud_->setEnabled(false);
  scene_.step();
  // The same pixel that is red while the component runs.
  EXPECT_LT(render::unpackColor(shot().at(200, 150)).r, 0.05f);
  hud_->setEnabled(true);
  scene_.step();
  EXPECT_GT(render::unpackColor(shot().at(200, 150)).r, 0.95f);
}

TEST_F(ImmediateOverlayTest, AButtonAnswersATapInsideItOnce) {
  // The button's centre. The second tap, at x 700, lies 200 pixels past its right edge at 500.
  scene_.tap({300, 560});
  EXPECT_EQ(hud_->presses, 1);
  scene_.tap({700, 560});
  // One more step, so that a late answer would also be counted.
  scene_.step();
  EXPECT_EQ(hud_->presses, 1) << "a tap beside it";
}

}  // namespace
}  // namespace tessalo::ui
