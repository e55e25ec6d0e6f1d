// The faces that take the level's interface colour: each is found in the built scene, each is tinted
// at level start, and the booster row is drawn in the level's colour with readable icons on every row.
#include "shell/scenes/tinted_backgrounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/render/bitmap.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/colors/level_colors.hpp"
#include "shell/main/control_main.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell::scenes {
namespace {

using core::Color;

double linear(float channel) {
  const double c = channel;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Color a, Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A rectangle of the drawn screen in bitmap pixels (origin top left).
struct PixelBox final {
  int x0, y0, x1, y1;
};

PixelBox boxOf(engine::GameObject* object, int screenHeight) {
  const auto corners = ui::RectTransform::of(object)->worldCorners();
  const ui::Canvas* canvas = object->getComponentInParent<ui::Canvas>();
  const core::Vector2 low = canvas->worldToScreen(corners[0]);
  const core::Vector2 high = canvas->worldToScreen(corners[2]);
  return {static_cast<int>(low.x), screenHeight - static_cast<int>(high.y), static_cast<int>(high.x),
          screenHeight - static_cast<int>(low.y)};
}

Color average(const render::Bitmap& picture, int x0, int y0, int x1, int y1) {
  Color sum(0, 0, 0, 0);
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Color c = render::unpackColor(picture.at(x, y));
      sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 0);
      ++n;
    }
  }
  return Color(sum.r / n, sum.g / n, sum.b / n, 1.0f);
}

Color brightest(const render::Bitmap& picture, const PixelBox& box) {
  Color best(0, 0, 0, 1);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const Color c = render::unpackColor(picture.at(x, y));
      if (luminance(c) > luminance(best)) best = c;
    }
  }
  return best;
}

class TintedBackgroundsTest : public ::testing::Test {
 protected:
  void TearDown() override { ControlMain::test_bg = -1; }

  shell::testing::DialogWorld world;
};

TEST_F(TintedBackgroundsTest, EveryNameTheControllerTintsIsAFaceOfTheBuiltScene) {
  world.start();
  std::set<std::string_view> keys;
  std::set<engine::GameObject*> faces;
  for (const TintedBackground& entry : tintedBackgrounds()) {
    SCOPED_TRACE(std::string(entry.key));
    keys.insert(entry.key);
    engine::GameObject* face = findTintedBackground(entry);
    ASSERT_NE(face, nullptr) << entry.canvas << " holds no " << entry.object;
    faces.insert(face);
    const ui::Image* image = face->getComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), kTintedFaceSprite);
  }
  EXPECT_EQ(keys.size(), 14u);
  EXPECT_EQ(faces.size(), 14u) << "two names lead to one face";
  const auto& tinted = puzzle::ControlGame::Instance->tintedBackgrounds;
  ASSERT_EQ(tinted.size(), 14u);
  for (const auto& face : tinted) EXPECT_TRUE(faces.count(face.get()) == 1) << face->name();
}

// The face sprite is white where the tint lands, so the colour seen is the level colour itself.
TEST_F(TintedBackgroundsTest, TheTintedFaceSpriteIsNeutral) {
  const auto sprite = render::SpriteLibrary::instance().get(std::string(kTintedFaceSprite));
  ASSERT_TRUE(sprite && sprite->bitmap);
  const render::Bitmap& b = *sprite->bitmap;
  const Color middle = render::unpackColor(b.at(b.width / 2, b.height / 2));
  EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 0.9f);
  EXPECT_LT(std::max({middle.r, middle.g, middle.b}) - std::min({middle.r, middle.g, middle.b}), 0.03f);
}

// On background 1 (red, with the deep blue interface colour of row 1) a level start tints every face;
// the yellow star and orange hint faces once multiplied that blue to near black.
TEST_F(TintedBackgroundsTest, LevelStartTintsEveryFaceWithTheLevelColour) {
  ControlMain::test_bg = 1;
  world.startInPlay();
  const Color blue = LevelColors::uiColorByLevel(0, 1);
  ASSERT_EQ(ControlMain::uiColorByLevel(), blue);
  for (const TintedBackground& entry : tintedBackgrounds()) {
    engine::GameObject* face = findTintedBackground(entry);
    ASSERT_NE(face, nullptr) << entry.key;
    const Color c = face->getComponent<ui::Image>()->color();
    // A face that fades (the gift's collect button) keeps its own alpha.
    EXPECT_EQ(Color(c.r, c.g, c.b, 1.0f), blue) << entry.key;
  }
}

// Every colour row: the booster row is drawn in the row's interface colour, never darker than it,
// and its white icons stand out from their faces.
TEST_F(TintedBackgroundsTest, BoosterRowIsDrawnInEachRowsColourWithReadableIcons) {
  world.startInPlay();
  const char* boosters[] = {"ButtonBonusWord", "ButtonReset", "ButtonHint", "ButtonMagnifier"};
  for (int row = 0; row < LevelColors::MAX_COLOR; ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    const Color tint = LevelColors::uiColorByLevel(0, row);
    // What the controller does at the start of a level of this row.
    for (const auto& face : puzzle::ControlGame::Instance->tintedBackgrounds) {
      if (face) face->getComponent<ui::Image>()->setColor(tint);
    }
    const render::Bitmap picture = world.picture(row == 1 ? "boosters_row1.png" : "boosters.png");
    for (const char* name : boosters) {
      SCOPED_TRACE(name);
      engine::GameObject* button = findTintedBackground({name, "CanvasGame", name});
      ASSERT_NE(button, nullptr);
      const PixelBox box = boxOf(button, picture.height);
      const int midY = (box.y0 + box.y1) / 2;
      // Beside the icon, at the height of its middle.
      const Color face = average(picture, box.x0 + 14, midY - 6, box.x0 + 24, midY + 6);
      EXPECT_NEAR(face.r, tint.r, 0.08f);
      EXPECT_NEAR(face.g, tint.g, 0.08f);
      EXPECT_NEAR(face.b, tint.b, 0.08f);
      EXPECT_GE(luminance(face), luminance(tint) * 0.85) << "darker than the level colour";
      const PixelBox icon{box.x0 + 40, box.y0 + 40, box.x1 - 40, box.y1 - 40};
      EXPECT_GE(contrast(brightest(picture, icon), face), 1.8);
    }
  }
}

}  // namespace
}  // namespace tessalo::shell::scenes
