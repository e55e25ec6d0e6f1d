// The word banner on a hand clock: tiles per code point, their layout and scale, an empty word,
// a second word, the shift for the advertising banner and the jump timing.
#include "shell/banner/image_language_animation_new.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::shell {
namespace {

// Builds a fresh engine, canvas and banner for each test, 900 units wide. The static Instance is
// cleared at both ends, since it would otherwise point into an engine that no longer exists.
class BannerTest : public ::testing::Test {
 protected:
  BannerTest() {
    ImageLanguageAnimationNew::Instance = nullptr;
    tween::attach(engine);
    root = engine::GameObject::create<ui::RectTransform>("Canvas");
    banner = ImageLanguageAnimationNew::Build(root, 900.0f);
  }
  ~BannerTest() override { ImageLanguageAnimationNew::Instance = nullptr; }

  std::vector<std::string> letters() const {
    std::vector<std::string> out;
    for (const auto& block : banner->allBlocks)
      out.push_back(block->getComponentInChildren<ui::Text>(true)->text());
    return out;
  }
  // Counts the tiles hanging under the banner rather than those in allBlocks, so tiles of an
  // earlier word that were dropped from the list but not destroyed are noticed.
  int liveTiles() const {
    int n = 0;
    for (engine::GameObject* child : banner->gameObject()->children())
      n += child->name() == "Quad(Clone)" ? 1 : 0;
    return n;
  }

  engine::Engine engine;
  engine::GameObject* root = nullptr;
  ImageLanguageAnimationNew* banner = nullptr;
};

TEST_F(BannerTest, ACyrillicWordGivesOneCentredTilePerLetterSpanningTheWidth) {
  EXPECT_EQ(ImageLanguageAnimationNew::Instance, banner);
  const float w = banner->quadWidth;
  ASSERT_GT(w, 0.0f);
  // Five letters but ten bytes in UTF-8, so five tiles show that the word is split by code point.
  banner->SetWord("СЛОВО");
  EXPECT_EQ(letters(), (std::vector<std::string>{"С", "Л", "О", "В", "О"}));
  ASSERT_EQ(banner->animators.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(banner->allBlocks[static_cast<std::size_t>(i)]->transform()->localPosition().x,
                    static_cast<float>(i - 2) * w);
  // Five tiles of width w scaled by 900 / (5w) cover exactly the 900 units given to Build.
  EXPECT_FLOAT_EQ(banner->transform()->localScale().x, 900.0f / (5.0f * w));
  EXPECT_FLOAT_EQ(banner->transImageShadow->sizeDelta().x, 5.0f * w);
}

TEST_F(BannerTest, AnEmptyWordShowsNothingAndKeepsTheBannerAtItsSize) {
  banner->SetWord("LEVEL");
  banner->SetWord("");
  // Removed tiles are counted only after a frame, which lets their destruction take effect.
  engine.step(1.0 / 60.0);
  EXPECT_TRUE(banner->allBlocks.empty());
  EXPECT_TRUE(banner->animators.empty());
  EXPECT_EQ(liveTiles(), 0);
  // The width formula would divide by zero tiles here, so the scale has to return to one instead
  // of keeping the value set for "LEVEL".
  EXPECT_EQ(banner->transform()->localScale(), core::Vector3::one());
  EXPECT_FLOAT_EQ(banner->transImageShadow->sizeDelta().x, 0.0f);
}

TEST_F(BannerTest, ASecondWordReplacesTheFirstAndTheScaleIsTakenAgain) {
  banner->SetWord("TEXT ERROR");
  // The space gets a tile of its own: 4 + 1 + 5 = 10.
  EXPECT_EQ(banner->allBlocks.size(), 10u);
  banner->SetWord("GO");
  engine.step(1.0 / 60.0);
  EXPECT_EQ(liveTiles(), 2);
  EXPECT_EQ(letters(), (std::vector<std::string>{"G", "O"}));
  // Computed from the new word alone; a scale left over from ten tiles would be five times too
  // small.
  EXPECT_FLOAT_EQ(banner->transform()->localScale().x, 900.0f / (2.0f * banner->quadWidth));
}

TEST_F(BannerTest, ShiftsUpAndBackForTheAdvertisingBanner) {
  const core::Vector2 home = banner->rect->anchoredPosition();
  banner->MovePositionY(120.0f);
  EXPECT_FLOAT_EQ(banner->rect->anchoredPosition().y, home.y + 120.0f);
  // The shift is relative to the current position, so opposite amounts must cancel out.
  banner->MovePositionY(-120.0f);
  EXPECT_EQ(banner->rect->anchoredPosition(), home);
}

TEST_F(BannerTest, TilesJumpOneAfterAnotherAndStopTogether) {
  banner->SetWord("ABC");
  banner->Play();
  const auto jumping = [this] {
    int n = 0;
    for (const auto& animator : banner->animators) n += animator->getBool("Jump") ? 1 : 0;
    return n;
  };
  // At 1/60 s a frame the first tile jumps at frame 30 (0.5 s) and the next ones 6 frames (0.1 s)
  // apart, at 36 and 42. Frame 29 proves that nothing starts early.
  engine.runFrames(29);
  EXPECT_EQ(jumping(), 0);
  engine.runFrames(1);
  EXPECT_EQ(jumping(), 1);
  engine.runFrames(6);
  EXPECT_EQ(jumping(), 2);
  engine.runFrames(6);
  EXPECT_EQ(jumping(), 3);
  banner->Stop();
  EXPECT_EQ(jumping(), 0);
}

}  // namespace
}  // namespace tessalo::shell
