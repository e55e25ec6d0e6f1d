// The frame's passes: their order, the 2D merge of world layers and canvases, and the UI's own passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/platform/render/render_scene.hpp"

namespace tessalo {
namespace {

// A pass whose layers draw one item each, named by the item's font, so the list reads as the order.
class NamedLayers final : public render::FramePass {
 public:
  struct Layer {
    std::string name;
    render::LayerKey key;
  };
  // The pass registers itself by reference, so it must stay at one address while registered. The
  // tests keep it as a local variable.
  NamedLayers(render::Pass place, std::vector<Layer> layers) : layers_(std::move(layers)) {
    render::addFramePass(place, *this);
  }
  // Without this the next buildFrame would call into a destroyed pass.
  ~NamedLayers() override { render::removeFramePass(*this); }

  // Keys are appended in the order of layers_, because draw() gets an index and uses it to look up
  // the same element.
  void collect(std::vector<render::LayerKey>& keys) override {
    for (const Layer& l : layers_) keys.push_back(l.key);
  }
  void draw(std::size_t index, render::DrawList& list) override {
    render::DrawItem item;
    // The font field merely carries the label: the tests read the list of items and render
    // nothing.
    item.kind = render::DrawItem::Kind::Glyphs;
    item.font = layers_[index].name;
    list.items.push_back(std::move(item));
  }

 private:
  std::vector<Layer> layers_;
};

std::vector<std::string> drawnNames() {
  std::vector<std::string> names;
  for (const render::DrawItem& item : render::buildFrame().items) names.push_back(item.font);
  return names;
}

NamedLayers::Layer at(std::string name, int order, int sortingLayer = 0) {
  // The first field of the key marks a screen overlay. It is false here, so sorting layer and
  // order decide the place.
  return {std::move(name), {false, sortingLayer, order}};
}
NamedLayers::Layer screenOverlay(std::string name) { return {std::move(name), {true, 0, 0}}; }

TEST(FrameTest, PassesDrawBackToFrontAndTheTwoDPassesMergeByKey) {
  using Layers = std::vector<NamedLayers::Layer>;
  struct Case {
    const char* what;
    Layers world3d, world2d, canvases, overlay;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the 3D world is behind a canvas of any order, the overlay over a screen-overlay canvas",
       Layers{at("3d", 9999)}, Layers{}, Layers{at("low", -9999), screenOverlay("screen")}, Layers{at("hud", -9999)},
       {"3d", "low", "screen", "hud"}},
      {"sprites and canvases interleave by order; at equal order the world is first",
       Layers{}, Layers{at("sprite5", 5), at("sprite0", 0)}, Layers{at("canvas0", 0), at("canvas10", 10), at("canvas3", 3)},
       Layers{}, {"sprite0", "canvas0", "canvas3", "sprite5", "canvas10"}},
      {"the sorting layer goes before the order; a screen overlay goes over both",
       Layers{}, Layers{at("layer1", -5, 1), at("layer0", 50)}, Layers{screenOverlay("screen"), at("canvas", 100)},
       Layers{}, {"layer0", "canvas", "layer1", "screen"}},
      {"equal keys keep the order each pass gave; 3D and overlay layers keep it whatever their keys",
       Layers{at("x", 3), at("y", -3)}, Layers{at("a", 1), at("b", 1)}, Layers{at("c", 1), at("d", 1)},
       Layers{at("e", 7), at("f", -7)}, {"x", "y", "a", "b", "c", "d", "e", "f"}},
  };
  for (const Case& c : cases) {
    // Each case has a fresh engine, and its four passes leave the frame at the end of the round,
    // before that engine is destroyed. No case sees the layers of another.
    engine::Engine engine;
    NamedLayers world3d(render::Pass::World3D, c.world3d);
    NamedLayers world2d(render::Pass::World2D, c.world2d);
    NamedLayers canvases(render::Pass::Canvases, c.canvases);
    NamedLayers overlay(render::Pass::Overlay, c.overlay);
    EXPECT_EQ(drawnNames(), c.expected) << c.what;
  }
  // Removed passes are gone from the frame.
  engine::Engine engine;
  // An engine with an empty scene adds no items of its own, so anything found here would be a
  // leftover pass.
  EXPECT_TRUE(drawnNames().empty());
}

TEST(FrameTest, WorldParticlesDrawBetweenSpritesAndCanvasesOfTheirOrderAndCanvasParticlesInTheirCanvas) {
  engine::Engine engine;
  engine::Screen::setSize(540, 960);
  ui::Canvas* canvas = testing::makeCameraAndCanvas("Canvas");
  // Canvas, sprite and world particles share order 4, so the rule for ties alone decides between
  // them.
  canvas->setSortingOrder(4);
  testing::makeRect("Card", canvas->gameObject(), {300, 300}, {0, 0})->addComponent<ui::Image>()->setSprite("bubble_2");
  auto* inCanvas = testing::makeRect("Sparks", canvas->gameObject(), {10, 10}, {0, 0})
                       ->addComponent<ui::ParticleSystem>();
  inCanvas->sprite = "coin";

  // The world objects are made after the canvas and its children but are expected before them, so
  // creation order cannot produce the right list by chance.
  engine::GameObject* piece = engine::GameObject::create("Piece");
  auto* sprite = piece->addComponent<render::SpriteRenderer>();
  sprite->setSprite("bubble_0");
  sprite->sortingOrder = 4;
  auto* world = engine::GameObject::create("Confetti")->addComponent<ui::ParticleSystem>();
  world->sprite = "bubble_1";
  world->sortingOrder = 4;
  for (ui::ParticleSystem* p : {inCanvas, world}) {
    // One particle for each system gives one item in the frame, which keeps the expected list
    // exact.
    p->burstCount = 1;
    p->startSize = 1.0f;
    p->play(false);
  }
  // The bursts need a step of the engine before the frame is built.
  engine.step(1.0 / 60.0);

  std::vector<std::string> sprites;
  // An item without a sprite is listed as an empty name, so it shows up as a mismatch and no null
  // pointer is read.
  for (const render::DrawItem& item : render::buildFrame().items) sprites.push_back(item.sprite ? item.sprite->name : "");
  // The sprite comes first, then the world particles. The canvas follows as a block: its image,
  // then its own particles, made after the image.
  EXPECT_EQ(sprites, (std::vector<std::string>{"bubble_0", "bubble_1", "bubble_2", "coin"}));

  // Without a camera nothing in the world is drawn; the canvas, now a screen overlay, still is.
  for (render::Camera* c : render::Camera::all()) c->setEnabled(false);
  sprites.clear();
  for (const render::DrawItem& item : render::buildFrame().items) sprites.push_back(item.sprite ? item.sprite->name : "");
  EXPECT_EQ(sprites, (std::vector<std::string>{"bubble_2", "coin"}));
}

}  // namespace
}  // namespace tessalo
