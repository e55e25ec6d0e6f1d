// Canvas placement on the screen, layers and sorting orders.
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;
using core::Vector3;

namespace {

// Keeps a list of live canvases and, for the topmost canvas of each tree, derives position,
// rotation, scale and size from the screen and camera. updateLayout runs on waking, on every
// update and on demand; it picks a case by render mode, asks scaleToPlace to preserve any scale
// the game wrote, and hands the result to place. The conversions go canvas to world to screen and
// back, using the topmost canvas's rectangle and camera, so they are only as fresh as the last
// layout. "Root" has two senses here: isRootCanvas means drawing as its own layer, while
// rootCanvas finds the topmost canvas.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Vector2 referenceResolution() {
  const engine::ReferenceScreen reference = engine::Screen::reference();
  return {static_cast<float>(reference.width), static_cast<float>(reference.height)};
}

Canvas::Canvas() {
  detail::addFramePasses();
  registry().push_back(this);
}

Canvas::~Canvas() { std::erase(registry(), this); }

void Canvas::awake() { updateLayout(); }

// Leaves the list as soon as the component is destroyed, which may come before the destructor; the
// second erase there then finds nothing and is harmless.
void Canvas::onDestroy() { std::erase(registry(), this); }

// Returns a copy, so a canvas registered or removed while a caller loops over the result does not
// invalidate the loop.
std::vector<Canvas*> Canvas::all() {
  std::vector<Canvas*> out;
  for (Canvas* c : registry()) {
    if (!c->isDestroying()) out.push_back(c);
  }
  return out;
}

void Canvas::updateAllLayouts() {
  for (Canvas* c : all()) c->updateLayout();
}

RectTransform* Canvas::rectTransform() const { return RectTransform::of(gameObject()); }

void Canvas::setSize(Vector2 size) {
  fixedSize_ = true;
  size_ = size;
  // Only a canvas that draws as its own layer is resized at once; otherwise the size is just
  // remembered. For the topmost canvas updateLayout keeps applying size_ until followCameraSize is
  // called.
  if (RectTransform* rt = rectTransform(); rt && isRootCanvas()) rt->setSizeDelta(size);
}

bool Canvas::isRootCanvas() const {
  // With its own sorting a nested canvas counts as a layer, yet updateLayout still does not place
  // it, because that test looks only for canvases above.
  if (overrideSorting_) return true;
  for (engine::GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (p->getComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::layerCanvas() {
  for (engine::GameObject* o = gameObject(); o; o = o->parent()) {
    if (auto* c = o->getComponent<Canvas>(); c && c->isRootCanvas()) return c;
  }
  return this;
}

Canvas* Canvas::rootCanvas() {
  // Does not stop at the first canvas found: each one higher up replaces the last, and
  // overrideSorting plays no part.
  Canvas* top = this;
  for (engine::GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (auto* c = p->getComponent<Canvas>()) top = c;
  }
  return top;
}

int Canvas::effectiveSortingOrder() { return layerCanvas()->sortingOrder_; }

render::Camera* Canvas::camera() const {
  if (render::Camera* c = worldCamera.get()) return c;
  return render::Camera::main();
}

namespace {

// Placing a canvas moves every rectangle under it, so nothing is set that already holds.
void place(RectTransform* rt, Vector3 position, core::Quaternion rotation, Vector3 scale, Vector2 size) {
  if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->setPivot({0.5f, 0.5f});
  if (rt->localScale() != scale) rt->setLocalScale(scale);
  const core::Quaternion r = rt->rotation();
  // Components are compared exactly, so even a tiny camera turn is written through.
  if (r.x != rotation.x || r.y != rotation.y || r.z != rotation.z || r.w != rotation.w) rt->setRotation(rotation);
  if (rt->position() != position) rt->setPosition(position);
  if (rt->sizeDelta() != size) rt->setSizeDelta(size);
}

float ratio(float value, float base) {
  // A zero base gives 0, so a layout scale of zero on one axis cannot put infinity or NaN into the
  // game's ratio.
  return base != 0.0f ? value / base : 0.0f;
}

}  // namespace

void Canvas::update() { updateLayout(); }

// Example: the layout placed 2 and the game then writes 1, so the ratio becomes 0.5 and 1 is
// returned unchanged. If a wider screen later makes the layout scale 3, the result is 3 * 0.5 =
// 1.5. On the first call there is no earlier layout to compare with, so the layout scale is
// returned as it is.
Vector3 Canvas::scaleToPlace(const RectTransform& rt, Vector3 layoutScale) {
  const Vector3 current = rt.localScale();
  // Before the first placement the scale is the new rectangle's, not the game's.
  if (layoutScale_ && current != writtenScale_) {
    gameRatio_ = {ratio(current.x, layoutScale_->x), ratio(current.y, layoutScale_->y),
                  ratio(current.z, layoutScale_->z)};
    writtenScale_ = current;
  }
  // While the layout's scale holds, the game's value stays exactly as written: easing code reads
  // it back next frame and must not see it drift by a rounding.
  if (!layoutScale_ || *layoutScale_ != layoutScale) writtenScale_ = Vector3::scale(layoutScale, gameRatio_);
  layoutScale_ = layoutScale;
  return writtenScale_;
}

void Canvas::updateLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Only the topmost canvas is placed; nested ones are ordinary rectangles of their parent.
  for (engine::GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (p->getComponent<Canvas>()) return;
  }
  // At least one pixel each way, so a screen that reports zero size cannot cause a division by
  // zero below.
  const float screenW = static_cast<float>(std::max(1, engine::Screen::width()));
  const float screenH = static_cast<float>(std::max(1, engine::Screen::height()));
  render::Camera* cam = camera();
  if (renderMode == RenderMode::WorldSpace) return;
  if (renderMode == RenderMode::ScreenSpaceCamera && cam) {
    engine::Transform* ct = cam->transform();
    Vector2 size = size_;
    if (!fixedSize_ && cam->orthographic) {
      const core::Rect view = cam->orthographicView();
      // Dividing world units by world units per canvas unit gives canvas units: a view 10 high at
      // a scale of 1/192 makes a canvas 1920 high.
      size = {view.width / canvasScale, view.height / canvasScale};
    } else if (!fixedSize_) {
      const float referenceHeight = referenceResolution().y;
      // A perspective camera has no fixed view size, so the reference height is kept and the width
      // follows the screen's shape: with a reference height of 1920, a 1000 x 2000 screen gives
      // 960 x 1920.
      size = {referenceHeight * screenW / screenH, referenceHeight};
    }
    place(rt, ct->position() + ct->forward() * planeDistance, ct->rotation(),
          scaleToPlace(*rt, {canvasScale, canvasScale, canvasScale}), size);
    return;
  }
  // Overlay (or a camera canvas without a camera): canvas units follow the reference width and
  // world units are screen pixels.
  const float k = screenW / referenceResolution().x;
  place(rt, {screenW * 0.5f, screenH * 0.5f, 0.0f}, core::Quaternion::identity(),
        scaleToPlace(*rt, {k, k, 1.0f}), fixedSize_ ? size_ : Vector2{screenW / k, screenH / k});
}

Vector2 Canvas::worldToScreen(Vector3 world) const {
  Canvas* self = const_cast<Canvas*>(this);
  Canvas* top = self->rootCanvas();
  const bool overlay = top->renderMode == RenderMode::ScreenSpaceOverlay || !top->camera();
  // An overlay is laid out with one world unit per pixel, so x and y already are the screen point.
  // Without a camera the same mapping applies in every mode.
  if (overlay) return {world.x, world.y};
  const Vector3 s = top->camera()->worldToScreenPoint(world);
  return {s.x, s.y};
}

Vector3 Canvas::screenToWorld(Vector2 screen) const {
  Canvas* self = const_cast<Canvas*>(this);
  Canvas* top = self->rootCanvas();
  const bool overlay = top->renderMode == RenderMode::ScreenSpaceOverlay || !top->camera();
  if (overlay) return {screen.x, screen.y, 0.0f};
  render::Camera* cam = top->camera();
  // The canvas plane: through the canvas's position, facing along its forward axis.
  const RectTransform* rt = top->rectTransform();
  const Vector3 planePoint = rt ? rt->position() : Vector3{};
  const Vector3 camPos = cam->transform()->position();
  // Distance from the camera to the canvas position along the view direction, which unprojecting
  // needs to choose one point on the ray. For a canvas placed by updateLayout this is
  // planeDistance.
  const float depth = Vector3::dot(planePoint - camPos, cam->transform()->forward());
  return cam->screenToWorldPoint({screen.x, screen.y, depth});
}

Vector2 Canvas::screenToCanvas(Vector2 screen) const {
  // The layout is refreshed first, so a screen or camera change made earlier in the frame is taken
  // into account. canvasToWorld and worldToCanvas do not do this themselves.
  const_cast<Canvas*>(this)->rootCanvas()->updateLayout();
  return worldToCanvas(screenToWorld(screen));
}

Vector2 Canvas::canvasToScreen(Vector2 canvasPoint) const {
  const_cast<Canvas*>(this)->rootCanvas()->updateLayout();
  return worldToScreen(canvasToWorld(canvasPoint));
}

Vector3 Canvas::canvasToWorld(Vector2 canvasPoint) const {
  const RectTransform* rt = const_cast<Canvas*>(this)->rootCanvas()->rectTransform();
  return rt ? rt->transformPoint({canvasPoint.x, canvasPoint.y, 0.0f}) : Vector3{canvasPoint.x, canvasPoint.y, 0.0f};
}

Vector2 Canvas::worldToCanvas(Vector3 world) const {
  const RectTransform* rt = const_cast<Canvas*>(this)->rootCanvas()->rectTransform();
  return rt ? rt->inverseTransformPoint(world).xy() : world.xy();
}

float Canvas::pixelsPerCanvasUnit() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return 1.0f;
  // Measures 100 units along this canvas's own y axis after all scaling, including the game's: on
  // an overlay with k = 0.5 the two points lie 50 pixels apart, giving 0.5.
  const Vector3 a = rt->transformPoint({0, 0, 0});
  const Vector3 b = rt->transformPoint({0, 100, 0});
  return Vector2::distance(worldToScreen(a), worldToScreen(b)) / 100.0f;
}

}  // namespace tessalo::ui
