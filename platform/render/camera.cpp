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

std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() { std::erase(registry(), this); }

void Camera::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void Camera::onDisable() { std::erase(registry(), this); }

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> out;
  for (Camera* c : registry()) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 9.0f / 16.0f;
}

Vector2 Camera::screenSize() const {
  return {static_cast<float>(std::max(1, engine::Screen::width())), static_cast<float>(std::max(1, engine::Screen::height()))};
}

core::Rect Camera::orthographicView() const {
  const Vector3 p = transform()->position();
  const float h = orthographicSize * 2.0f;
  const float w = h * aspect();
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  const engine::Transform* t = transform();
  const Vector3 local = t->rotation().inverse() * (world - t->position());
  if (orthographic) {
    const float h = orthographicSize * 2.0f;
    const float w = h * aspect();
    return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
  }
  const float z = local.z;
  const float halfH = std::tan(fieldOfView * 0.5f * core::kDeg2Rad);
  const float halfW = halfH * aspect();
  if (std::abs(z) < 1e-6f) return {0.5f, 0.5f, z};
  return {local.x / (z * halfW) * 0.5f + 0.5f, local.y / (z * halfH) * 0.5f + 0.5f, z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 vp) const {
  const engine::Transform* t = transform();
  Vector3 local;
  if (orthographic) {
    const float h = orthographicSize * 2.0f;
    const float w = h * aspect();
    local = {(vp.x - 0.5f) * w, (vp.y - 0.5f) * h, vp.z};
  } else {
    const float halfH = std::tan(fieldOfView * 0.5f * core::kDeg2Rad);
    const float halfW = halfH * aspect();
    local = {(vp.x - 0.5f) * 2.0f * halfW * vp.z, (vp.y - 0.5f) * 2.0f * halfH * vp.z, vp.z};
  }
  return t->position() + t->rotation() * local;
}

core::Ray Camera::viewportPointToRay(Vector3 vp) const {
  const Vector3 nearPoint = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  if (orthographic) return {nearPoint, transform()->forward()};
  return {nearPoint, nearPoint - transform()->position()};
}

core::Ray Camera::screenPointToRay(Vector3 screen) const {
  const Vector2 s = screenSize();
  return viewportPointToRay({screen.x / s.x, screen.y / s.y, 0.0f});
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  const Vector3 vp = worldToViewportPoint(world);
  const Vector2 s = screenSize();
  return {vp.x * s.x, vp.y * s.y, vp.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  const Vector2 s = screenSize();
  return viewportToWorldPoint({screen.x / s.x, screen.y / s.y, screen.z});
}

DrawContext worldDrawContext(const Camera& camera, const engine::Transform& transform, DrawList& list) {
  const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
  auto toScreen = [&](Vector3 local) {
    const Vector3 s = camera.worldToScreenPoint(transform.transformPoint(local));
    return Vector2{s.x, screenHeight - s.y};
  };
  const Vector2 o = toScreen({0, 0, 0});
  const Vector2 ex = toScreen({1, 0, 0}) - o, ey = toScreen({0, 1, 0}) - o;
  DrawContext ctx;
  ctx.list = &list;
  ctx.toScreen = [o, ex, ey](Vector3 p) { return o + ex * p.x + ey * p.y; };
  ctx.pixelsPerUnit = ey.length();
  return ctx;
}

}  // namespace tessalo::render
