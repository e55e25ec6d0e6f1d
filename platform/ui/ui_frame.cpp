// Collecting the canvases' visible layers and graphics, and the UI's passes of the frame.
#include "platform/ui/ui_frame.hpp"

#include <algorithm>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Vector2;
using core::Vector3;

namespace {

// Gathers the root canvases into layers of graphics and draws them as passes of the frame. Layout
// runs first; then a walk down the hierarchy carries group state and the mask clip from parent to
// child, emitting parents before children, which gives the back-to-front order. The canvas pass
// and collectLayers share that walk, so drawing and queries see the same elements. Particle
// systems outside canvases have a pass of their own, through the main camera.
float screenHeight() { return static_cast<float>(std::max(1, engine::Screen::height())); }

// No clip yet means b is taken whole. Spans 0 to 100 and 80 to 150 give x 80, width 20; rectangles
// that do not meet give size 0, not a negative one.
std::optional<render::ClipRect> intersect(const std::optional<render::ClipRect>& a, const render::ClipRect& b) {
  if (!a) return b;
  const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return render::ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The clip is the upright box around the four corners on screen, so a rotated mask clips to its
// bounds and not to its slanted edges.
render::ClipRect clipOf(const RectTransform& rt, Canvas& canvas) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& c : rt.worldCorners()) {
    const Vector2 s = flipY(canvas.worldToScreen(c));
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  // Edges are rounded first and the size is taken between them: 10.4 to 20.6 gives x 10 and width
  // 11.
  const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
  return {ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0),
          std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
}

struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
};

GroupState combine(GroupState s, const engine::GameObject* o) {
  for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Drops what was gathered so far, so groups must be combined from the root downwards.
    if (g->ignoreParentGroups) s = {};
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocks = s.blocks && g->blocksRaycasts;
  }
  return s;
}

// groups and clip are passed by value, so what one child changes does not reach its siblings.
void walk(engine::GameObject* o, Canvas* layer, GroupState groups, std::optional<render::ClipRect> clip,
          std::vector<UiElement>& out, bool isLayerRoot) {
  if (!o->activeInHierarchy()) return;
  if (!isLayerRoot) {
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) return;  // its own layer
  }
  groups = combine(groups, o);
  Mask* mask = nullptr;
  for (Mask* m : o->getComponents<Mask>()) {
    if (m->enabled()) mask = m;
  }
  // A mask with showMaskGraphic off leaves its own graphic out but still clips the children below.
  if (auto* g = o->getComponent<Graphic>(); g && g->enabled() && !(mask && !mask->showMaskGraphic)) {
    out.push_back({g, layer, clip, groups.alpha, groups.blocks, groups.interactable});
  }
  // Narrowed after the object's own graphic was added, so a mask clips its children and not
  // itself.
  if (mask) {
    if (RectTransform* rt = RectTransform::of(o)) clip = intersect(clip, clipOf(*rt, *layer));
  }
  for (engine::GameObject* child : o->children()) walk(child, layer, groups, clip, out, false);
}

}  // namespace

Vector2 flipY(Vector2 screen) { return {screen.x, screenHeight() - screen.y}; }

// Maps the local origin and the two unit points and keeps the differences as axes. If the origin
// lands at (100, 200) and (1, 0) at (102, 200), axisX is (2, 0) and local x 10 lands at 120. Local
// z is ignored.
ScreenMapping screenMappingOf(const Graphic& graphic, Canvas& canvas) {
  const RectTransform* rt = graphic.rectTransform();
  auto toScreen = [&](Vector3 local) {
    const Vector3 w = rt ? rt->transformPoint(local) : graphic.transform()->transformPoint(local);
    return flipY(canvas.worldToScreen(w));
  };
  const Vector2 o = toScreen({0, 0, 0});
  return {o, toScreen({1, 0, 0}) - o, toScreen({0, 1, 0}) - o};
}

namespace {

void layOut() {
  Canvas::updateAllLayouts();
  LayoutRebuilder::rebuildAll();
}

// The root canvases' layers in creation order.
std::vector<UiLayer> canvasLayers() {
  std::vector<UiLayer> layers;
  for (Canvas* c : Canvas::all()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    UiLayer layer;
    layer.canvas = c;
    Canvas* top = c->rootCanvas();
    // A canvas without a camera to draw through is treated as an overlay.
    layer.overlay = top->renderMode == RenderMode::ScreenSpaceOverlay || !top->camera();
    layer.sortingOrder = c->sortingOrder();
    // Groups above a nested layer still apply to it.
    GroupState groups;
    std::vector<engine::GameObject*> above;
    for (engine::GameObject* p = c->gameObject()->parent(); p; p = p->parent()) above.push_back(p);
    // above runs from the nearest parent to the root; it is read backwards because
    // ignoreParentGroups must discard outer groups, not inner ones.
    for (auto it = above.rbegin(); it != above.rend(); ++it) groups = combine(groups, *it);
    walk(c->gameObject(), c, groups, std::nullopt, layer.elements, true);
    layers.push_back(std::move(layer));
  }
  return layers;
}

void drawLayer(const UiLayer& layer, render::DrawList& list) {
  for (const UiElement& e : layer.elements) {
    if (e.alpha <= 0.0f) continue;
    const ScreenMapping map = screenMappingOf(*e.graphic, *e.canvas);
    render::DrawContext ctx;
    ctx.list = &list;
    ctx.toScreen = map;
    ctx.clip = e.clip;
    ctx.alpha = e.alpha;
    // The screen length of one local unit along y.
    ctx.pixelsPerUnit = map.axisY.length();
    e.graphic->populate(ctx);
  }
}

// The retained canvases, each root canvas one layer at its sorting order.
class CanvasPass final : public render::FramePass {
 public:
  void prepare() override { layOut(); }

  void collect(std::vector<render::LayerKey>& keys) override {
    layers_ = canvasLayers();
    // One key per layer in the same order, because draw gets its index back into layers_.
    for (const UiLayer& layer : layers_) keys.push_back({layer.overlay, 0, layer.sortingOrder});
  }

  void draw(std::size_t index, render::DrawList& list) override { drawLayer(layers_[index], list); }

 private:
  std::vector<UiLayer> layers_;
};

// Particle systems outside any canvas: drawn through the main camera like world sprites.
class WorldParticlePass final : public render::FramePass {
 public:
  void collect(std::vector<render::LayerKey>& keys) override {
    particles_.clear();
    camera_ = render::Camera::main();
    // Without a main camera no keys are added, so draw has nothing to use the null camera_ for.
    if (!camera_) return;
    for (ParticleSystem* p : ParticleSystem::all()) {
      if (p->underCanvas()) continue;
      // particles_ and keys grow together; skipping a system must skip both, or draw's index would
      // pick the wrong one.
      particles_.push_back(p);
      keys.push_back({false, 0, p->sortingOrder});
    }
  }

  void draw(std::size_t index, render::DrawList& list) override {
    ParticleSystem* p = particles_[index];
    render::DrawContext ctx = render::worldDrawContext(*camera_, *p->transform(), list);
    p->populate(ctx);
  }

 private:
  const render::Camera* camera_ = nullptr;
  std::vector<ParticleSystem*> particles_;
};

}  // namespace

std::vector<UiLayer> collectLayers() {
  layOut();
  std::vector<UiLayer> layers = canvasLayers();
  // Overlays over everything, then by sorting order; ties keep creation order, as in the frame.
  std::stable_sort(layers.begin(), layers.end(), [](const UiLayer& a, const UiLayer& b) {
    // Camera layers sort first, and so lie beneath the overlays.
    if (a.overlay != b.overlay) return !a.overlay;
    return a.sortingOrder < b.sortingOrder;
  });
  return layers;
}

namespace detail {

void addFramePasses() {
  static CanvasPass canvases;
  static WorldParticlePass particles;
  // The initialiser runs on the first call alone, so later calls add nothing. The passes are
  // static because the frame goes on using them after this returns.
  static const bool added = [] {
    render::addFramePass(render::Pass::World2D, particles);
    render::addFramePass(render::Pass::Canvases, canvases);
    addOverlayPass();
    return true;
  }();
  (void)added;
}

}  // namespace detail

}  // namespace tessalo::ui
