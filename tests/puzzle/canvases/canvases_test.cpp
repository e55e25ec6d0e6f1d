// The game canvas, level tips, images-bottom canvas, praise image and hint sparkle on a hand clock,
// built as the scene builds them, and a picture of them together.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"
#include "puzzle/canvases/canvas_game.hpp"
#include "puzzle/canvases/canvas_game_tips.hpp"
#include "puzzle/canvases/canvas_images_bottom.hpp"
#include "puzzle/canvases/canvas_templates.hpp"
#include "puzzle/canvases/game_object_item.hpp"
#include "puzzle/canvases/image_amazing.hpp"
#include "puzzle/canvases/image_item.hpp"
#include "puzzle/canvases/text_game_tips.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::puzzle {
namespace {

using engine::GameObject;
using shell::testing::ShellWorld;

constexpr double kFrame = 1.0 / 60.0;

// Text is measured with real fonts through a global pointer to an object this fixture owns. The
// destructor body clears that pointer before the members are destroyed, so nothing can measure
// with fonts that are gone.
class CanvasesTest : public ::testing::Test {
 protected:
  CanvasesTest() {
    fonts = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    ui::FontMetrics::setCurrent(fonts.get());
    // Sized as the main controller sizes it for a 9:16 screen: the reference canvas fills the view.
    shell::scenes::makeCamera()->getComponent<render::Camera>()->orthographicSize = 960.0f / 192.0f;
    world.engine.step(kFrame);
  }
  ~CanvasesTest() override { ui::FontMetrics::setCurrent(nullptr); }

  // Advances the hand clock in steps of one frame, so timings in the tests are exact only to about
  // 1/60 s.
  void run(double seconds) { world.engine.runFor(seconds, kFrame); }
  // Expects a canvas group on the object itself; without one this dereferences null.
  static float alphaOf(GameObject* o) { return o->getComponent<ui::CanvasGroup>()->alpha; }

  ShellWorld world;
  std::unique_ptr<sdl::TtfFonts> fonts;
};

TEST_F(CanvasesTest, CanvasesFadeInAndOut) {
  // Display takes a text on the tips canvas and nothing on the other two, so each case wraps its
  // calls in functions that the loop can treat alike.
  struct Case {
    const char* name;
    std::function<void()> display;
    std::function<void()> disappear;
    GameObject* root;
  };
  GameCanvasObjects game = CanvasTemplates::BuildCanvasGame();
  CanvasImagesBottom* bottom = CanvasTemplates::BuildCanvasImagesBottom();
  CanvasGameTips* tips = CanvasTemplates::BuildCanvasGameTips();
  const Case cases[] = {
      {"game", [&] { game.canvasGame->Display(); }, [&] { game.canvasGame->Disappear(); },
       game.canvasGame->gameObject()},
      {"bottom", [&] { bottom->Display(); }, [&] { bottom->Disappear(); }, bottom->gameObject()},
      {"tips", [&] { tips->Display("Compass point"); }, [&] { tips->Disappear(); }, tips->gameObject()},
  };
  run(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three canvases exist from the start, so the later ones have also sat through the showing
    // of those before them and must still be clear.
    EXPECT_EQ(alphaOf(c.root), 0.0f) << "every screen starts clear";
    c.display();
    run(kFrame);
    const float early = alphaOf(c.root);
    // One frame in, the fade has begun but has not jumped. After 0.6 s more the alpha must equal 1
    // exactly, which a smoothing that only creeps closer would miss.
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    run(0.6);
    EXPECT_EQ(alphaOf(c.root), 1.0f) << "snapped at the end";
    c.disappear();
    run(0.6);
    EXPECT_EQ(alphaOf(c.root), 0.0f);
  }
  EXPECT_EQ(bottom->GetImageBottom()->name(), "ImageBottom");
}

TEST_F(CanvasesTest, TipsPopInAtTheirPlaceAndSlideNineHundredSixtyDown) {
  CanvasGameTips* tips = CanvasTemplates::BuildCanvasGameTips();
  run(kFrame);
  GameObject* panel = tips->textGameTips.get();
  engine::Transform* t = panel->transform();
  tips->Display("Compass point");
  EXPECT_EQ(tips->tipsText->text(), "Compass point");
  // Display sets the place and a scale of zero at once, before any frame has run; the growth comes
  // with the frames after it.
  EXPECT_EQ(t->position(), core::Vector3::zero());
  EXPECT_EQ(t->localScale(), core::Vector3::zero());
  run(0.2);
  EXPECT_GT(t->localScale().x, 1.0f) << "overshoots towards 1.2 first";
  run(1.0);
  EXPECT_NEAR(t->localScale().x, 1.0f, 0.01f);
  EXPECT_EQ(t->position(), core::Vector3::zero()) << "no slide before the screen leaves";

  tips->Disappear();
  run(kFrame);
  // The slide starts gently: the first frame covers less than a tenth of the 960. It nears its end
  // slowly as well, so the final place is checked to half a unit after three more seconds.
  const float first = t->position().y;
  EXPECT_LT(first, 0.0f);
  EXPECT_GT(first, -960.0f * 0.1f);
  run(0.3);
  EXPECT_LT(t->position().y, -960.0f * 0.4f) << "most of the way after its smooth time";
  run(3.0);
  EXPECT_NEAR(t->position().y, -960.0f, 0.5f);

  // Banner room moves the start place of the next showing, and back.
  tips->MoveBottomButton(150.0f);
  // The panel still lies near -960 from the last slide, and Display puts it back at its start
  // place. With 150 of banner room that start is 150 and the slide's end is 150 - 960 = -810.
  // Resetting by the same 150 brings the start back to 0.
  tips->Display("Hoofed mammal");
  EXPECT_FLOAT_EQ(t->position().y, 150.0f);
  EXPECT_FLOAT_EQ(panel->getComponent<TextGameTips>()->targetPosition.y, 150.0f - 960.0f);
  tips->ResetBottomButton(150.0f);
  tips->Display("Hoofed mammal");
  EXPECT_FLOAT_EQ(t->position().y, 0.0f);
}

TEST_F(CanvasesTest, TheBottomImageRisesByTheBannersRoomAndBackKeepingItsSize) {
  CanvasImagesBottom* bottom = CanvasTemplates::BuildCanvasImagesBottom();
  auto* rect = ui::RectTransform::of(bottom->GetImageBottom());
  const core::Vector2 size = rect->sizeDelta();
  const float y = rect->anchoredPosition().y;
  // Zero must change nothing and a negative room moves the image down. Each pass undoes its own
  // shift, so the y read before the loop serves for all of them. No frame runs in between: the
  // move takes effect at once.
  for (float f : {0.0f, 150.0f, -80.0f}) {
    SCOPED_TRACE(f);
    bottom->MoveBottomButton(f);
    EXPECT_NEAR(rect->anchoredPosition().y, y + f, 1e-3f);
    EXPECT_EQ(rect->sizeDelta(), size);
    bottom->ResetBottomButton(f);
    EXPECT_NEAR(rect->anchoredPosition().y, y, 1e-3f);
  }
}

TEST_F(CanvasesTest, PraiseTakesTheLevelsSelectionColourAndEasesInAndOut) {
  GameObject* canvas = shell::scenes::makeCanvas("Praise", 3)->gameObject();
  GameObject* praise = shell::scenes::makeRect("ImageUnbelievable", canvas, {0.5f, 0.5f}, {0, 0}, {520, 120});
  ui::Text* label = shell::scenes::addText(praise, "AWESOME", 80, core::Color::white(), true);
  ImageAmazing* amazing = CanvasTemplates::AddImageAmazing(praise);
  // A second call returns the component already there, so a scene may ask again without stacking
  // two fades on one praise image.
  EXPECT_EQ(CanvasTemplates::AddImageAmazing(praise), amazing) << "added once";
  run(kFrame);
  ASSERT_TRUE(amazing->group);
  EXPECT_EQ(amazing->group->alpha, 0.0f);

  amazing->Display();
  // The label was made white, and the level's colour must be on it right after Display, before any
  // frame. Only red, green and blue are compared; the label's own alpha is left out.
  const core::Color wanted = shell::ControlMain::blockSelectColorByLevel();
  EXPECT_EQ(label->color().r, wanted.r);
  EXPECT_EQ(label->color().g, wanted.g);
  EXPECT_EQ(label->color().b, wanted.b);
  run(0.25);
  const float partway = amazing->group->alpha;
  EXPECT_GT(partway, 0.1f);
  EXPECT_LT(partway, 0.8f) << "a half-second smoothing, not a jump";
  // The ends are checked against 0.99 and 0.01, not for equality, because this smoothing only has
  // to come close to its target.
  run(3.0);
  EXPECT_GT(amazing->group->alpha, 0.99f);
  amazing->Disappear();
  run(3.0);
  EXPECT_LT(amazing->group->alpha, 0.01f);
}

TEST_F(CanvasesTest, SparkleBurstsInStepsAndRemovesItselfAfterFiveSeconds) {
  // Registering comes first, since the sparkle is then instantiated from the template by its key.
  CanvasTemplates::Register();
  // Sorting order 210 puts the sparkle's layer over the board at 2, which is what lets the flash
  // cover the piece.
  GameObject* layer = shell::scenes::makeCanvas("CanvasAnimation2", 210)->gameObject();
  // A piece's letters under the spot where the sparkle plays.
  GameObject* board = shell::scenes::makeCanvas("CanvasImagesBottom", 2)->gameObject();
  GameObject* spot = shell::scenes::makeRect("Piece", board, {0.5f, 0.5f}, {0, 0}, {30, 20});
  ui::Text* piece = shell::scenes::addText(spot, "UP", 12, core::Color::black(), true);
  GameObject* made = engine::Templates::instantiate(CanvasTemplates::kItem, layer);
  auto* item = made->getComponent<GameObjectItem>();
  ASSERT_TRUE(item->imageItem);
  ImageItem* picture = item->imageItem.get();
  run(kFrame);
  // The handle tells whether the sparkle still exists. The raw pointers made, item and picture
  // must not be used once it has removed itself.
  engine::Handle<GameObject> handle(made);

  const double t0 = engine::Time::time();
  item->Play(0.6f);
  EXPECT_EQ(made->transform()->localScale(), core::Vector3(0.6f, 0.6f, 0.6f));
  EXPECT_TRUE(picture->anim->isPlaying(ImageItem::kClip));

  // Runs up to a moment counted from Play instead of for a length of time, so frame rounding does
  // not add up over the checks. Moments must be given in rising order, as the gap to run would
  // otherwise be negative.
  auto at = [&](double t) { run(t0 + t - engine::Time::time()); };
  auto playing = [](const engine::Handle<ui::ParticleSystem>& p) { return p->isEmitting(); };
  // The checks bracket each burst: system 11 starts between 0.25 and 0.35 s and has stopped by
  // 0.46 s, and the other four start together between 0.46 and 0.56 s.
  at(0.25);
  EXPECT_FALSE(ui::sightOf(*piece).seen()) << "the flash hides the piece";
  EXPECT_FALSE(playing(picture->ParticleSystem11));
  at(0.35);
  EXPECT_TRUE(playing(picture->ParticleSystem11)) << "the clip's burst";
  EXPECT_FALSE(playing(picture->ParticleSystem7));
  at(0.46);
  EXPECT_FALSE(playing(picture->ParticleSystem11));
  EXPECT_FALSE(playing(picture->ParticleSystem7));
  at(0.56);
  for (const auto* p : {&picture->ParticleSystem7, &picture->ParticleSystem8, &picture->ParticleSystem9,
                        &picture->ParticleSystem10}) {
    EXPECT_TRUE(playing(*p));
  }

  // The flash is over with its clip, long before its particles are cleared away.
  at(0.7);
  EXPECT_TRUE(ui::sightOf(*piece).seen()) << ui::sightOf(*piece).why;
  // Two frames on either side of five seconds, about 4.97 and 5.03 s, leave room for frame
  // rounding while still pinning the moment of removal.
  at(5.0 - 2 * kFrame);
  EXPECT_TRUE(handle);
  EXPECT_TRUE(ui::sightOf(*piece).seen()) << ui::sightOf(*piece).why;
  at(5.0 + 2 * kFrame);
  EXPECT_FALSE(handle);
}

TEST_F(CanvasesTest, PicturesOfTheTipsAndTheGameScreen) {
  engine::GameObject* background = shell::scenes::makeCanvas("CanvasBackground", 0)->gameObject();
  shell::scenes::addImage(shell::scenes::makeStretched("Background", background), "bg_12");
  GameCanvasObjects game = CanvasTemplates::BuildCanvasGame();
  CanvasImagesBottom* bottom = CanvasTemplates::BuildCanvasImagesBottom();
  CanvasGameTips* tips = CanvasTemplates::BuildCanvasGameTips();
  run(kFrame);
  const auto out = std::filesystem::path(TESSALO_BIN_DIR) / "test-output";
  std::filesystem::create_directories(out);
  sdl::OffscreenTarget target(1080, 1920, fonts.get());
  ASSERT_TRUE(target.ok());
  // Saves the picture for a person to look at and returns the same pixels, so the checks below
  // compare bitmaps in memory and never read the files back.
  auto draw = [&](const char* file) {
    target.draw(render::buildFrame());
    render::Bitmap pixels = target.pixels();
    sdl::savePng(pixels, out / file);
    return pixels;
  };
  // Pixels lie row by row from one flat array: in a picture 1080 wide, (540, 960) is index 960 *
  // 1080 + 540 = 1037340. The point must lie inside the picture, as the index is not checked.
  auto at = [](const render::Bitmap& b, int x, int y) {
    return b.pixels[static_cast<std::size_t>(y * b.width + x)];
  };

  // The bottom canvas stays shown in all three pictures, so it is part of the reference and a
  // differing pixel comes from the tips or the game screen.
  bottom->Display();
  run(1.5);
  const render::Bitmap empty = draw("canvases_bottom.png");
  tips->Display("Compass point");
  run(1.5);
  const render::Bitmap tipsShown = draw("canvases_tips.png");
  EXPECT_NE(at(tipsShown, 540, 960), at(empty, 540, 960)) << "the tips panel at the centre";

  tips->Disappear();
  game.canvasGame->Display();
  run(1.5);
  const render::Bitmap gameShown = draw("canvases_game.png");
  // Exact equality works because nothing else changes at the centre: the tips have had 1.5 s to
  // fade and slide off, and the game screen leaves that spot free.
  EXPECT_EQ(at(gameShown, 540, 960), at(empty, 540, 960)) << "the tips slid away";
  const auto* hint = ui::RectTransform::of(game.buttonHint);
  // Layouts are brought up to date before the hint button's rectangle is read, so its centre
  // matches what was drawn.
  ui::Canvas::updateAllLayouts();
  const core::Rect r = hint->worldRect();
  const core::Vector2 screen = game.canvasGame->gameObject()->getComponent<ui::Canvas>()->worldToScreen(
      {r.x + r.width / 2, r.y + r.height / 2, 0});
  // Screen y grows upwards while picture rows count downwards, hence the subtraction: a screen y
  // of 300 is row 1620.
  EXPECT_NE(at(gameShown, static_cast<int>(screen.x), 1920 - static_cast<int>(screen.y)),
            at(empty, static_cast<int>(screen.x), 1920 - static_cast<int>(screen.y)))
      << "the hint button shows";
}

}  // namespace
}  // namespace tessalo::puzzle
