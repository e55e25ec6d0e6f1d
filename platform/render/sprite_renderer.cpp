// World sprites: their rectangle and their triangles.
#include "platform/render/sprite_renderer.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite_library.hpp"

namespace tessalo::render {

using core::Vector2;

namespace {

// Keeps a list of the existing sprite components and turns each into a textured rectangle. A
// component enters the list when constructed and leaves it on destruction; all() hands out the
// active ones. The picture is looked up by name only when needed and kept until the library's
// generation changes, and bounds and drawing both build on the same local rectangle.
std::vector<SpriteRenderer*>& registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}

}  // namespace

SpriteRenderer::SpriteRenderer() { registry().push_back(this); }
SpriteRenderer::~SpriteRenderer() { std::erase(registry(), this); }
// Leaves the list early; the destructor's second erase then finds nothing and does no harm.
void SpriteRenderer::onDestroy() { std::erase(registry(), this); }

// Returns a fresh list in creation order, not sorting order, so creating or destroying sprites
// while walking it does not disturb the loop.
std::vector<SpriteRenderer*> SpriteRenderer::all() {
  std::vector<SpriteRenderer*> out;
  for (SpriteRenderer* s : registry()) {
    if (s->isActiveAndEnabled() && !s->isDestroying()) out.push_back(s);
  }
  return out;
}

void SpriteRenderer::setSprite(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  sprite_.reset();
}

std::shared_ptr<const Sprite> SpriteRenderer::spriteData() const {
  if (spriteName_.empty()) return nullptr;
  auto& library = SpriteLibrary::instance();
  // A changed generation also replaces a placeholder once its painter is registered.
  if (!sprite_ || spriteGeneration_ != library.generation()) {
    sprite_ = library.get(spriteName_);
    spriteGeneration_ = library.generation();
  }
  return sprite_;
}

core::Rect SpriteRenderer::localBounds() const {
  Vector2 s = size;
  // One side at zero or below discards both and uses the picture's own size: 200 pixels at 100 per
  // unit make 2 units.
  if (s.x <= 0.0f || s.y <= 0.0f) {
    auto sp = spriteData();
    s = sp ? sp->size() / sp->pixelsPerUnit : Vector2{1.0f, 1.0f};
  }
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

core::Rect SpriteRenderer::worldBounds() const {
  const core::Rect r = localBounds();
  const engine::Transform* t = transform();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners are needed because of rotation: a 2 by 2 square turned 45 degrees is about
  // 2.83 wide.
  for (Vector2 c : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
    const core::Vector3 w = t->transformPoint({c.x, c.y, 0.0f});
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::populate(DrawContext& ctx) const {
  core::Color c = color;
  c.a *= ctx.alpha;
  // Leaves before the lookup, so an invisible sprite triggers no painting.
  if (c.a <= 0.0f) return;
  const core::Rect r = localBounds();
  DrawItem item;
  item.clip = ctx.clip;
  item.sprite = spriteData();
  if (item.sprite && item.sprite->size().x > 0.0f) item.pixelScale = ctx.pixelsPerUnit * r.width / item.sprite->size().x;
  const float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
  const float v0 = flipY ? 0.0f : 1.0f, v1 = flipY ? 1.0f : 0.0f;  // v0 at the bottom edge
  const Vertex a{ctx.toScreen({r.xMin(), r.yMin(), 0}), c, {u0, v0}};
  const Vertex b{ctx.toScreen({r.xMin(), r.yMax(), 0}), c, {u0, v1}};
  const Vertex d{ctx.toScreen({r.xMax(), r.yMax(), 0}), c, {u1, v1}};
  const Vertex e{ctx.toScreen({r.xMax(), r.yMin(), 0}), c, {u1, v0}};
  item.vertices = {a, b, d, a, d, e};
  ctx.list->items.push_back(std::move(item));
}

}  // namespace tessalo::render
