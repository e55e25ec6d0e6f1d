// Image geometry: how much of the rectangle a fill covers and on which side, nine-slice borders.
#include "platform/ui/image.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using Method = Image::FillMethod;

float area(const std::vector<Image::MeshVertex>& m) {
  float a = 0.0f;
  for (std::size_t i = 0; i + 2 < m.size(); i += 3) {
    const Vector2 p = m[i].position, q = m[i + 1].position, r = m[i + 2].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

class ImageTest : public ::testing::Test {
 protected:
  Image* image(Vector2 size) {
    engine::GameObject* o = testing::UiScene::rect("Image", canvas->gameObject(), size, {0, 0});
    Image* img = o->addComponent<Image>();
    img->setSprite("white");
    return img;
  }
  testing::UiScene scene;
  Canvas* canvas = scene.canvas("Canvas", 0);
};

TEST_F(ImageTest, FillsCoverTheirShareOnTheirOriginsSide) {
  // The rectangle spans -100..100 by -50..50 (a square for the two radial cases that need one).
  const struct {
    Method method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 size;
    float share;                    // of the rectangle's area
    core::Rect within;              // every vertex lies in here
  } cases[] = {
      {Method::Horizontal, 0, true, 0.3f, {200, 100}, 0.3f, {-100, -50, 60, 100}},
      {Method::Horizontal, 1, true, 0.3f, {200, 100}, 0.3f, {40, -50, 60, 100}},
      {Method::Vertical, 1, true, 0.25f, {200, 100}, 0.25f, {-100, 25, 200, 25}},
      {Method::Radial360, 2, true, 0.25f, {200, 100}, 0.25f, {0, 0, 100, 50}},    // top, then right
      {Method::Radial360, 2, false, 0.25f, {200, 100}, 0.25f, {-100, 0, 100, 50}},  // top, then left
      {Method::Radial360, 0, true, 0.75f, {200, 100}, 0.75f, {-100, -50, 200, 100}},
      {Method::Radial90, 0, true, 0.5f, {100, 100}, 0.5f, {-50, -50, 100, 100}},
      {Method::Radial180, 0, true, 0.5f, {100, 100}, 0.5f, {-50, -50, 50, 100}},     // bottom, over the left
      {Method::Radial360, 1, true, 0.0f, {200, 100}, 0.0f, {-100, -50, 200, 100}},
  };
  for (const auto& c : cases) {
    Image* img = image(c.size);
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->setFillAmount(c.amount);
    const auto mesh = img->mesh();
    EXPECT_NEAR(area(mesh), c.share * c.size.x * c.size.y, 0.5f) << static_cast<int>(c.method) << " " << c.origin;
    const core::Rect loose{c.within.x - 0.01f, c.within.y - 0.01f, c.within.width + 0.02f, c.within.height + 0.02f};
    for (const auto& v : mesh) {
      EXPECT_TRUE(loose.contains(v.position)) << static_cast<int>(c.method) << " " << c.origin << " at "
                                                 << v.position.x << "," << v.position.y;
    }
  }
  Image* img = image({200, 100});
  img->setFillAmount(1.7f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(ImageTest, SlicedImagesKeepTheirCornersAndSetNativeSizeTakesThePictureSize) {
  Image* img = image({400, 300});
  img->setSprite("panel_white");  // 128 x 128 with 48-pixel borders
  img->type = Image::Type::Sliced;
  const auto mesh = img->mesh();
  EXPECT_EQ(mesh.size(), 9u * 6u);
  EXPECT_NEAR(area(mesh), 400.0f * 300.0f, 0.5f);
  // The lower-left piece is exactly the border, whatever the rectangle's size.
  EXPECT_NEAR(mesh[2].position.x - mesh[0].position.x, 48, 1e-3f);
  EXPECT_NEAR(mesh[2].position.y - mesh[0].position.y, 48, 1e-3f);
  // Smaller than its borders, the corners shrink alike and still fill the rectangle.
  RectTransform::of(img)->setSizeDelta({60, 40});
  EXPECT_NEAR(area(img->mesh()), 60.0f * 40.0f, 0.5f);

  img->setNativeSize();
  EXPECT_EQ(RectTransform::of(img)->sizeDelta(), (Vector2{128, 128}));
  img->setSprite("coin");
  img->preserveAspect = true;
  img->type = Image::Type::Simple;
  RectTransform::of(img)->setSizeDelta({300, 100});
  EXPECT_NEAR(area(img->mesh()), 100.0f * 100.0f, 0.5f) << "a square picture stays square";
}

// A sliced bar that fills keeps its ends: the picture is laid out whole over the filled part, its
// borders unstretched, on the side the fill starts from.
TEST_F(ImageTest, AFilledSlicedImageKeepsItsBordersOverTheFilledPart) {
  Image* img = image({760, 128});
  img->setSprite("panel_white");  // 48-pixel borders
  img->type = Image::Type::Sliced;
  img->fillMethod = Method::Horizontal;
  struct Case {
    float amount;
    int origin;
    float left, right;  // the mesh's extent, the rectangle running from -380 to 380
  };
  const Case cases[] = {{0.5f, 0, -380.0f, 0.0f}, {0.25f, 1, 190.0f, 380.0f}, {1.0f, 0, -380.0f, 380.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    img->fillOrigin = c.origin;
    img->setFillAmount(c.amount);
    const auto mesh = img->mesh();
    ASSERT_EQ(mesh.size(), 9u * 6u);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : mesh) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    EXPECT_NEAR(lo, c.left, 1e-3f);
    EXPECT_NEAR(hi, c.right, 1e-3f);
    EXPECT_NEAR(mesh[2].position.x - mesh[0].position.x, 48, 1e-3f) << "the left border keeps its width";
    EXPECT_NEAR(area(mesh), (c.right - c.left) * 128.0f, 0.5f);
  }
  img->setFillAmount(0.0f);
  EXPECT_TRUE(img->mesh().empty());
}

}  // namespace
}  // namespace tessalo::ui
