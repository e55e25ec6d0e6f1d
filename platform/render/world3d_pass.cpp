// Vertices through the camera, lit by the scene's light, then into the rasterizer.
#include "platform/render/world3d_pass.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite.hpp"

namespace tessalo::render {

using core::Color;
using core::Matrix4;
using core::Vector3;

core::Matrix4 viewProjection(const Camera& camera) {
  const engine::Transform* t = camera.transform();
  const Matrix4 view =
      Matrix4::trs(t->position(), t->rotation(), Vector3::one()).inverseAffine().value_or(Matrix4{});
  const float aspect = camera.viewportAspect();
  const float nearPlane = std::max(1e-3f, camera.nearClipPlane);
  const float farPlane = std::max(nearPlane * 1.001f, camera.farClipPlane);
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    return Matrix4::orthographic(-h * aspect, h * aspect, -h, h, nearPlane, farPlane) * view;
  }
  return Matrix4::perspective(camera.fieldOfView, aspect, nearPlane, farPlane) * view;
}

namespace {

std::array<float, 4> toClip(const Matrix4& m, Vector3 p) {
  return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
          m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
          m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3),
          m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3)};
}

struct Lighting {
  bool lit = false;
  Vector3 towardLight;
  Color direct;
  Color ambient;
  Color at(Vector3 normal) const {
    if (!lit) return Color::white();
    const float k = std::max(0.0f, Vector3::dot(normal, towardLight));
    return {ambient.r + direct.r * k, ambient.g + direct.g * k, ambient.b + direct.b * k, 1.0f};
  }
};

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Whether the mesh's box lies wholly beyond one side (left, right, bottom or top) of a camera's view:
// then none of its triangles shows. The sides are half-spaces in clip coordinates, so the test holds
// for corners behind the eye too; a box across the view, its corners beyond different sides, stays.
bool outsideView(const Mesh& mesh, const Matrix4& viewMvp) {
  if (mesh.vertices.empty()) return true;
  const auto [lo, hi] = mesh.bounds();
  unsigned beyondAll = 0xf;
  for (int i = 0; i < 8 && beyondAll != 0; ++i) {
    const auto p = toClip(viewMvp, {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    unsigned beyond = 0;
    if (p[0] < -p[3]) beyond |= 1u;
    if (p[0] > p[3]) beyond |= 2u;
    if (p[1] < -p[3]) beyond |= 4u;
    if (p[1] > p[3]) beyond |= 8u;
    beyondAll &= beyond;
  }
  return beyondAll != 0;
}

// `clip` takes the camera's view to the screen's clip space (its viewport), `view` is the camera's
// own, against whose sides whole meshes are skipped.
void drawMesh(const MeshRenderer& r, const Matrix4& clip, const Matrix4& view, const Lighting& light, Rasterizer& out) {
  const Mesh& mesh = *r.mesh;
  const engine::Transform* t = r.transform();
  const Matrix4 model = t->localToWorldMatrix();
  if (outsideView(mesh, view * model)) return;
  const Material& mat = *r.material;
  const Matrix4 mvp = clip * model;
  const std::size_t n = mesh.vertices.size();
  // Kept from mesh to mesh, so that a frame allocates nothing here once the largest mesh was seen.
  thread_local std::vector<ClipVertex> verts;
  thread_local std::vector<Vector3> world;
  thread_local std::vector<Color> faceLight;
  verts.resize(n);
  for (std::size_t i = 0; i < n; ++i) verts[i].position = toClip(mvp, mesh.vertices[i]);
  if (Rasterizer::outOfView(verts.data(), n)) return;
  const core::Quaternion rotation = t->rotation();
  const Vector3 scale = t->lossyScale();
  const bool perVertex = mat.shading == Shading::Vertex && mesh.normals.size() == n;
  for (std::size_t i = 0; i < n; ++i) {
    ClipVertex& v = verts[i];
    v.uv = i < mesh.uv.size() ? mesh.uv[i] : core::Vector2{};
    Color c = times(mat.color, i < mesh.colors.size() ? mesh.colors[i] : Color::white());
    if (perVertex && mat.shading != Shading::Unlit) {
      const Vector3 nrm = mesh.normals[i];
      // Normals go through the inverse of the scale, so squashed shapes keep their faces' light.
      const Vector3 scaled{scale.x != 0 ? nrm.x / scale.x : 0, scale.y != 0 ? nrm.y / scale.y : 0,
                           scale.z != 0 ? nrm.z / scale.z : 0};
      const Color l = light.at((rotation * scaled).normalized());
      c = {c.r * l.r, c.g * l.g, c.b * l.b, c.a};
    }
    v.color = c;
  }
  const bool flat = mat.shading == Shading::Flat || (mat.shading == Shading::Vertex && !perVertex);
  const int count = static_cast<int>(n);
  if (flat) {
    // Each face lit by its own normal, in the world.
    world.resize(n);
    for (std::size_t i = 0; i < n; ++i) world[i] = model.transformPoint(mesh.vertices[i]);
    faceLight.assign(mesh.triangles.size() / 3, Color::white());
    for (std::size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
      const int a = mesh.triangles[k], b = mesh.triangles[k + 1], c = mesh.triangles[k + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
      const Vector3 face =
          Vector3::cross(world[static_cast<std::size_t>(b)] - world[static_cast<std::size_t>(a)],
                         world[static_cast<std::size_t>(c)] - world[static_cast<std::size_t>(a)])
              .normalized();
      faceLight[k / 3] = light.at(face);
    }
  }
  out.drawTriangles(verts.data(), n, mesh.triangles.data(), mesh.triangles.size(), mat.texture.get(),
                    mat.textureOffset, mat.textureScale, mat.twoSided, flat ? faceLight.data() : nullptr);
}

// Clip space of the camera's own view into clip space of the screen, so that its -1..1 lands on
// its viewport's pixels; the identity for a full-screen camera.
Matrix4 viewportMatrix(const core::Rect& pixels, float screenW, float screenH) {
  Matrix4 m;
  if (pixels.x == 0 && pixels.y == 0 && pixels.width == screenW && pixels.height == screenH) return m;
  m(0, 0) = pixels.width / screenW;
  m(0, 3) = (2.0f * pixels.x + pixels.width) / screenW - 1.0f;
  m(1, 1) = pixels.height / screenH;
  m(1, 3) = (2.0f * pixels.y + pixels.height) / screenH - 1.0f;
  return m;
}

void drawView(const Camera& camera, Rasterizer& rasterizer) {
  const float screenW = static_cast<float>(std::max(1, engine::Screen::width()));
  const float screenH = static_cast<float>(std::max(1, engine::Screen::height()));
  const Matrix4 view = viewProjection(camera);
  const Matrix4 clip = viewportMatrix(camera.pixelRect(), screenW, screenH) * view;
  Lighting light;
  if (const DirectionalLight* l = DirectionalLight::main()) {
    light.lit = true;
    light.towardLight = -(l->transform()->forward().normalized());
    light.direct = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1.0f};
    light.ambient = l->ambient;
  }
  std::vector<MeshRenderer*> opaque, translucent;
  for (MeshRenderer* r : MeshRenderer::all()) {
    (r->material->color.a < 0.999f || r->material->blended ? translucent : opaque).push_back(r);
  }
  const Vector3 eye = camera.transform()->position();
  std::stable_sort(translucent.begin(), translucent.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
    return Vector3::distance(a->transform()->position(), eye) >
           Vector3::distance(b->transform()->position(), eye);
  });
  for (const MeshRenderer* r : opaque) drawMesh(*r, clip, view, light, rasterizer);
  for (const MeshRenderer* r : translucent) drawMesh(*r, clip, view, light, rasterizer);
}

}  // namespace

void rasterizeWorld(const std::vector<const Camera*>& cameras, Rasterizer& rasterizer) {
  const int width = std::max(1, engine::Screen::width()), height = std::max(1, engine::Screen::height());
  rasterizer.begin(width, height,
                   cameras.empty() ? core::Color(0, 0, 0, 1) : cameras.front()->backgroundColor);
  bool fresh = true;  // the whole picture still holds the first background and far depth
  for (const Camera* camera : cameras) {
    const core::Rect r = camera->pixelRect();
    if (r.width <= 0 || r.height <= 0) continue;
    // Rows of the picture run from the top.
    const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.width) - 1;
    const int y0 = height - static_cast<int>(r.y + r.height), y1 = height - 1 - static_cast<int>(r.y);
    const bool solid = camera->clearFlags == ClearFlags::SolidColor;
    const bool whole = x0 == 0 && y0 == 0 && x1 == width - 1 && y1 == height - 1;
    if (!(fresh && whole && (!solid || camera == cameras.front()))) {
      rasterizer.clearRect(x0, y0, x1, y1, solid ? &camera->backgroundColor : nullptr);
    }
    fresh = false;
    rasterizer.setScissor(x0, y0, x1, y1);
    drawView(*camera, rasterizer);
  }
}

void rasterizeWorld(const Camera& camera, Rasterizer& rasterizer) {
  rasterizeWorld(std::vector<const Camera*>{&camera}, rasterizer);
}

void World3DPass::collect(std::vector<LayerKey>& layers) {
  if (!Camera::allCameras().empty() && !MeshRenderer::all().empty()) layers.push_back({});
}

void World3DPass::draw(std::size_t, DrawList& list) {
  const std::vector<Camera*> all = Camera::allCameras();
  if (all.empty()) return;
  const std::vector<const Camera*> cameras(all.begin(), all.end());
  rasterizeWorld(cameras, rasterizer_);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "render.world3d";
  sprite->bitmap = rasterizer_.sharedPicture();
  sprite->version = ++version_;
  sprite->smallerCopies = false;
  sprite->pixelsPerUnit = 1.0f;
  // One screen-sized picture, pixel for pixel.
  const float w = static_cast<float>(sprite->bitmap->width), h = static_cast<float>(sprite->bitmap->height);
  DrawItem item;
  item.sprite = sprite;
  const Color white = Color::white();
  const Vertex tl{{0, 0}, white, {0, 0}}, tr{{w, 0}, white, {1, 0}}, br{{w, h}, white, {1, 1}},
      bl{{0, h}, white, {0, 1}};
  item.vertices = {tl, tr, br, tl, br, bl};
  list.items.push_back(std::move(item));
}

}  // namespace tessalo::render
