// Several cameras, each drawing into its viewport: a main view with a top-down minimap in a corner.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/world3d_pass.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"

namespace tessalo::render {
namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;

constexpr int kW = 320, kH = 180;
const Color kMainSky(0.1f, 0.1f, 0.3f, 1);
const Color kMapGround(0.3f, 0.3f, 0.3f, 1);

// A red block under a blue roof that faces only up: the main view, level with the block, sees the
// roof's back and so nothing of it; the minimap, from above, sees the blue.
class ViewportsTest : public ::testing::Test {
 protected:
  ViewportsTest() {
    engine::Screen::setSize(kW, kH);
    GameObject* m = GameObject::create("Main Camera");
    m->setTag("MainCamera");
    m->transform()->setPosition({0, 0, -10});
    mainCam = m->addComponent<Camera>();
    mainCam->orthographic = false;
    mainCam->fieldOfView = 30.0f;
    mainCam->backgroundColor = kMainSky;

    GameObject* n = GameObject::create("Minimap Camera");
    n->transform()->setPosition({0, 20, 0});
    n->transform()->setEulerAngles({90, 0, 0});
    minimap = n->addComponent<Camera>();
    minimap->orthographic = true;
    minimap->orthographicSize = 2.0f;
    minimap->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    minimap->depth = 1.0f;
    minimap->backgroundColor = kMapGround;

    GameObject* block = GameObject::create("Block");
    block->transform()->setLocalScale({2, 2, 2});
    auto* r = block->addComponent<MeshRenderer>();
    r->mesh = Mesh::box();
    r->material->color = Color(1, 0, 0, 1);
    r->material->shading = Shading::Unlit;

    GameObject* roof = GameObject::create("Roof");
    roof->transform()->setPosition({0, 1.01f, 0});
    roof->transform()->setLocalScale({0.2f, 1, 0.2f});  // 2 x 2 of the 10 x 10 plane
    auto* q = roof->addComponent<MeshRenderer>();
    q->mesh = Mesh::plane();
    q->material->color = Color(0, 0, 1, 1);
    q->material->shading = Shading::Unlit;
  }

  // What the frame shows, through the window's own drawing of the frame.
  Bitmap frame() {
    const DrawList list = buildFrame();
    sdl::OffscreenTarget target(kW, kH, nullptr);
    EXPECT_TRUE(target.ok());
    target.draw(list);
    Bitmap b = target.pixels();
    if (const char* dir = std::getenv("TESSALO_TEST_PICTURES")) {
      sdl::savePng(b, std::string(dir) + "/" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    return b;
  }
  // A pixel by screen point (lower-left origin).
  static Color at(const Bitmap& b, float x, float y) {
    return unpackColor(b.at(static_cast<int>(x), kH - 1 - static_cast<int>(y)));
  }
  static bool is(Color c, Color want) {
    return std::abs(c.r - want.r) < 0.02f && std::abs(c.g - want.g) < 0.02f && std::abs(c.b - want.b) < 0.02f;
  }
  // Pixels of a colour inside a screen rectangle (lower-left origin), and outside it.
  static std::pair<int, int> count(const Bitmap& b, Color want, core::Rect inside) {
    int in = 0, out = 0;
    for (int row = 0; row < kH; ++row) {
      for (int x = 0; x < kW; ++x) {
        if (!is(unpackColor(b.at(x, row)), want)) continue;
        const float y = static_cast<float>(kH - 1 - row);
        (inside.contains({static_cast<float>(x) + 0.5f, y + 0.5f}) ? in : out) += 1;
      }
    }
    return {in, out};
  }

  engine::Engine engine;
  Camera* mainCam = nullptr;
  Camera* minimap = nullptr;
};

TEST_F(ViewportsTest, TheCornerShowsTheViewFromAboveAndTheRestTheMainView) {
  const core::Rect corner = minimap->pixelRect();
  EXPECT_FLOAT_EQ(corner.x, 240.0f);
  EXPECT_FLOAT_EQ(corner.y, 135.0f);
  EXPECT_FLOAT_EQ(corner.width, 80.0f);
  EXPECT_FLOAT_EQ(corner.height, 45.0f);
  EXPECT_FLOAT_EQ(minimap->viewportAspect(), 80.0f / 45.0f);

  const Bitmap b = frame();
  const auto [blueIn, blueOut] = count(b, Color(0, 0, 1, 1), corner);
  EXPECT_EQ(blueOut, 0) << "the main view sees the roof edge-on from below: none of it";
  // The roof, 2 x 2 units in a view 4 units high of 45 pixels: about 22 x 22 pixels, square.
  EXPECT_NEAR(blueIn, 22 * 22, 60);
  EXPECT_TRUE(is(at(b, corner.center().x, corner.center().y), Color(0, 0, 1, 1)));
  EXPECT_TRUE(is(at(b, corner.x + 1, corner.y + 1), kMapGround)) << "the minimap fills its own background";
  EXPECT_TRUE(is(at(b, corner.x - 2, corner.y + 1), kMainSky)) << "just left of it: the main view";
  EXPECT_TRUE(is(at(b, kW / 2.0f, kH / 2.0f), Color(1, 0, 0, 1))) << "the block, in the main view";
  const auto [redIn, redOut] = count(b, Color(1, 0, 0, 1), corner);
  EXPECT_EQ(redIn, 0) << "the roof covers the block from above, and the main view stays out of the corner";
  EXPECT_GT(redOut, 1000);

  // Conversions go through the minimap's viewport: the world origin is at the corner's centre, and
  // the ray through it runs straight down onto the origin.
  const Vector3 s = minimap->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 280.0f, 0.01f);
  EXPECT_NEAR(s.y, 157.5f, 0.01f);
  const core::Ray ray = minimap->screenPointToRay({280.0f + 11.25f, 157.5f, 0});
  EXPECT_NEAR(ray.direction.y, -1.0f, 1e-4f);
  EXPECT_NEAR(ray.origin.x, 1.0f, 1e-3f) << "a quarter of the view's height (4 units) to the right";
  EXPECT_NEAR(minimap->screenToWorldPoint({280.0f, 157.5f, 20.0f}).y, 0.0f, 1e-3f);
  const Vector3 vp = minimap->worldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
  EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
}

TEST_F(ViewportsTest, ADisabledCameraDrawsNothingAndTheMainViewIsAsAlone) {
  minimap->setEnabled(false);
  const Bitmap without = frame();
  EXPECT_EQ(count(without, Color(0, 0, 1, 1), {0, 0, kW, kH}).first, 0);
  EXPECT_EQ(count(without, kMapGround, {0, 0, kW, kH}).first, 0);
  Rasterizer alone;
  rasterizeWorld(*mainCam, alone);
  EXPECT_EQ(without.pixels, alone.picture().pixels);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{mainCam});
  EXPECT_EQ(Camera::main(), mainCam);

  minimap->setEnabled(true);
  minimap->gameObject()->setActive(false);
  EXPECT_EQ(frame().pixels, without.pixels) << "nor does one on an inactive object";
}

TEST_F(ViewportsTest, DepthOrdersTheCamerasAndDepthOnlyKeepsTheColourBeneath) {
  // Under the full-screen main view, the minimap is painted over.
  minimap->depth = -1.0f;
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{minimap, mainCam}));
  EXPECT_EQ(count(frame(), Color(0, 0, 1, 1), {0, 0, kW, kH}).first, 0);
  // Equal depths go in creation order, whatever the order of enabling.
  minimap->depth = 0.0f;
  mainCam->setEnabled(false);
  mainCam->setEnabled(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{mainCam, minimap}));
  EXPECT_EQ(Camera::main(), mainCam) << "the tagged camera stays the main one";

  // Above it again, clearing only depth: the main view's sky shows round the roof in the corner.
  minimap->depth = 1.0f;
  minimap->clearFlags = ClearFlags::DepthOnly;
  const Bitmap b = frame();
  const core::Rect corner = minimap->pixelRect();
  EXPECT_TRUE(is(at(b, corner.x + 1, corner.y + 1), kMainSky));
  EXPECT_TRUE(is(at(b, corner.center().x, corner.center().y), Color(0, 0, 1, 1)));
  EXPECT_EQ(count(b, kMapGround, {0, 0, kW, kH}).first, 0);
}

TEST_F(ViewportsTest, ACameraWorksOnlyItsViewportsPixels) {
  // A floor filling the minimap's whole view.
  GameObject* floor = GameObject::create("Floor");
  floor->transform()->setPosition({0, -2, 0});
  floor->transform()->setLocalScale({5, 1, 5});
  auto* r = floor->addComponent<MeshRenderer>();
  r->mesh = Mesh::plane();
  mainCam->setEnabled(false);
  Rasterizer raster;
  rasterizeWorld(*minimap, raster);
  const long long cornerPixels = 80 * 45;
  EXPECT_GT(raster.pixelsDrawn(), cornerPixels - 1);
  EXPECT_LE(raster.pixelsDrawn(), cornerPixels * 3) << "floor, block top and roof: each within the corner";

  // A viewport wholly off the screen draws nothing and costs nothing.
  minimap->rect = {1.5f, 0.0f, 0.5f, 0.5f};
  EXPECT_FLOAT_EQ(minimap->pixelRect().width, 0.0f);
  rasterizeWorld(*minimap, raster);
  EXPECT_EQ(raster.pixelsDrawn(), 0);
}

}  // namespace
}  // namespace tessalo::render
