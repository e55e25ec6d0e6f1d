// Camera conversions between screen pixels, viewport fractions and world points.
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::render {

using core::Vector2;
using core::Vector3;

namespace {

// Holds borrowed pointers in order of enabling. The local static is built on first use, so it
// exists whenever a camera registers.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Gives each camera a rising number at construction, which settles the order of equal depths in
// allCameras.
long long nextSerial() {
  static long long serial = 0;
  return serial++;
}

}  // namespace

Camera::Camera() : serial_(nextSerial()) {}
Camera::~Camera() {
  // Erases again after onDisable, which does nothing if the pointer is already gone, so that no
  // dangling camera stays in the registry.
  std::erase(registry(), this);
}

void Camera::onEnable() {
  // The search keeps a camera from being listed twice, which would make allCameras return it
  // twice.
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void Camera::onDisable() {
  std::erase(registry(), this);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : registry()) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  // The registry is in order of enabling; a camera enabled again keeps its place among equals.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // Serials differ between cameras, so no two compare equal and the unstable std::sort still
    // gives one fixed order.
    return a->depth != b->depth ? a->depth < b->depth : a->serial_ < b->serial_;
  });
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    if (!c->isActiveAndEnabled()) continue;
    // A tagged camera wins at once, while the first usable untagged one is only remembered until
    // the walk ends. Depth plays no part: the order is that of enabling.
    if (c->gameObject()->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

core::Rect Camera::pixelRect() const {
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  // Whole pixels, so the picture's scissor and the conversions agree on every edge.
  const float x0 = std::round(std::clamp(rect.x, 0.0f, 1.0f) * w),
              x1 = std::round(std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w);
  const float y0 = std::round(std::clamp(rect.y, 0.0f, 1.0f) * h),
              y1 = std::round(std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h);
  // A negative width or height also ends here, as its far edge falls before its near one.
  if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0.0f, 0.0f};
  return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::aspect() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 9.0f / 16.0f;
}

float Camera::viewportAspect() const {
  // Tested first because pixelRect counts a missing screen as one pixel each way, which would give
  // an aspect of 1 for a full viewport rather than aspect()'s fallback.
  if (engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return aspect();
  const core::Rect r = pixelRect();
  return r.width > 0 && r.height > 0 ? r.width / r.height : aspect();
}

Vector2 Camera::screenSize() const {
  return {static_cast<float>(std::max(1, engine::Screen::width())),
          static_cast<float>(std::max(1, engine::Screen::height()))};
}

core::Rect Camera::orthographicView() const {
  const Vector3 p = transform()->position();
  const float h = orthographicSize * 2.0f;
  const float w = h * viewportAspect();
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  const engine::Transform* t = transform();
  // Undoes the camera's position, then its rotation, leaving x and y across the view and z in
  // front of it. The transform's scale is not used.
  const Vector3 local = t->rotation().inverse() * (world - t->position());
  if (orthographic) {
    const float h = orthographicSize * 2.0f;
    const float w = h * viewportAspect();
    return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
  }
  const float z = local.z;
  const float halfH = std::tan(fieldOfView * 0.5f * core::kDeg2Rad);
  const float halfW = halfH * viewportAspect();
  // A point level with the eye has no projection and would divide by almost zero, so it reads as
  // the centre. Points behind the camera are still projected, mirrored through the centre, and can
  // be told by their negative z.
  if (std::abs(z) < 1e-6f) return {0.5f, 0.5f, z};
  // With a 60 degree field of view halfH is about 0.577, so a point 10 ahead and 5.77 up gives 0.5
  // + 0.5 = 1, the top edge.
  return {local.x / (z * halfW) * 0.5f + 0.5f, local.y / (z * halfH) * 0.5f + 0.5f, z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 vp) const {
  const engine::Transform* t = transform();
  Vector3 local;
  if (orthographic) {
    const float h = orthographicSize * 2.0f;
    const float w = h * viewportAspect();
    local = {(vp.x - 0.5f) * w, (vp.y - 0.5f) * h, vp.z};
  } else {
    const float halfH = std::tan(fieldOfView * 0.5f * core::kDeg2Rad);
    const float halfW = halfH * viewportAspect();
    // The inverse of the perspective branch above. The view widens in proportion to depth, so at z
    // = 0 every viewport point falls on the eye itself.
    local = {(vp.x - 0.5f) * 2.0f * halfW * vp.z, (vp.y - 0.5f) * 2.0f * halfH * vp.z, vp.z};
  }
  return t->position() + t->rotation() * local;
}

core::Ray Camera::viewportPointToRay(Vector3 vp) const {
  // The near plane replaces the given z. Depth 0 would put a perspective ray's start on the eye
  // and leave the subtraction below without a direction.
  const Vector3 nearPoint = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  if (orthographic) return {nearPoint, transform()->forward()};
  return {nearPoint, nearPoint - transform()->position()};
}

namespace {

// The viewport point of a screen point and back, through a viewport of at least a pixel each way.
Vector3 toViewport(const core::Rect& r, Vector3 screen) {
  // Uses the same one-pixel minimum as toScreen, so the two stay inverses and an empty viewport
  // divides by 1 instead of 0.
  return {(screen.x - r.x) / std::max(1.0f, r.width), (screen.y - r.y) / std::max(1.0f, r.height), screen.z};
}
Vector3 toScreen(const core::Rect& r, Vector3 vp) {
  return {r.x + vp.x * std::max(1.0f, r.width), r.y + vp.y * std::max(1.0f, r.height), vp.z};
}

}  // namespace

core::Ray Camera::screenPointToRay(Vector3 screen) const {
  const Vector3 vp = toViewport(pixelRect(), screen);
  return viewportPointToRay({vp.x, vp.y, 0.0f});
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  return toScreen(pixelRect(), worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  return viewportToWorldPoint(toViewport(pixelRect(), screen));
}

DrawContext worldDrawContext(const Camera& camera, const engine::Transform& transform, DrawList& list) {
  const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
  auto toScreen = [&](Vector3 local) {
    const Vector3 s = camera.worldToScreenPoint(transform.transformPoint(local));
    // Flips y from the camera's lower-left origin to the draw list's top-left one: on a 600 pixel
    // screen, 150 becomes 450.
    return Vector2{s.x, screenHeight - s.y};
  };
  // Samples the origin and the two unit axes once, then maps every point as a sum of them. This is
  // exact for an orthographic camera; a perspective one is taken as flat around the origin, and
  // local z is ignored.
  const Vector2 o = toScreen({0, 0, 0});
  const Vector2 ex = toScreen({1, 0, 0}) - o, ey = toScreen({0, 1, 0}) - o;
  DrawContext ctx;
  ctx.list = &list;
  // Captures the three vectors by value, so the mapping does not depend on the camera or transform
  // after this returns.
  ctx.toScreen = [o, ex, ey](Vector3 p) { return o + ex * p.x + ey * p.y; };
  ctx.pixelsPerUnit = ey.length();
  return ctx;
}

}  // namespace tessalo::render
