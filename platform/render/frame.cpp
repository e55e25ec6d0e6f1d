// Assembling the frame: every pass collects its layers, the 2D ones are merged by key, all are drawn.
#include "platform/render/frame.hpp"

#include <algorithm>
#include <array>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world3d_pass.hpp"

namespace tessalo::render {

namespace {

// Must equal the number of Pass values, since each is used as an index into the array of this
// size.
constexpr std::size_t kPassCount = 4;

// The world sprites, through the main camera.
class SpritePass final : public FramePass {
 public:
  void collect(std::vector<LayerKey>& layers) override {
    // Cleared before the camera test, so without a main camera the pass offers no layers and draw
    // is not called with a null camera_.
    sprites_.clear();
    camera_ = Camera::main();
    if (!camera_) return;
    sprites_ = SpriteRenderer::all();
    // Keys go in the same order as sprites_, which is what lets draw use its index directly on
    // that vector.
    for (const SpriteRenderer* s : sprites_) layers.push_back({false, s->sortingLayer, s->sortingOrder});
  }

  void draw(std::size_t index, DrawList& list) override {
    const SpriteRenderer* s = sprites_[index];
    DrawContext ctx = worldDrawContext(*camera_, *s->transform(), list);
    s->populate(ctx);
  }

 private:
  const Camera* camera_ = nullptr;
  std::vector<SpriteRenderer*> sprites_;
};

// Holds the built-in passes and the lists that point to them, so it must stay where it was built.
// Sprites are added before lines, which puts lines over sprites at equal keys.
struct Registry final {
  Registry() {
    passes[static_cast<std::size_t>(Pass::World3D)].push_back(&meshes);
    passes[static_cast<std::size_t>(Pass::World2D)].push_back(&sprites);
    passes[static_cast<std::size_t>(Pass::World2D)].push_back(&detail::linePass());
  }
  World3DPass meshes;
  SpritePass sprites;
  std::array<std::vector<FramePass*>, kPassCount> passes;
};

// Built on first use, so a module can add its passes before any frame is made, and the built-in
// ones are already in place ahead of them.
Registry& registry() {
  static Registry r;
  return r;
}

bool sharesTheTwoDOrder(std::size_t place) {
  return place == static_cast<std::size_t>(Pass::World2D) || place == static_cast<std::size_t>(Pass::Canvases);
}

// One collected layer: the pass it came from, where that pass stands, and its index there.
struct Entry final {
  FramePass* pass;
  std::size_t place;
  std::size_t index;
  LayerKey key;
};

// Only the order between places and, among the 2D places, the keys: a stable sort keeps the rest.
bool drawsBefore(const Entry& a, const Entry& b) {
  // Keys count only when both layers are 2D: a sprite of order 2 draws after a canvas of order 1,
  // though its place comes first. The two 2D places are neighbours, so this mixing never conflicts
  // with comparing places against World3D or Overlay, and the sort gets a consistent order.
  const bool a2 = sharesTheTwoDOrder(a.place), b2 = sharesTheTwoDOrder(b.place);
  if (a2 && b2) {
    if (a.key.screenOverlay != b.key.screenOverlay) return !a.key.screenOverlay;
    if (a.key.sortingLayer != b.key.sortingLayer) return a.key.sortingLayer < b.key.sortingLayer;
    if (a.key.sortingOrder != b.key.sortingOrder) return a.key.sortingOrder < b.key.sortingOrder;
  }
  return a.place < b.place;
}

}  // namespace

void addFramePass(Pass place, FramePass& pass) {
  auto& list = registry().passes[static_cast<std::size_t>(place)];
  // Only this place's list is searched. A second entry would collect and draw the pass's layers
  // twice.
  if (std::find(list.begin(), list.end(), &pass) != list.end()) {
    core::Log::warning("[Frame]a pass was added twice to one place; kept once");
    return;
  }
  list.push_back(&pass);
}

void removeFramePass(FramePass& pass) {
  for (auto& list : registry().passes) std::erase(list, &pass);
}

DrawList buildFrame() {
  DrawList list;
  list.width = std::max(1, engine::Screen::width());
  list.height = std::max(1, engine::Screen::height());
  if (const Camera* camera = Camera::main()) list.clearColor = camera->backgroundColor;

  Registry& r = registry();
  for (const auto& place : r.passes) {
    for (FramePass* pass : place) pass->prepare();
  }
  std::vector<Entry> entries;
  std::vector<LayerKey> keys;
  for (std::size_t place = 0; place < kPassCount; ++place) {
    for (FramePass* pass : r.passes[place]) {
      // Emptied for each pass, so that i counts from 0 within it and matches the index its draw
      // expects.
      keys.clear();
      pass->collect(keys);
      for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({pass, place, i, keys[i]});
    }
  }
  // Stability is required: entries were gathered by place, pass and index, and layers that compare
  // equal must keep that order.
  std::stable_sort(entries.begin(), entries.end(), drawsBefore);
  // Drawing starts only after every collect, and each pass must keep what it collected until its
  // last draw here.
  for (const Entry& e : entries) e.pass->draw(e.index, list);
  return list;
}

}  // namespace tessalo::render
