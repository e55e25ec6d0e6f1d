// Line renderers in the frame's world pass: their strip in the draw list, their place in the 2D order,
// and the pixels they leave on a picture.
#include "platform/render/line_renderer.hpp"

#include <gtest/gtest.h>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/renderer.hpp"

namespace tessalo::render {
namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;

// 540 x 960 pixels showing 10 world units of height: 96 pixels a unit, the origin at (270, 480).
class LineRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::setSize(540, 960);
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = Color(0, 0, 0, 1);
  }
  void TearDown() override { setSortingLayers({}); }

  LineRenderer* line(Vector3 from, Vector3 to, float width, Color color) {
    auto* l = GameObject::create("Line")->addComponent<LineRenderer>();
    l->setPositions({from, to});
    l->setWidth(width);
    l->setColor(color);
    return l;
  }

  engine::Engine engine;
  Camera* camera = nullptr;
};

TEST_F(LineRendererTest, AStripOfTheGivenWidthJoinsThePointsInWorldOrOwnSpace) {
  LineRenderer* l = line({-1, 0, 0}, {2, 0, 0}, 0.5f, Color(1, 0, 0, 1));
  DrawList list = buildFrame();
  ASSERT_EQ(list.items.size(), 1u);
  const auto& v = list.items[0].vertices;
  ASSERT_EQ(v.size(), 6u);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Vertex& p : v) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    EXPECT_EQ(p.color, Color(1, 0, 0, 1));
  }
  EXPECT_NEAR(x0, 270 - 96, 0.01f);
  EXPECT_NEAR(x1, 270 + 192, 0.01f);
  EXPECT_NEAR(y1 - y0, 0.5f * 96, 0.01f);  // half a unit wide
  EXPECT_NEAR((y0 + y1) / 2, 480, 0.01f);

  // In the object's own space the points move with it.
  l->useWorldSpace = false;
  l->transform()->setPosition({0, 1, 0});
  list = buildFrame();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_NEAR(list.items[0].vertices[0].position.y, 480 - 96 + 24, 0.01f);  // one unit up, the strip's lower edge

  // Three points make two quads; the width and colour blend along the length.
  l->useWorldSpace = true;
  l->setPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  l->startWidth = 0.2f;
  l->endWidth = 0.6f;
  list = buildFrame();
  ASSERT_EQ(list.items[0].vertices.size(), 12u);
  const auto& w = list.items[0].vertices;
  EXPECT_NEAR(std::abs(w[0].position.y - w[1].position.y), 0.2f * 96, 0.01f);      // at the start
  EXPECT_NEAR(std::abs(w[8].position.x - w[11].position.x), 0.6f * 96, 0.01f);     // at the end
}

TEST_F(LineRendererTest, NothingIsDrawnForOnePointOrADisabledRenderer) {
  LineRenderer* l = line({0, 0, 0}, {1, 0, 0}, 0.1f, Color::white());
  l->setPositionCount(1);
  EXPECT_TRUE(buildFrame().items.empty());
  l->setPositionCount(2);
  EXPECT_EQ(l->position(1), Vector3(0, 0, 0));  // a new point starts at the origin
  l->setPosition(1, {1, 1, 0});
  EXPECT_EQ(buildFrame().items.size(), 1u);
  l->setEnabled(false);
  EXPECT_TRUE(buildFrame().items.empty());
  l->setEnabled(true);
  l->gameObject()->setActive(false);
  EXPECT_TRUE(buildFrame().items.empty());
}

TEST_F(LineRendererTest, LinesSortWithSpritesByNamedLayerThenOrder) {
  setSortingLayers({"Background", "Objects"});
  EXPECT_EQ(sortingLayerId("Default"), 0);
  EXPECT_EQ(sortingLayerId("Objects"), 2);
  EXPECT_EQ(sortingLayerId("Nowhere"), 0);
  setSortingLayers({"Far", "Default", "Near"});  // layers may stand behind the default one
  EXPECT_EQ(sortingLayerId("Far"), -1);
  EXPECT_EQ(sortingLayerId("Near"), 1);
  setSortingLayers({"Background", "Objects"});
  auto* back = GameObject::create("Back")->addComponent<SpriteRenderer>();
  back->setSprite("coin");
  back->sortingLayer = sortingLayerId("Background");
  back->sortingOrder = 50;
  auto* front = GameObject::create("Front")->addComponent<SpriteRenderer>();
  front->setSprite("coin");
  front->sortingLayer = sortingLayerId("Objects");
  front->sortingOrder = 20;
  LineRenderer* l = line({-2, 0, 0}, {2, 0, 0}, 0.2f, Color(0, 1, 0, 1));
  l->sortingLayer = sortingLayerId("Objects");
  l->sortingOrder = 10;
  engine.step(1.0 / 60.0);
  const DrawList list = buildFrame();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].sprite->name, "coin");  // the background layer, whatever its order
  EXPECT_EQ(list.items[1].sprite, nullptr);       // the line, order 10
  EXPECT_EQ(list.items[2].sprite->name, "coin");  // order 20 over it
}

TEST_F(LineRendererTest, TheLineShowsOnThePicture) {
  line({-2, -2, 0}, {2, 2, 0}, 0.3f, Color(1, 0.5f, 0, 1));
  sdl::OffscreenTarget target(540, 960, nullptr);
  ASSERT_TRUE(target.ok());
  target.draw(buildFrame());
  const Bitmap picture = target.pixels();
  auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y * picture.width + x)] & 0xFFFFFFu; };
  const std::uint32_t middle = at(270, 480);  // orange: full red, half green
  EXPECT_EQ(middle >> 16, 0xFFu) << std::hex << middle;
  EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xFF), 128, 2) << std::hex << middle;
  EXPECT_EQ(middle & 0xFF, 0u) << std::hex << middle;
  EXPECT_EQ(at(270 + 96, 480 - 96), at(270, 480));                                 // one unit up the line
  EXPECT_EQ(at(270 + 96, 480 + 96), 0u);                                           // off it: the background
  EXPECT_EQ(at(270 + 3 * 96, 480 - 3 * 96), 0u);                                   // past its end
}

}  // namespace
}  // namespace tessalo::render
