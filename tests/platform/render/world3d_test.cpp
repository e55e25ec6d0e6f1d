// The 3D pass: what a player sees of meshes through perspective and orthographic cameras.
#include "platform/render/world3d_pass.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/sdl/backend.hpp"
#include "platform/sdl/glyph_painter.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "tests/platform/render/font_folder.hpp"

namespace tessalo::render {
namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;

// An orthographicSize of 2 makes the view 4 units high, so these 180 rows give 45 pixels to a
// unit.
constexpr int kW = 320, kH = 180;

class World3DTest : public ::testing::Test {
 protected:
  World3DTest() { engine::Screen::setSize(kW, kH); }

  // Unrotated at z -10, it looks along +z, so faces at lower z are nearer. Both projections get
  // their size here, and ortho picks which one counts. Each call adds another camera, so a test
  // that loops clears the old one first.
  Camera* camera(bool ortho = false) {
    GameObject* o = GameObject::create("Camera");
    o->setTag("MainCamera");
    o->transform()->setPosition({0, 0, -10});
    auto* c = o->addComponent<Camera>();
    c->orthographic = ortho;
    c->orthographicSize = 2.0f;
    c->fieldOfView = 30.0f;
    c->backgroundColor = Color(0, 0, 0, 1);
    return c;
  }
  void light(Vector3 euler) {
    GameObject* o = GameObject::create("Sun");
    o->transform()->setEulerAngles(euler);
    auto* l = o->addComponent<DirectionalLight>();
    l->ambient = Color(0.2f, 0.2f, 0.2f, 1);
    l->intensity = 0.8f;
  }
  // The box mesh is one unit a side, so size serves as the scale: 2 at the origin puts faces at -1
  // and 1.
  GameObject* box(const char* name, Vector3 at, Vector3 size, Color color, Shading shading = Shading::Flat) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition(at);
    o->transform()->setLocalScale(size);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = Mesh::box();
    r->material->color = color;
    r->material->shading = shading;
    return o;
  }
  // The pixel where a world point lands, rows from the top.
  static std::pair<int, int> pixelOf(const Camera& c, Vector3 world) {
    // Screen y counts up from the bottom and rows count down from the top: y 90.5 is cut to 90 and
    // becomes row 179 - 90 = 89. Nothing is clamped, so the point must lie in the view.
    const Vector3 s = c.worldToScreenPoint(world);
    return {static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)};
  }
  Color at(const Bitmap& b, std::pair<int, int> p) { return unpackColor(b.at(p.first, p.second)); }
  Bitmap picture(const Camera& c) {
    // A new rasterizer for each picture keeps one scene's pixels and depths out of the next.
    Rasterizer r;
    rasterizeWorld(c, r);
    return r.takePicture();
  }

  engine::Engine engine;
};

bool reddish(Color c) { return c.r > 0.3f && c.g < 0.05f && c.b < 0.05f; }
bool greenish(Color c) { return c.g > 0.3f && c.r < 0.05f && c.b < 0.05f; }

// Both boxes share a centre, so sorting whole objects by distance could not settle them. The rod's
// end at z -3 lies before the cube's face at z -1, while at (0.7, 0.7) the rod, only 0.25 to each
// side, leaves the cube showing.
TEST_F(World3DTest, AnIntersectingBoxShowsWhereItIsNearerWhicheverIsDrawnFirst) {
  for (bool redFirst : {true, false}) {
    Camera* cam = camera();
    // The green rod pokes through the red cube towards the camera.
    if (redFirst) box("Red", {0, 0, 0}, {2, 2, 2}, Color(1, 0, 0, 1));
    box("Green", {0, 0, 0}, {0.5f, 0.5f, 6}, Color(0, 1, 0, 1));
    if (!redFirst) box("Red", {0, 0, 0}, {2, 2, 2}, Color(1, 0, 0, 1));
    const Bitmap b = picture(*cam);
    EXPECT_TRUE(greenish(at(b, pixelOf(*cam, {0, 0, -3})))) << redFirst;
    EXPECT_TRUE(reddish(at(b, pixelOf(*cam, {0.7f, 0.7f, -1})))) << redFirst;
    EXPECT_EQ(b.at(2, 2), packColor(Color(0, 0, 0, 1))) << "the background shows where nothing is";
    // The next round builds its own camera and boxes, so this round's must be gone; the step gives
    // the engine its turn to remove them without time passing.
    for (GameObject* o : GameObject::roots()) GameObject::destroy(o);
    engine.step(0.0);
  }
}

// Meshes wholly beyond a side of the view are skipped; these are not, though every corner of each lies
// outside the view: a wall wider than it, its corners beyond different sides, and a beam that runs from
// behind the eye into the view.
TEST_F(World3DTest, MeshesWhoseCornersAllLieOutsideTheViewStillShowWhereTheyCrossIt) {
  Camera* c = camera();
  // At its distance of 15 the view is about 8 units high and 14 wide, so corners 200 units out lie
  // far beyond it while the wall fills the picture right into its corners.
  GameObject* wall = box("Wall", {0, 0, 5}, {400, 400, 0.1f}, Color(1, 0, 0, 1), Shading::Unlit);
  Bitmap b = picture(*c);
  EXPECT_TRUE(reddish(at(b, {kW / 2, kH / 2})));
  EXPECT_TRUE(reddish(at(b, {2, 2})));
  wall->setActive(false);
  // Below the eye, from 20 behind it to 10 ahead.
  box("Beam", {0.0f, -1.2f, -5.0f}, {0.5f, 0.5f, 30.0f}, Color(0, 1, 0, 1), Shading::Unlit);
  box("Aside", {30, 0, 5}, {1, 1, 1}, Color(1, 0, 0, 1), Shading::Unlit);
  b = picture(*c);
  // The beam's top is at -1.2 + 0.25 = -0.95, and its z runs from -20 to 10 past the eye at -10,
  // so this point is on its top face, 15 units ahead.
  EXPECT_TRUE(greenish(at(b, pixelOf(*c, {0, -0.95f, 5}))));
}

TEST_F(World3DTest, AFaceTurnedToTheLightIsBrighterThanOneTurnedAway) {
  Camera* cam = camera();
  // From here the cube's top, front and +x faces are all in sight. The cube is white, so the red
  // channel of a sample reads as the amount of light.
  cam->transform()->setPosition({6, 6, -6});
  cam->transform()->lookAt({0, 0, 0});
  light({50, -30, 0});  // from above, front left
  box("Cube", {0, 0, 0}, {2, 2, 2}, Color(1, 1, 1, 1));
  const Bitmap b = picture(*cam);
  const Color top = at(b, pixelOf(*cam, {0, 1, 0}));
  const Color front = at(b, pixelOf(*cam, {0, 0, -1}));
  const Color side = at(b, pixelOf(*cam, {1, 0, 0}));
  EXPECT_GT(top.r, side.r + 0.1f);
  EXPECT_GT(front.r, side.r + 0.1f);
  EXPECT_GE(side.r, 0.19f) << "ambient still lights a face turned away";
}

TEST_F(World3DTest, PerspectiveMakesFarThingsSmallAndOrthographicDoesNot) {
  for (bool ortho : {false, true}) {
    Camera* cam = camera(ortho);
    box("Near", {-1.5f, 0, 0}, {1, 1, 1}, Color(1, 0, 0, 1), Shading::Unlit);
    box("Far", {1.5f, 0, 20}, {1, 1, 1}, Color(0, 1, 0, 1), Shading::Unlit);
    const Bitmap b = picture(*cam);
    int red = 0, green = 0;
    for (std::uint32_t p : b.pixels) {
      red += reddish(unpackColor(p)) ? 1 : 0;
      green += greenish(unpackColor(p)) ? 1 : 0;
    }
    EXPECT_GT(red, 100) << ortho;
    if (ortho) {
      EXPECT_NEAR(green, red, red / 10);
    } else {
      // The front faces are 9.5 and 29.5 away, so sides shrink about 3.1 times and areas about
      // 9.6; a factor of 4 leaves room for edges and side faces.
      EXPECT_LT(green * 4, red) << "twice as far or more looks a quarter as big or less";
      EXPECT_GT(green, 0) << "but is still seen";
    }
    // The ray through an object's pixel runs to it.
    const auto p = pixelOf(*cam, {-1.5f, 0, 0});
    // Turns the row back into a screen y at the pixel's centre: row 89 gives 180 - 89 - 0.5 =
    // 90.5.
    const core::Ray ray = cam->screenPointToRay({static_cast<float>(p.first) + 0.5f, static_cast<float>(kH - p.second) - 0.5f, 0});
    // Solves origin.z + t * direction.z = -0.5, the red box's front face. In perspective the pixel
    // was chosen for a point at z 0, so the ray crosses this plane near -1.5 * 9.5 / 10 = -1.425,
    // within the 0.1 allowed.
    const Vector3 onPlane = ray.getPoint((-0.5f - ray.origin.z) / ray.direction.z);
    EXPECT_NEAR(onPlane.x, -1.5f, 0.1f) << ortho;
    EXPECT_NEAR(onPlane.y, 0.0f, 0.1f) << ortho;
    for (GameObject* o : GameObject::roots()) GameObject::destroy(o);
    engine.step(0.0);
  }
}

TEST_F(World3DTest, TexturesVertexColoursAndABackFaceOfABuiltMesh) {
  Camera* cam = camera();
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->colors = {Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1)};
  // Seen from the camera the corners run clockwise, which makes this the front side; the half turn
  // below shows the back.
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  auto texture = std::make_shared<Bitmap>(2, 1);
  texture->at(0, 0) = packColor(Color(0, 0, 1, 1));
  texture->at(1, 0) = packColor(Color(1, 1, 0, 1));
  GameObject* quad = GameObject::create("Quad");
  auto* r = quad->addComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material->texture = texture;
  r->material->shading = Shading::Unlit;
  Bitmap b = picture(*cam);
  // x -0.5 is u 0.25, in the blue texel, and x 0.5 is u 0.75, in the yellow one. An exact 1.0
  // needs texels that are not blended and white vertex colours.
  EXPECT_EQ(at(b, pixelOf(*cam, {-0.5f, 0, 0})).b, 1.0f);
  EXPECT_EQ(at(b, pixelOf(*cam, {0.5f, 0, 0})).r, 1.0f);
  // Half a texture's offset swaps the halves.
  r->material->textureOffset = {0.5f, 0};
  b = picture(*cam);
  EXPECT_EQ(at(b, pixelOf(*cam, {-0.5f, 0, 0})).r, 1.0f);
  // Seen from behind, the quad is gone unless two-sided.
  quad->transform()->setEulerAngles({0, 180, 0});
  b = picture(*cam);
  EXPECT_EQ(b.at(kW / 2, kH / 2), packColor(Color(0, 0, 0, 1)));
  r->material->twoSided = true;
  b = picture(*cam);
  // The centre is where the two texels meet, so the check is that something is drawn, not which
  // colour.
  EXPECT_NE(b.at(kW / 2, kH / 2), packColor(Color(0, 0, 0, 1)));
}

TEST_F(World3DTest, TheFrameShowsTheSamePixelsOnTheSoftwareTargetAsTheRasterizer) {
  Camera* cam = camera();
  light({40, 20, 0});
  box("Cube", {0, 0, 0}, {2, 2, 2}, Color(0.9f, 0.5f, 0.2f, 1), Shading::Vertex);
  GameObject* ball = GameObject::create("Ball");
  ball->transform()->setPosition({1.5f, 0.5f, -1});
  auto* r = ball->addComponent<MeshRenderer>();
  r->mesh = Mesh::sphere();
  r->material->color = Color(0.2f, 0.4f, 1, 1);
  const DrawList list = buildFrame();
  sdl::OffscreenTarget target(kW, kH, nullptr);
  ASSERT_TRUE(target.ok());
  target.draw(list);
  EXPECT_EQ(target.pixels().pixels, picture(*cam).pixels);
}

TEST_F(World3DTest, TextInTheWorldShowsItsGlyphsAndIsHiddenByWhatIsNearer) {
  sdl::TtfFonts fonts(testing::fontFolder());
  ASSERT_TRUE(fonts.ok());
  // The painter draws from the local fonts, so it goes in before the step that readies the text
  // and is taken out before fonts is destroyed.
  setGlyphPainter(sdl::glyphPainterOf(fonts));
  Camera* cam = camera(true);
  GameObject* sign = GameObject::create("Sign");
  auto* text = sign->addComponent<TextMesh>();
  text->text = "HI";
  text->height = 2.0f;
  text->color = Color(1, 1, 0, 1);
  engine.step(0.02);
  ASSERT_GT(text->size().x, 1.0f) << "two letters wide";
  EXPECT_FLOAT_EQ(text->size().y, 2.0f);
  auto yellowPixels = [&](const Bitmap& b) {
    int n = 0;
    for (std::uint32_t p : b.pixels) {
      const Color c = unpackColor(p);
      n += c.r > 0.6f && c.g > 0.6f && c.b < 0.3f;
    }
    return n;
  };
  const int shown = yellowPixels(picture(*cam));
  EXPECT_GT(shown, 200) << "the glyphs, on screen";
  // The letters' strokes, not a filled box of their size.
  const float boxPixels = text->size().x * text->size().y * (kH / 4.0f) * (kH / 4.0f);
  // At 45 pixels a unit, text 1.5 wide and 2 high would span 1.5 * 2 * 2025 = 6075 pixels, and the
  // strokes must stay under 70% of that, about 4252.
  EXPECT_LT(static_cast<float>(shown), boxPixels * 0.7f);
  // A box between the camera and the text hides it; one behind it does not.
  box("Behind", {0, 0, 2}, {6, 3, 0.5f}, Color(0, 0, 1, 1));
  // The blue behind can tint half-covered glyph edges past the yellow test, hence the 5%
  // allowance.
  EXPECT_NEAR(yellowPixels(picture(*cam)), shown, shown / 20);
  box("Front", {0, 0, -2}, {6, 3, 0.5f}, Color(0, 0, 1, 1));
  EXPECT_EQ(yellowPixels(picture(*cam)), 0);
  setGlyphPainter(nullptr);
}

}  // namespace
}  // namespace tessalo::render
