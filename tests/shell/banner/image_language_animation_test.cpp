// The older tile banner on a hand clock: tiles shown and played one a tenth of a second apart after
// a second, then faded and stopped together.
#include "shell/banner/image_language_animation.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/banner/image_animation.hpp"

namespace tessalo::shell {
namespace {

TEST(ImageLanguageAnimationTest, PlaysTileAfterTileThenStopsThemAll) {
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::create<ui::RectTransform>("Banner");
  auto* banner = root->addComponent<ImageLanguageAnimation>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* tile = engine::GameObject::create<ui::RectTransform>("Tile", root);
    ui::RectTransform::of(tile)->setAnchoredPosition({10.0f * static_cast<float>(i), 0.0f});
    // The test never assigns the group or imageAnimation members it reads later, so ImageAnimation
    // has to find these components itself; they are added before it.
    tile->addComponent<ui::Image>();
    tile->addComponent<ui::CanvasGroup>();
    // The clip loops, so it does not end by itself after 0.5 s and has to be stopped.
    tile->addComponent<ui::Animation>()->addClip("Jump8", 0.5f, ui::Animation::WrapMode::Loop);
    banner->imageAnimations.emplace_back(tile->addComponent<ImageAnimation>());
  }
  ImageAnimation* first = banner->imageAnimations[0].get();
  // Moves the tile away after its component exists; StartPlay must bring it back to its first
  // position, x = 0.
  ui::RectTransform::of(first)->setAnchoredPosition({99.0f, 99.0f});

  banner->StartPlay();
  EXPECT_EQ(ui::RectTransform::of(first)->anchoredPosition(), core::Vector2(0.0f, 0.0f));
  const auto playing = [banner] {
    int n = 0;
    for (const auto& tile : banner->imageAnimations) n += tile->imageAnimation->isPlaying("Jump8") ? 1 : 0;
    return n;
  };
  // The first tile starts at frame 60, the others at 66 and 72, so 12 frames later all three play.
  engine.runFrames(59);
  EXPECT_EQ(playing(), 0);
  engine.runFrames(1);
  EXPECT_EQ(playing(), 1);
  engine.runFrames(12);
  EXPECT_EQ(playing(), 3);
  EXPECT_NEAR(first->group->alpha, 1.0f, 1e-3f);
  engine.runFrames(12);
  // Once the last tile has started, the repeating call must have ended.
  EXPECT_FALSE(banner->isInvoking("PlayNow"));

  banner->StopPlay();
  engine.runFrames(30);
  // Halfway through, the tiles are nearly invisible but still playing; the clips stop only after
  // the fade, by frame 61.
  EXPECT_EQ(playing(), 3);
  EXPECT_LT(first->group->alpha, 0.1f);
  engine.runFrames(31);
  EXPECT_EQ(playing(), 0);
}

}  // namespace
}  // namespace tessalo::shell
