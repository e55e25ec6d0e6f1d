/*
 * Runs the domino scene in a real engine, taps it through the input layer, steps it by hand and
 * compares what is drawn with the state of the match. Opening prepares screen, input, fonts and
 * seed before it builds the scene, since the table reads the seed as it is made. Taps are given in
 * reference pixels, and a piece's position goes through the camera to get there. Some of this
 * state is shared by the whole process, so it is set again on opening and cleared afterwards. The
 * last test needs no scene and inspects the painted pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "domino/pieces/domino_random.hpp"
#include "domino/players/player_controller.hpp"
#include "domino/scene/domino_pictures.hpp"
#include "domino/scene/domino_scene.hpp"
#include "domino/scene/domino_table.hpp"
#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/ui_query.hpp"

namespace tessalo::domino {
namespace {

// The scene on a screen of the given size, stepped by hand at 60 frames a second.
class TableScene : public ::testing::Test {
 protected:
  void open(int width, int height) {
    // The old engine goes first, so a test can open the scene more than once, as the one for two
    // window shapes does, without two engines alive together.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    // Screen and input are told the same sizes separately. If they differed, taps would not land
    // where the pieces are drawn.
    engine::Screen::setSize(width, height);
    engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
    input::Input::instance().reset();
    input::Input::instance().setScreenSize(width, height);
    input::Input::instance().setReferenceSize(kReferenceWidth, kReferenceHeight);
    ui::EventSystem::reset();
    ui::installInputStage(*engine_);
    fonts_ = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    ui::FontMetrics::setCurrent(fonts_.get());
    // The table seeds the game's generator from the settings when it is made: a fixed seed there makes
    // every run of these tests deal the same hands.
    app::Settings::global().setInt("seed", 5);
    registerDominoScenes(engine_->registry());
    buildDominoScene();
    frames(1);
    table_ = engine::GameObject::findObjectOfType<DominoTable>();
    ASSERT_NE(table_, nullptr);
  }
  // The engine goes while the fonts still exist, and the metrics let go of the fonts before the
  // fixture destroys them. Removing the seed keeps it from reaching later tests.
  void TearDown() override {
    engine_.reset();
    app::Settings::global().remove("seed");
    ui::FontMetrics::setCurrent(nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step(1.0 / 60.0);
  }
  // A tap as a person makes it: press on one frame, release on the next.
  void tap(core::Vector2 referencePx) {
    input::Input::instance().pressReference(referencePx);
    frames(1);
    input::Input::instance().releaseReference(referencePx);
    // Frames follow the release because the tests read the match and its drawn objects as soon as
    // this returns.
    frames(2);
  }
  void tapText(std::string_view text) {
    const auto target = ui::findTapTarget(text);
    // A fatal assertion leaves only the function it is in: it skips the tap, but the calling test
    // goes on.
    ASSERT_TRUE(target.has_value()) << text;
    tap(target->referenceCentre);
  }
  // Goes from world to screen to reference pixels, the unit that tap takes. It uses where the
  // piece is now, so a result is out of date once the piece moves.
  core::Vector2 referenceOf(const DominoController& piece) const {
    render::Camera* camera = render::Camera::main();
    const core::Vector3 s = camera->worldToScreenPoint(piece.position);
    return input::Input::instance().screenToReference({s.x, s.y});
  }

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  // Not owned: the table belongs to the scene and goes with the engine, so each opening looks it
  // up again.
  DominoTable* table_ = nullptr;
};

TEST_F(TableScene, EveryPieceOfTheTableIsOnScreenAtItsSizeWithItsPictureForEitherWindowShape) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    open(w, h);
    EXPECT_TRUE(ui::isTextShown("Player vs Greedy"));
    tapText("Greedy vs Win-ratio");
    // Forty frames are two thirds of a second of game time, enough here for a computer to make its
    // first play.
    frames(40);
    GameController& game = table_->game();
    ASSERT_FALSE(game.history.empty()) << "the computers have played, " << w << " x " << h;
    const core::Rect view = render::Camera::main()->orthographicView();
    const auto pieces = game.PiecesOnTable();
    // Equal counts, with each piece found by its serial below, leave no room for an object whose
    // piece has gone.
    ASSERT_EQ(table_->pieceObjects().size(), pieces.size());
    for (const DominoRef& piece : pieces) {
      engine::GameObject* object = table_->pieceObjects().at(piece->serial());
      auto* renderer = object->getComponent<render::SpriteRenderer>();
      ASSERT_TRUE(renderer->isActiveAndEnabled());
      const core::Rect r = renderer->worldBounds();
      EXPECT_GE(r.xMin(), view.xMin());
      EXPECT_LE(r.xMax(), view.xMax());
      EXPECT_GE(r.yMin(), view.yMin());
      EXPECT_LE(r.yMax(), view.yMax());
      // 90 and 270 degrees are one and three quarter turns, and an odd number means the piece
      // lies, which swaps its width and height. Rounding absorbs small float errors in the angle.
      const bool lying = static_cast<int>(std::lround(piece->angle / 90.0f)) % 2 != 0;
      const float along = piece->scale * Constants::dominoHeight,
                  across = piece->scale * Constants::dominoWidth;
      EXPECT_NEAR(r.width, lying ? along : across, 1e-3f);
      EXPECT_NEAR(r.height, lying ? across : along, 1e-3f);
      const auto picture = renderer->spriteData();
      ASSERT_TRUE(picture);
      EXPECT_FALSE(picture->placeholder) << renderer->sprite();
      const bool onBoard = game.history.contains(piece.get());
      // Both hands belong to computers here, so the name of the back must appear exactly when the
      // piece is not on the board.
      EXPECT_EQ(renderer->sprite().find("back") == std::string::npos, onBoard)
          << "computer hands face down, the board face up";
    }
    EXPECT_TRUE(ui::isTextShown(game.texts.turnText));
  }
}

TEST_F(TableScene, AClickOnAHandPieceRaisesItAndAClickOnAMatchingEndPlaysIt) {
  open(1080, 1920);
  tapText("Player vs Greedy");
  GameController& game = table_->game();
  PlayerController& human = *game.humanPlayer1;
  ASSERT_EQ(human.dominoControllers.size(), 7u);
  // On the empty board a single click plays: the human leads.
  const DominoRef opening = human.dominoControllers[2];
  tap(referenceOf(*opening));
  // These frames give the other seat time to answer; the turn text naming Player1 again shows that
  // it did.
  frames(10);
  ASSERT_TRUE(game.history.contains(opening.get()));
  ASSERT_EQ(game.texts.turnText, "Player1's turn") << "the greedy player answered";
  DominoRef piece, end;
  // Takes the first hand piece that has an end to go to. The fixed seed makes this the same piece
  // in each run; with another seed the hand might hold none, and the assertion after the loop
  // would stop the test.
  for (const DominoRef& d : human.dominoControllers) {
    const auto places = human.ListOfValidPlaces(*d);
    if (!places.empty()) {
      piece = d;
      end = places.front();
      break;
    }
  }
  ASSERT_TRUE(piece);
  const float restingY = piece->position.y;
  tap(referenceOf(*piece));
  EXPECT_FLOAT_EQ(piece->position.y, restingY + 0.5f);
  // The margin of 0.1 below the full step of 0.5 lets the drawn height differ slightly from the
  // piece's own.
  EXPECT_GT(table_->pieceObjects().at(piece->serial())->transform()->position().y, restingY + 0.4f)
      << "the raised piece is drawn raised";
  tap(referenceOf(*end));
  EXPECT_TRUE(game.history.contains(piece.get()));
  EXPECT_FALSE(human.holds(piece.get()));
}

TEST(DominoPicturesTest, EveryFaceAndTheBackArePaintedAndIndex28NamesNoPicture) {
  DominoPictures::Register();
  auto& library = render::SpriteLibrary::instance();
  for (int i = 0; i < DominoController::kPictureCount; ++i) {
    if (i == 28) {
      EXPECT_TRUE(DominoPictures::NameOf(i).empty());
      continue;
    }
    const auto upright = library.get(DominoPictures::NameOf(i));
    const auto quarter = library.get(DominoPictures::QuarterNameOf(i));
    EXPECT_FALSE(upright->placeholder) << i;
    // An upright picture is twice as high as it is wide, and the quarter picture is as wide as the
    // upright one is high.
    EXPECT_EQ(upright->bitmap->width * 2, upright->bitmap->height);
    EXPECT_EQ(quarter->bitmap->width, upright->bitmap->height);
  }
  // The larger number is painted in the upper half: (0,6) has pips above its middle only.
  const auto zeroSix = library.get(DominoPictures::NameOf(DominoController::PictureIndex({0, 6})));
  const render::Bitmap& b = *zeroSix->bitmap;
  // Counts pixels whose three channels add up to less than 1.2 out of 3. Row 0 is the top. The
  // calls leave out 12 rows at the top and bottom and 6 on each side of the middle, so lines drawn
  // there are not taken for pips.
  auto darkPixels = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 12; x < b.width - 12; ++x) {
        const core::Color c = render::unpackColor(b.at(x, y));
        if (c.r + c.g + c.b < 1.2f) ++n;
      }
    return n;
  };
  EXPECT_GT(darkPixels(12, b.height / 2 - 6), 100);
  // The half for the zero must have no dark pixel at all; a picture painted upside down would fail
  // both checks.
  EXPECT_EQ(darkPixels(b.height / 2 + 6, b.height - 12), 0);
}

}  // namespace
}  // namespace tessalo::domino
