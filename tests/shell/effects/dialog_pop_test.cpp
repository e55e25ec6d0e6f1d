// A dialog's pop-in and shrink as the real scene "Game" draws them: the dialog root is a canvas of
// its own, and the size on screen follows the scale its UIScale eases.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_frame.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell {
namespace {

using testing::DialogWorld;
using testing::kFrame;

// Screen pixels across the dialog's card as it is drawn now.
float drawnWidth(engine::GameObject* root) {
  engine::Transform* card = root->transform()->find("Card");
  auto* graphic = card ? card->gameObject()->getComponent<ui::Graphic>() : nullptr;
  if (!graphic) return -1.0f;
  ui::collectLayers();
  const ui::ScreenMapping map = ui::screenMappingOf(*graphic, *root->getComponent<ui::Canvas>());
  return map.axisX.length() * graphic->rectTransform()->rect().width;
}

TEST(DialogPop, TheSettingsDialogGrowsOnScreenWhenItOpensAndShrinksWhenItCloses) {
  DialogWorld world;
  ControlMain* main = world.startInPlay();
  ASSERT_NE(main, nullptr);
  engine::GameObject* root = main->canvasSettings.get();
  ASSERT_NE(root, nullptr);
  const float rest = ui::RectTransform::of(root->transform()->find("Card")->gameObject())->rect().width;
  // On a 1080-pixel-wide screen a canvas unit is a pixel: the card at rest is its own width.
  EXPECT_LT(drawnWidth(root), 0.05f * rest) << "a dialog never opened has shrunk to nothing";

  main->ShowCanvasSettings();
  std::vector<float> widths;
  for (int i = 0; i < 12; ++i) {
    world.run(kFrame);
    widths.push_back(drawnWidth(root));
  }
  EXPECT_LT(widths.front(), 0.9f * rest) << "the first frame shows it part-grown";
  for (std::size_t i = 1; i < widths.size(); ++i)
    EXPECT_GE(widths[i], widths[i - 1] - 0.01f) << "frame " << i;
  EXPECT_NEAR(widths.back(), rest, 0.01f * rest) << "settled at full size";

  main->CanvasBack();
  world.run(3 * kFrame);
  const float closing = drawnWidth(root);
  EXPECT_LT(closing, 0.95f * rest) << "closing shrinks it";
  world.run(1.0);
  EXPECT_LT(drawnWidth(root), 0.05f * rest);
  EXPECT_LT(drawnWidth(root), closing);
}

}  // namespace
}  // namespace tessalo::shell
