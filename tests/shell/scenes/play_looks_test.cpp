// What a player sees around play in the scene "Game", read from the drawn screen: the word banner on
// the level-complete panel, the top bar in each level's colour, and the second tutorial's clue
// lifted above its dim layer with the arrow pointing at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "puzzle/slots/image_complete.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/colors/level_colors.hpp"
#include "shell/main/control_main.hpp"
#include "tests/shell/scenes/screen_pixels.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell::scenes {
namespace {

using core::Color;
using namespace pixels;
using shell::testing::kFrame;

class PlayLooksTest : public ::testing::Test {
 protected:
  PlayLooksTest() {
    // Levels enough to reach the third colour row (levels 20 to 29).
    while (ControlMain::listStrings.size() < 24) {
      const std::string word = "W" + std::to_string(ControlMain::listStrings.size());
      ControlMain::listStrings.push_back({puzzle::WordData(word, 0, {word})}, "Filler");
    }
  }

  // A new run whose saved level (from 0) is `level`.
  ControlMain* playFrom(int level) {
    storage::PreferenceStore::current().setInt("level", level);
    EXPECT_TRUE(storage::PreferenceStore::current().flush());
    return world.startInPlay();
  }

  // Wins the level in play the way the in-game controller does and waits until the panel is up.
  void win() {
    puzzle::ControlGame::Instance->GameWin();
    world.run(5.0);
  }

  // Leaves the panel with its Next button and waits until the next level is in play.
  void next() {
    puzzle::CanvasGameText::Instance->PressButtonNext();
    world.run(0.5);
    const double begin = engine::Time::time();
    while (!(world.main->isCanvasGame && puzzle::ControlGame::Instance->isStart) &&
           engine::Time::time() - begin < 10.0) {
      world.run(kFrame);
    }
    world.run(2.0);
  }

  static engine::GameObject* below(engine::GameObject* root, const std::string& name) {
    for (engine::GameObject* child : root->children()) {
      if (child->name() == name) return child;
      if (engine::GameObject* found = below(child, name)) return found;
    }
    return nullptr;
  }

  shell::testing::DialogWorld world;
};

// The banner spells its word on the panel: every tile is drawn in the selection colour where the
// panel would otherwise show, so it is on screen, faded in and covered by nothing.
TEST_F(PlayLooksTest, TheWordBannerShowsOnTheLevelCompletePanel) {
  playFrom(0);
  win();
  ImageLanguageAnimationNew* banner = ImageLanguageAnimationNew::Instance;
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->allBlocks.size(), 7u) << "AWESOME";
  const render::Bitmap shown = world.picture("panel_banner.png");
  banner->gameObject()->setActive(false);
  const render::Bitmap without = world.picture("panel_banner_hidden.png");
  banner->gameObject()->setActive(true);

  for (std::size_t i = 0; i < banner->allBlocks.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "tile " << i);
    engine::GameObject* quad = banner->allBlocks[i]->findChild("ImageQuad");
    ASSERT_NE(quad, nullptr);
    const PixelBox box = boxOf(quad, shown.height);
    EXPECT_GE(box.height(), 40) << "drawn too small to read";
    EXPECT_GE(box.x0, 0);
    EXPECT_LE(box.x1, shown.width);
    EXPECT_GE(box.y0, 0);
    EXPECT_LE(box.y1, shown.height);
    EXPECT_GT(changedShare(shown, without, box.inset(0.1f)), 0.6) << "the tile is not what the player sees";
    // Beside the letter, the tile's face: the selection colour's orange.
    const Color face =
        average(shown, {box.x0 + box.width() / 10, box.midY() - 4, box.x0 + box.width() / 5, box.midY() + 4});
    EXPECT_GT(face.r, 0.6f);
    EXPECT_LT(face.g, face.r * 0.5f);
    EXPECT_LT(face.b, 0.2f);
  }
}

// The settings button and the coin bar are drawn in the level's interface colour on three levels
// of three colour rows, the second reached by playing into it.
TEST_F(PlayLooksTest, TheTopBarTakesEachLevelsColour) {
  auto expectBarIn = [&](int level, const char* picture) {
    SCOPED_TRACE(::testing::Message() << "level index " << level);
    const Color tint = LevelColors::uiColorByLevel(level, -1);
    const render::Bitmap shot = world.picture(picture);
    // Beside the settings icon, and between the coin count and the bar's right end.
    const PixelBox settings = boxOf(below(world.main->canvasButtonBack.get(), "ButtonBack"), shot.height);
    const PixelBox coins = boxOf(below(world.main->canvasButtonShop.get(), "ButtonShop"), shot.height);
    const struct {
      const char* name;
      PixelBox at;
    } faces[] = {
        {"settings button", {settings.x0 + 9, settings.midY() - 6, settings.x0 + 18, settings.midY() + 6}},
        {"coin bar", {coins.x1 - 34, coins.midY() - 6, coins.x1 - 24, coins.midY() + 6}}};
    for (const auto& face : faces) {
      const Color seen = average(shot, face.at);
      EXPECT_LT(channelDistance(seen, tint), 0.08f)
          << face.name << " drawn " << seen.r << " " << seen.g << " " << seen.b << ", level colour " << tint.r
          << " " << tint.g << " " << tint.b;
      EXPECT_GE(luminance(seen), luminance(tint) * 0.85) << face.name << " darker than the level colour";
    }
  };

  playFrom(9);
  expectBarIn(9, "top_bar_row0.png");
  win();
  next();
  ASSERT_EQ(ControlMain::Instance->level, 10);
  expectBarIn(10, "top_bar_row1.png");

  playFrom(20);
  expectBarIn(20, "top_bar_row2.png");
}

// The second tutorial (level 2) lifts the clue above its dim layer and points its arrow at it; the
// clue goes back to its place when the tutorial ends.
TEST_F(PlayLooksTest, TheSecondTutorialPointsAtTheLitClue) {
  ControlMain* main = playFrom(1);
  // The tutorial waits for the bubbles to rest, and where they fall from is random.
  const auto up = [&] { return main->imageGuide2 && main->imageGuide2->activeInHierarchy(); };
  for (double waited = 0; !up() && waited < 10.0; waited += 0.5) world.run(0.5);
  ASSERT_TRUE(up()) << "the second tutorial is not up";
  puzzle::CanvasGameText* text = puzzle::CanvasGameText::Instance;
  engine::GameObject* clue = text->textGameTipsText.get();
  const core::Vector3 clueAt = clue->transform()->position();
  const render::Bitmap shot = world.picture("second_tutorial.png");

  // The clue's white letters are drawn at full brightness, not through the dim layer.
  const PixelBox clueBox = boxOf(clue, shot.height);
  Color brightest(0, 0, 0, 1);
  for (int y = clueBox.y0; y < clueBox.y1; ++y) {
    for (int x = clueBox.x0; x < clueBox.x1; ++x) {
      const Color c = pixel(shot, x, y);
      if (luminance(c) > luminance(brightest)) brightest = c;
    }
  }
  EXPECT_GT(std::min({brightest.r, brightest.g, brightest.b}), 0.9f) << "the clue lies under the dim layer";

  // The arrow points up: its tip, the top of its box, lies on the clue and on no slot.
  engine::GameObject* arrow = main->imageGuide2->findChild("Arrow");
  ASSERT_NE(arrow, nullptr);
  const PixelBox arrowBox = boxOf(arrow, shot.height);
  const int tipX = arrowBox.midX(), tipY = arrowBox.y0;
  EXPECT_TRUE(tipX >= clueBox.x0 && tipX < clueBox.x1 && tipY >= clueBox.y0 && tipY < clueBox.y1)
      << "tip at " << tipX << ", " << tipY << "; clue from " << clueBox.y0 << " to " << clueBox.y1;
  for (const auto& word : text->images) {
    for (const puzzle::ImageComplete* slot : word) {
      const PixelBox s = boxOf(slot->gameObject(), shot.height);
      EXPECT_FALSE(tipX >= s.x0 && tipX < s.x1 && tipY >= s.y0 && tipY < s.y1)
          << "the arrow points at a slot";
    }
  }

  main->HideGuide2();
  world.run(0.5);
  EXPECT_EQ(clue->transform()->parent(), text->transform());
  EXPECT_NEAR(clue->transform()->position().y, clueAt.y, 1e-4f);
}

}  // namespace
}  // namespace tessalo::shell::scenes
