// Collider shapes on Box2D fixtures: which body they go on, and rebuilding them when the object's
// scale or place on its body changes.
#include "platform/physics2d/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box2d_convert.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::physics2d {

using detail::fromB2;
using detail::toB2;

namespace {

// Shapes are rebuilt when the placement moves by more than this (world units).
constexpr float kPlacementTolerance = 1e-5f;

// Builds Box2D fixtures for a collider and keeps them on the right body. Refresh is the centre: it
// picks the nearest rigidbody's body or a static one of the collider's own, compares where the
// object lies on that body with the last build, and rebuilds if this or a setting changed. A
// rebuild destroys the old fixtures, then the subclass describes its shapes to a builder, which
// maps points into body space and sends each usable shape back as a fixture. Fixtures must go
// before their body, and after detaching from the world no Box2D pointer is used.
bool samePlacement(const std::vector<core::Vector2>& a, const std::vector<core::Vector2>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i].x - b[i].x) > kPlacementTolerance || std::fabs(a[i].y - b[i].y) > kPlacementTolerance)
      return false;
  }
  return true;
}

}  // namespace

// ---- ShapeBuilder ----

core::Vector2 ShapeBuilder::toBody(core::Vector2 local) const {
  return collider_.toBody(local);
}

void ShapeBuilder::addCircle(core::Vector2 center, float radius) const {
  b2CircleShape shape;
  shape.m_p = toB2(toBody(center));
  // The scale is the larger of the two axes, so a circle stays round: radius 0.5 at scale (2, 3)
  // becomes 1.5.
  shape.m_radius = std::fabs(radius) * scale_;
  if (!(shape.m_radius > 0.0f) || !std::isfinite(shape.m_radius)) return;
  collider_.addFixture(&shape);
}

void ShapeBuilder::addPolygon(const std::vector<core::Vector2>& points) const {
  if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return;
  std::vector<b2Vec2> mapped;
  float area = 0.0f;
  for (const core::Vector2& p : points) mapped.push_back(toB2(toBody(p)));
  // The cross products add up to twice the signed area: a 2 by 1 rectangle gives 4 or -4, halved
  // below to 2.
  for (std::size_t i = 0; i < mapped.size(); ++i) area += b2Cross(mapped[i], mapped[(i + 1) % mapped.size()]);
  // Box2D cannot take a polygon too small to weld (it would put a 2 x 2 box in its place).
  if (!(std::fabs(area) * 0.5f > b2_linearSlop * b2_linearSlop)) return;
  b2PolygonShape shape;
  shape.Set(mapped.data(), static_cast<int32>(mapped.size()));
  collider_.addFixture(&shape);
}

void ShapeBuilder::addEdge(core::Vector2 a, core::Vector2 b) const {
  const b2Vec2 v1 = toB2(toBody(a));
  const b2Vec2 v2 = toB2(toBody(b));
  if (!(b2DistanceSquared(v1, v2) > b2_linearSlop * b2_linearSlop)) return;
  b2EdgeShape shape;
  shape.SetTwoSided(v1, v2);
  collider_.addFixture(&shape);
}

void ShapeBuilder::addPolyline(const std::vector<core::Vector2>& points, bool closed) const {
  std::vector<b2Vec2> kept;
  for (const core::Vector2& p : points) {
    const b2Vec2 v = toB2(toBody(p));
    if (!v.IsValid()) continue;
    // Distance is taken from the last point kept, not the last one seen, so many tiny steps still
    // add up to a segment.
    if (kept.empty() || b2DistanceSquared(kept.back(), v) > b2_linearSlop * b2_linearSlop) kept.push_back(v);
  }
  if (closed) {
    // Points at the end that nearly meet the first are dropped, or the closing segment would be
    // too short.
    while (kept.size() > 1 && !(b2DistanceSquared(kept.back(), kept.front()) > b2_linearSlop * b2_linearSlop))
      kept.pop_back();
    if (kept.size() > 2) kept.push_back(kept.front());
  }
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
    b2EdgeShape shape;
    shape.SetTwoSided(kept[i], kept[i + 1]);
    collider_.addFixture(&shape);
  }
}

// ---- Collider2D ----

Collider2D::Collider2D() : world_(World::current()) {
  if (!world_) {
    core::Log::error(
        "[Physics2D]",
        "[Physics2D]a collider was added while no physics world exists; make the world after the engine");
    return;
  }
  world_->add(this);
}

Collider2D::~Collider2D() {
  if (!world_) return;
  // DestroyBody frees the fixtures on the body, so they are removed first, while their pointers
  // are valid.
  destroyShapes();
  if (ownBody_) world_->box2d().DestroyBody(ownBody_);
  world_->remove(this);
}

void Collider2D::detachFromWorld() {
  world_ = nullptr;
  rigidbody_ = nullptr;
  body_ = nullptr;
  ownBody_ = nullptr;
  fixtures_.clear();
}

void Collider2D::onEnable() {
  dirty_ = true;
  current_ = false;
  refresh();
}

void Collider2D::onDisable() {
  if (!world_) return;
  destroyShapes();
  if (ownBody_) {
    world_->box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  body_ = nullptr;
  rigidbody_ = nullptr;
}

void Collider2D::setOffset(core::Vector2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
  trigger_ = trigger;
  shapeChanged();
}

void Collider2D::setMaterial(PhysicsMaterial2D material) {
  material_ = material;
  // Friction and bounce can change on live fixtures, so no rebuild is needed; later fixtures read
  // material_.
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
  }
}

void Collider2D::shapeChanged() {
  dirty_ = true;
  refresh();
}

Rigidbody2D* Collider2D::findRigidbody() const {
  for (const engine::GameObject* o = gameObject(); o; o = o->parent()) {
    // A rigidbody that has no Box2D body is passed over and the search goes on to the parents.
    if (Rigidbody2D* body = o->getComponent<Rigidbody2D>(); body && body->body()) return body;
  }
  return nullptr;
}

void Collider2D::refresh() {
  if (!world_ || !isActiveAndEnabled()) return;
  if (current_ && !dirty_ && transform()->worldRevision() == seenRevision_) return;
  Rigidbody2D* rigidbody = findRigidbody();
  b2Body* target = nullptr;
  if (rigidbody) {
    // The collider has come under a rigidbody: its static body goes, and the null body_ makes the
    // check below see a change.
    if (ownBody_) {
      destroyShapes();
      world_->box2d().DestroyBody(ownBody_);
      ownBody_ = nullptr;
      body_ = nullptr;
    }
    target = rigidbody->body();
  } else {
    const b2Vec2 position = toB2(transform()->position().xy());
    const float angle = transform()->eulerAngles().z * core::kDeg2Rad;
    if (!ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = position;
      def.angle = angle;
      ownBody_ = world_->box2d().CreateBody(&def);
    } else if (ownBody_->GetPosition() != position || ownBody_->GetAngle() != angle) {
      // Moving the static body carries its fixtures along, so a pure move or turn needs no
      // rebuild.
      ownBody_->SetTransform(position, angle);
    }
    target = ownBody_;
  }
  if (rigidbody != rigidbody_ || target != body_) {
    // Must run while rigidbody_ and body_ still name the old owner, which the fixtures are removed
    // from.
    destroyShapes();
    rigidbody_ = rigidbody;
    body_ = target;
    dirty_ = true;
  }
  std::vector<core::Vector2> now = placement();
  if (dirty_ || !samePlacement(now, placement_)) {
    placement_ = std::move(now);
    rebuild();
  }
  current_ = !dirty_;
  seenRevision_ = transform()->worldRevision();
}

void Collider2D::movedWithBody() {
  // Takes over the new revision so that the next refresh can return early instead of comparing
  // placements.
  if (current_ && rigidbody_ && rigidbody_->pushed_) seenRevision_ = transform()->worldRevision();
}

bool Collider2D::sharesBodyTransform() const {
  return ownBody_ || (rigidbody_ && rigidbody_->gameObject() == gameObject());
}

core::Vector2 Collider2D::toBody(core::Vector2 local) const {
  if (sharesBodyTransform()) {
    // On the body's own object only the world scale stands between the object and the body.
    const core::Vector3 s = transform()->lossyScale();
    // Position and rotation are already in the body's transform: at scale (3, 2), local (2, 1)
    // becomes (6, 2).
    return {local.x * s.x, local.y * s.y};
  }
  const core::Vector3 world = transform()->transformPoint({local.x, local.y, 0.0f});
  // For a child object the world point is taken back into the body's frame: with the body at (10,
  // 0) unrotated, (12, 1) becomes (2, 1).
  return body_ ? fromB2(b2MulT(body_->GetTransform(), b2Vec2(world.x, world.y))) : world.xy();
}

std::vector<core::Vector2> Collider2D::placement() const {
  // The origin and two unit points pin down an affine map, so a change of place, turn, scale or
  // skew moves at least one.
  return {toBody({0.0f, 0.0f}), toBody({1.0f, 0.0f}), toBody({0.0f, 1.0f})};
}

void Collider2D::rebuild() {
  destroyShapes();
  if (!body_) return;
  const core::Vector3 s = transform()->lossyScale();
  buildShapes(ShapeBuilder(*this, std::max(std::fabs(s.x), std::fabs(s.y))));
  dirty_ = false;
  if (rigidbody_) rigidbody_->applyMass();
}

void Collider2D::addFixture(const b2Shape* shape) const {
  b2FixtureDef def;
  def.shape = shape;
  // Zero density keeps a trigger from adding mass to the body.
  def.density = trigger_ ? 0.0f : 1.0f;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.isSensor = trigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider2D::destroyShapes() {
  if (fixtures_.empty()) return;
  if (body_) {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  }
  fixtures_.clear();
  if (rigidbody_) rigidbody_->applyMass();
}

bool Collider2D::overlapPoint(core::Vector2 worldPoint) const {
  // Box2D edges contain no point, so an outline made of edges never matches.
  return std::any_of(fixtures_.begin(), fixtures_.end(),
                     [&](b2Fixture* f) { return f->TestPoint(toB2(worldPoint)); });
}

core::Rect Collider2D::bounds() const {
  if (fixtures_.empty() || !body_) {
    const core::Vector2 p = transform()->position().xy();
    return {p.x, p.y, 0.0f, 0.0f};
  }
  b2AABB all;
  // Starts inside out so that the first box replaces both corners: an unrotated 1 by 1 box centred
  // on the origin ends at -0.51 with width 1.02.
  all.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  all.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB box;
      shape->ComputeAABB(&box, body_->GetTransform(), i);
      all.Combine(box);
    }
  }
  // Polygons carry Box2D's thin skin (0.01), which the bounds include.
  return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
          all.upperBound.y - all.lowerBound.y};
}

}  // namespace tessalo::physics2d
