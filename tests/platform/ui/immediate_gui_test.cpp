// The GUI pass as the arcade's menus use it: drawers called once a frame while live, groups that move
// and cut what they hold, a skin, texture buttons, and a script that sees and taps the overlay.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/headless/engine_script_target.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/immediate_gui.hpp"
#include "platform/ui/immediate_overlay.hpp"
#include "tests/platform/render/font_folder.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

// Drives a component that redraws its whole interface inside onGUI, and checks the result by
// counting calls, by reading pixels of a frame rendered off screen, and by asking a script target
// for texts and taps. SetUp installs the fonts and then steps the scene once, so the menu has
// already been drawn a first time when a test begins. Enabling, disabling or failing the menu
// takes effect at the next step, so the tests change state, step, and only then look.
const core::Color kRed{1, 0, 0};

// A menu drawn in the GUI pass: a group holding a box larger than itself, a skinned box with a text,
// a text button, a texture button and a label.
class Menu final : public engine::Component, public GuiDrawer {
 public:
  // The last two rise once for each frame in which their button reports a tap, so a tap answered
  // twice would show as 2.
  int calls = 0, restarts = 0, fires = 0;
  bool fail = false;

  void onGUI() override {
    // Counted before the throw below, so a failing call still shows in the count.
    ++calls;
    if (fail) throw std::runtime_error("broken");
    // Rectangles inside the group are measured from its corner, so the box at 0,0 lands at
    // 100,100. The group must end before the next box, whose 500,100 is a screen position.
    overlay::beginGroup({100, 100, 200, 200});
    overlay::box({0, 0, 400, 400}, kRed);  // cut to the group: 100..300 on screen
    overlay::endGroup();
    // The red box brings its own colour, while the next one passes only a text and so takes its
    // green from this skin.
    overlay::Skin skin;
    skin.boxColor = core::Color(0, 1, 0);
    skin.fontSize = 40;
    overlay::setSkin(skin);
    overlay::box({500, 100, 300, 100}, "Level 3");
    if (overlay::button({100, 500, 400, 120}, "Restart")) ++restarts;
    if (overlay::textureButton({600, 500, 200, 200}, "button_blue", "Fire")) ++fires;
    overlay::label({100, 800, 600, 60}, "Coins 12");
    overlay::label({100, 3000, 600, 60}, "Below");  // off the screen
  }
};

class ImmediateGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts_ = std::make_unique<sdl::TtfFonts>(tessalo::testing::fontFolder());
    ASSERT_TRUE(fonts_->ok());
    FontMetrics::setCurrent(fonts_.get());
    menu_ = engine::GameObject::create("Menu")->addComponent<Menu>();
    scene_.step();
  }
  // Runs before the fixture's members are destroyed, so the metrics never point at fonts that are
  // gone.
  void TearDown() override { FontMetrics::setCurrent(nullptr); }

  // Renders a new frame without stepping the scene. Overlay rectangles and pixel coordinates
  // agree, both counting y downwards, so no flip is needed.
  core::Color pixel(int x, int y) {
    sdl::OffscreenTarget target(1080, 1920, fonts_.get());
    target.draw(render::buildFrame());
    return render::unpackColor(target.pixels().at(x, y));
  }

  testing::UiScene scene_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  Menu* menu_ = nullptr;
  headless::EngineScriptTarget script_{nullptr, [](bool) {}};
};

TEST_F(ImmediateGuiTest, DrawersDrawOnceAFrameWhileLiveAndAThrowStaysInItsDrawer) {
  EXPECT_EQ(menu_->calls, 1);
  scene_.step();
  EXPECT_EQ(menu_->calls, 2);
  EXPECT_GT(pixel(200, 200).r, 0.95f);
  menu_->setEnabled(false);
  scene_.step();
  EXPECT_EQ(menu_->calls, 2) << "a disabled drawer is not called";
  EXPECT_LT(pixel(200, 200).r, 0.5f) << "and what it drew is gone";
  menu_->setEnabled(true);
  menu_->gameObject()->setActive(false);
  scene_.step();
  EXPECT_EQ(menu_->calls, 2) << "nor one on an inactive object";
  menu_->gameObject()->setActive(true);
  menu_->fail = true;
  scene_.step();
  // The throwing call took the count from 2 to 3.
  EXPECT_EQ(menu_->calls, 3);
  menu_->fail = false;
  scene_.step();
  EXPECT_EQ(menu_->calls, 4) << "the pass goes on after a drawer threw";
}

TEST_F(ImmediateGuiTest, GroupsMoveAndCutWhatTheyHoldAndTheSkinColoursTheBoxes) {
  struct Case {
    int x, y;
    bool red;
  };
  // Uncut, the box would reach 500, so 320,200 and 200,320 test the cut. Unmoved, it would start
  // at 0,0, so 90,90 tests the shift.
  for (const Case& c : {Case{110, 110, true}, Case{290, 290, true}, Case{320, 200, false}, Case{200, 320, false},
                        Case{90, 90, false}}) {
    EXPECT_EQ(pixel(c.x, c.y).r > 0.95f, c.red) << c.x << "," << c.y;
  }
  const core::Color skinned = pixel(510, 110);
  EXPECT_GT(skinned.g, 0.95f);
  EXPECT_LT(skinned.r, 0.05f);
  EXPECT_GT(pixel(700, 600).b, 0.3f) << "the texture button shows its sprite";
}

TEST_F(ImmediateGuiTest, AScriptSeesTheOverlaysTextsAndTapsItsButtons) {
  for (const char* shown : {"Level 3", "Coins 12", "Restart", "Fire"}) EXPECT_TRUE(script_.findShownText(shown).found) << shown;
  EXPECT_FALSE(script_.findShownText("Below").found) << "off the screen";
  EXPECT_FALSE(script_.findInteractableText("Coins 12").found) << "a label takes no tap";

  const headless::TextLookup restart = script_.findInteractableText("Restart");
  ASSERT_TRUE(restart.found);
  // The button spans 100..500 by 500..620, which puts its centre at 300,560.
  EXPECT_NEAR(restart.centre.x, 300.0f, 1.0f);
  EXPECT_NEAR(restart.centre.y, 560.0f, 30.0f);
  const headless::TextLookup fire = script_.findInteractableText("Fire");
  ASSERT_TRUE(fire.found);
  // Press and release each get their own step, so the menu is drawn once with the pointer down and
  // once after it is lifted. Both points were looked up beforehand, which works because the
  // buttons never move.
  for (const headless::TextLookup& target : {restart, fire}) {
    script_.pressAt(target.centre);
    scene_.step();
    script_.releaseAt(target.centre);
    scene_.step();
  }
  EXPECT_EQ(menu_->restarts, 1);
  EXPECT_EQ(menu_->fires, 1);

  menu_->setEnabled(false);
  scene_.step();
  EXPECT_FALSE(script_.findShownText("Level 3").found) << "gone with the frame that drew it";
}

}  // namespace
}  // namespace tessalo::ui
