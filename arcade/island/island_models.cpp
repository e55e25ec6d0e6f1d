// The island's models.
#include "arcade/island/island_models.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "arcade/island/coconut_shy.hpp"
#include "arcade/island/island_layout.hpp"
#include "arcade/island/island_play.hpp"
#include "arcade/shared/model_kit.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/clip_poses.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"

namespace tessalo::arcade::island {

namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;
using model_kit::material;
using model_kit::part;
using render::Material;
using render::Mesh;
using render::Shading;

// Builds the island from simple meshes: buildIslandWorld sets up the ground, palms, outpost,
// coconut shy and campfire in one pass, while the make functions create pickups, coconuts and the
// rescue scene on demand. The builders draw on one set of meshes and materials held by looks(),
// and the meter and door lamp get materials of their own. groundHeight shapes the terrain and
// gives the palms and campfire their height, whereas the outpost and shy stand at kPlateau. Parts
// needed after building are handed back through IslandWorld.
struct Looks {
  std::shared_ptr<Mesh> box = Mesh::box();
  std::shared_ptr<Mesh> sphere = Mesh::sphere(10, 7);
  std::shared_ptr<Mesh> lowSphere = Mesh::sphere(6, 4);
  std::shared_ptr<Mesh> capsule = Mesh::capsule(10, 6);
  std::shared_ptr<Mesh> plane = Mesh::plane();
  std::shared_ptr<Material> sea = material({0.12f, 0.5f, 0.68f, 1}, Shading::Unlit);
  std::shared_ptr<Material> foam = material({0.75f, 0.92f, 0.95f, 0.55f}, Shading::Unlit);
  std::shared_ptr<Material> ground = material({1, 1, 1, 1});
  std::shared_ptr<Material> trunk = material({0.55f, 0.4f, 0.25f, 1});
  std::shared_ptr<Material> leaf = material({0.2f, 0.58f, 0.22f, 1});
  std::shared_ptr<Material> leafLight = material({0.32f, 0.7f, 0.28f, 1});
  std::shared_ptr<Material> nut = material({0.4f, 0.26f, 0.12f, 1}, Shading::Vertex);
  std::shared_ptr<Material> metal = material({0.62f, 0.66f, 0.7f, 1});
  std::shared_ptr<Material> metalDark = material({0.3f, 0.33f, 0.37f, 1});
  std::shared_ptr<Material> roof = material({0.45f, 0.22f, 0.18f, 1});
  std::shared_ptr<Material> door = material({1, 1, 1, 1});
  std::shared_ptr<Material> wood = material({0.7f, 0.5f, 0.3f, 1});
  std::shared_ptr<Material> woodDark = material({0.42f, 0.28f, 0.16f, 1});
  std::shared_ptr<Material> awning = material({1, 1, 1, 1});
  std::shared_ptr<Material> red = material({0.85f, 0.15f, 0.12f, 1});
  std::shared_ptr<Material> white = material({0.97f, 0.95f, 0.9f, 1});
  std::shared_ptr<Material> stone = material({0.55f, 0.54f, 0.52f, 1}, Shading::Vertex);
  std::shared_ptr<Material> cellGlow = material({0.3f, 1.0f, 0.9f, 1}, Shading::Unlit);
  std::shared_ptr<Material> flame = material({1.0f, 0.6f, 0.12f, 1}, Shading::Unlit);
  std::shared_ptr<Material> flameCore = material({1.0f, 0.92f, 0.45f, 1}, Shading::Unlit);
  std::shared_ptr<Material> hull = material({0.92f, 0.92f, 0.95f, 1});
  std::shared_ptr<Material> hullStripe = material({0.9f, 0.3f, 0.15f, 1});
  std::shared_ptr<Material> flare = material({1.0f, 0.3f, 0.25f, 1}, Shading::Unlit);
};

// Built on the first call and kept for the rest of the run, so each builder gets the same meshes
// and materials. The textures are attached before any caller can see the set.
Looks& looks() {
  static Looks l = [] {
    Looks k;
    auto stripes = std::make_shared<render::Bitmap>(8, 8);
    // (x + y) % 8 gives diagonal stripes, four pixels yellow and four dark. The period equals the
    // bitmap's size, so the pattern joins at the edges when textureScale repeats it.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        stripes->at(x, y) = render::packColor((x + y) % 8 < 4 ? Color(0.95f, 0.75f, 0.1f, 1) : Color(0.15f, 0.15f, 0.17f, 1));
    k.door->texture = stripes;
    k.door->textureScale = {2, 2};
    auto awning = std::make_shared<render::Bitmap>(8, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 8; ++x) awning->at(x, y) = render::packColor(x % 2 ? Color(0.9f, 0.15f, 0.15f, 1) : Color(1, 0.97f, 0.92f, 1));
    k.awning->texture = awning;
    return k;
  }();
  return l;
}

// ---- the ground ----

float smooth(float edge0, float edge1, float x) {
  // The two edges must differ, as their distance is the divisor. The clamp gives exactly 0 before
  // edge0 and 1 after edge1.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  // Eases in and out with no kink at either edge: a quarter of the way gives about 0.16, halfway
  // gives 0.5.
  return t * t * (3.0f - 2.0f * t);
}

Color groundColour(float h, float slope) {
  const Color sand(0.93f, 0.84f, 0.6f, 1), grass(0.38f, 0.66f, 0.3f, 1), rock(0.56f, 0.52f, 0.47f, 1),
      wet(0.78f, 0.68f, 0.48f, 1);
  // The order matters: height decides first near the water, so a steep face on the beach stays
  // sand and only ground from 0.75 up can turn to rock by its slope.
  if (h < 0.15f) return wet;
  if (h < 0.75f) return sand;
  if (slope > 0.55f || h > 4.5f) return rock;
  return grass;
}

// Samples groundHeight on a grid of 48 by 48 cells centred on the origin, from -64 to 64, which
// makes each cell about 2.67 units wide.
std::shared_ptr<Mesh> terrainMesh() {
  constexpr int kCells = 48;
  constexpr float kSize = 128.0f;
  auto m = std::make_shared<Mesh>();
  const float step = kSize / kCells;
  // Each triangle has vertices of its own, so that the flat colours follow the faces.
  auto at = [&](int i, int j) {
    const float x = -kSize / 2 + step * static_cast<float>(i), z = -kSize / 2 + step * static_cast<float>(j);
    return Vector3{x, groundHeight(x, z), z};
  };
  auto tri = [&](Vector3 a, Vector3 b, Vector3 c) {
    const float hi = std::max({a.y, b.y, c.y}), lo = std::min({a.y, b.y, c.y});
    // The slope is the triangle's height difference over one cell's side: a rise of 1.6 across
    // 2.67 gives 0.6, enough for rock.
    Color colour = groundColour((a.y + b.y + c.y) / 3.0f, (hi - lo) / step);
    // A little light and dark from face to face, so that level ground still reads as ground.
    const unsigned hash = static_cast<unsigned>(m->vertices.size()) * 2654435761u;
    // The factor runs from 0.94 to 1.04. It is derived from the vertex count so far, so the same
    // terrain gets the same shading on each build.
    const float shade = 0.94f + 0.1f * static_cast<float>((hash >> 16) & 255u) / 255.0f;
    colour = Color(colour.r * shade, colour.g * shade, colour.b * shade, 1);
    for (const Vector3& v : {a, b, c}) {
      // Taken before the push below, so the index is that of the vertex about to be added.
      m->triangles.push_back(static_cast<int>(m->vertices.size()));
      m->vertices.push_back(v);
      m->colors.push_back(colour);
    }
  };
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      const Vector3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // A cell is dropped only when its highest corner is under -0.3, so cells that cross the
      // waterline are kept whole.
      if (std::max({a.y, b.y, c.y, d.y}) < -0.3f) continue;  // under the opaque sea: never seen
      // Clockwise seen from above (+y) in this left-handed space.
      tri(a, d, c);
      tri(a, c, b);
    }
  }
  // As no vertex is shared between triangles, each face keeps its own normal and looks flat.
  m->recalculateNormals();
  return m;
}

void buildGround() {
  Looks& k = looks();
  GameObject* g = GameObject::create("Terrain");
  auto mesh = terrainMesh();
  auto* r = g->addComponent<render::MeshRenderer>();
  r->mesh = mesh;
  r->material = k.ground;
  // The collider uses the drawn mesh, so the ground walked on matches the ground seen, and the
  // dropped undersea cells have no collider either.
  g->addComponent<physics3d::MeshCollider>()->setMesh(mesh);
  GameObject* sea = GameObject::create("Sea");
  // A ring from under the beach out to the horizon: the island's middle is never painted twice.
  // Cut into cells about as long as they are wide, so that no triangle spans much empty screen.
  auto ring = std::make_shared<Mesh>();
  constexpr int kSides = 48;
  // The gaps widen with the radius to match the sides: at 256 one of the 48 sides is about 33.5
  // long, and the next ring lies 44 further out.
  const float radii[] = {34, 40, 47, 55, 65, 77, 91, 108, 128, 152, 181, 215, 256, 300};
  constexpr int kRings = static_cast<int>(sizeof(radii) / sizeof(radii[0]));
  for (int i = 0; i < kSides; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / kSides;
    for (float radius : radii) ring->vertices.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
  }
  for (int i = 0; i < kSides; ++i) {
    // The last side wraps to spoke 0, which closes the ring without a second set of vertices.
    const int next = (i + 1) % kSides;
    for (int j = 0; j + 1 < kRings; ++j) {
      // Vertices are stored spoke by spoke, kRings to a spoke, so the neighbour outwards is the
      // next index and the neighbour sideways is kRings further on.
      const int in = i * kRings + j, out = in + 1, nextIn = next * kRings + j, nextOut = nextIn + 1;
      for (int v : {in, out, nextOut, in, nextOut, nextIn}) ring->triangles.push_back(v);
    }
  }
  ring->recalculateNormals();
  part(sea, ring, {}, {1, 1, 1}, k.sea)->getComponent<render::MeshRenderer>()->material->twoSided = true;
  // The surf ring just off the beach.
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 24.0f;
    // A circle of radius 41.8 split into 24 needs about 10.9 per strip; 11.5 makes neighbours
    // overlap. The turn, converted to degrees, lays each strip along the shore.
    part(sea, k.box, {41.8f * std::sin(a), 0.02f, 41.8f * std::cos(a)}, {11.5f, 0.02f, 0.8f}, k.foam,
         {0, a * 57.29578f, 0});
  }
  // Shallow water all round holds the player on the island.
  for (int i = 0; i < 32; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 32.0f;
    GameObject* wall = GameObject::create("Shore", sea);
    wall->transform()->setPosition({42.5f * std::sin(a), 1.0f, 42.5f * std::cos(a)});
    wall->transform()->setEulerAngles({0, a * 57.29578f, 0});
    // At radius 42.5 each of the 32 walls has about 8.3 units to cover, so a length of 10 leaves
    // no gap at the corners. Centred at height 1, they reach from -2 to 4.
    wall->addComponent<physics3d::BoxCollider>()->setSize({10.0f, 6.0f, 1.0f});
  }
}

// `at` is the foot of the trunk, `lean` and `turn` are in degrees, and the palm bends towards its
// own +z, which `turn` then swings round the vertical.
void palm(Vector3 at, float lean, float turn, float height) {
  Looks& k = looks();
  GameObject* p = GameObject::create("Palm");
  p->transform()->setPosition(at);
  p->transform()->setEulerAngles({0, turn, 0});
  auto* hit = p->addComponent<physics3d::CapsuleCollider>();
  hit->setRadius(0.35f);
  hit->setHeight(height);
  // The capsule stays upright from the foot to the full height; it does not follow the bend of the
  // trunk.
  hit->setCenter({0, height / 2, 0});
  // A trunk of four faceted segments bending with the lean, a crown of six fronds, two coconuts: few
  // triangles, since the island has many palms.
  const int segments = 4;
  // How far the top is shifted sideways: a height of 6 with a lean of 20 gives 2 units.
  const float bend = height * lean / 60.0f;
  for (int s = 0; s < segments; ++s) {
    // The middle of the segment as a share of the height: 0.125, 0.375, 0.625 and 0.875. The shift
    // grows with its square and the tilt in proportion, so the trunk curves more the higher it
    // gets.
    const float f = (static_cast<float>(s) + 0.5f) / segments;
    const float width = 0.42f - 0.05f * static_cast<float>(s);
    part(p, k.box, {0, height * f, bend * f * f}, {width, height / segments * 1.02f, width}, s % 2 ? k.trunk : k.woodDark,
         {lean * f, 45.0f * static_cast<float>(s % 2), 0});
  }
  const Vector3 crown{0, height, bend};
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f + 15.0f;
    // The turn sits on this parent and the droop of 22 degrees on the box inside it, so each frond
    // hangs outwards in its own direction.
    GameObject* frond = GameObject::create("Frond", p);
    frond->transform()->setLocalPosition(crown);
    frond->transform()->setLocalEulerAngles({0, a, 0});
    part(frond, k.box, {0, -0.2f, 1.5f}, {0.9f, 0.08f, 3.2f}, i % 2 ? k.leaf : k.leafLight, {22, 0, 0});
  }
  for (int i = 0; i < 2; ++i) {
    // The angles are 0 and 3 radians, which puts the two nuts on nearly opposite sides of the
    // trunk.
    const float a = static_cast<float>(i) * 3.0f;
    part(p, k.lowSphere, {0.3f * std::sin(a), height - 0.3f, bend + 0.3f * std::cos(a)}, {0.35f, 0.35f, 0.35f}, k.nut);
  }
}

void buildPalms() {
  // The seed is fixed so that the palms do not move from run to run. Adding or removing a draw
  // shifts the values of the palms placed after it.
  core::Random random(2027);
  for (int i = 0; i < 26; ++i) {
    // Palms are about 0.24 radians apart, so a jitter of up to 0.1 either way cannot swap two
    // neighbours.
    const float a = static_cast<float>(i) * 6.2831853f / 26.0f + random.range(-0.1f, 0.1f);
    const float r = random.range(33.0f, 39.0f);
    const float x = r * std::sin(a), z = r * std::cos(a);
    // Heading a points away from the middle, so the added 180 degrees makes the shore palms lean
    // inland.
    palm({x, groundHeight(x, z), z}, random.range(8.0f, 22.0f), a * 57.29578f + 180.0f, random.range(5.0f, 7.5f));
  }
  // A few inland, off the paths.
  for (const core::Vector2 p : {core::Vector2{26, -6}, {-27, -4}, {24, 16}, {-3, 20}, {-26, -22}, {24, -26}}) {
    // The second coordinate of these points is the world's z, not a height.
    palm({p.x, groundHeight(p.x, p.y), p.y}, random.range(4.0f, 12.0f), random.range(0.0f, 360.0f), random.range(5.5f, 7.0f));
  }
}

// Draws `charge` lit bars and leaves the rest dark. Each bar is 4 pixels wide with 1 between: the
// first covers columns 2 to 5, the fourth 17 to 20.
std::shared_ptr<const render::Bitmap> meterPicture(int charge) {
  auto b = std::make_shared<render::Bitmap>(24, 8, render::packColor({0.08f, 0.1f, 0.12f, 1}));
  for (int i = 0; i < kFullCharge; ++i) {
    const Color c = i < charge ? Color(0.25f, 1.0f, 0.6f, 1) : Color(0.3f, 0.12f, 0.1f, 1);
    for (int y = 2; y < 6; ++y)
      for (int x = 2 + 5 * i; x < 6 + 5 * i; ++x) b->at(x, y) = render::packColor(c);
  }
  return b;
}

// For pieces that must block the way. Ribs, crates and other decoration call part directly and get
// no collider here.
void solid(GameObject* parent, Vector3 at, Vector3 size, const std::shared_ptr<Material>& look) {
  GameObject* o = part(parent, looks().box, at, size, look);
  o->setName("Wall");
  o->addComponent<physics3d::BoxCollider>();
}

void buildOutpost(IslandWorld& w) {
  Looks& k = looks();
  const float x0 = kOutpostDoor.x, z0 = kOutpostDoor.y, g = kPlateau;
  GameObject* o = GameObject::create("Outpost");
  // The local origin is the middle of the doorway at ground level: +z leads into the room and -z
  // out to the generator zone.
  o->transform()->setPosition({x0, g, z0});
  const float halfW = 4.0f, depth = kOutpostDepth, wallH = 3.2f, t = 0.3f;
  // Front wall with the doorway (2.2 wide, 2.6 high), side walls, back wall, roof, floor.
  solid(o, {-(halfW + 1.1f) / 2, wallH / 2, 0}, {halfW - 1.1f, wallH, t}, k.metal);
  // Each front panel is 2.9 wide and centred 2.55 from the middle, so it spans 1.1 to 4.0 and
  // leaves the doorway 2.2 wide.
  solid(o, {(halfW + 1.1f) / 2, wallH / 2, 0}, {halfW - 1.1f, wallH, t}, k.metal);
  // The lintel fills the height from 2.6 to 3.2, which keeps the opening just as tall as the door.
  solid(o, {0, 2.6f + (wallH - 2.6f) / 2, 0}, {2.2f, wallH - 2.6f, t}, k.metal);
  solid(o, {-halfW, wallH / 2, depth / 2}, {t, wallH, depth}, k.metal);
  solid(o, {halfW, wallH / 2, depth / 2}, {t, wallH, depth}, k.metal);
  solid(o, {0, wallH / 2, depth}, {2 * halfW, wallH, t}, k.metal);
  solid(o, {0, wallH + 0.15f, depth / 2}, {2 * halfW + 0.8f, 0.3f, depth + 0.8f}, k.roof);
  part(o, k.box, {0, 0.03f, depth / 2}, {2 * halfW, 0.06f, depth}, k.metalDark);
  // Ribs on the walls.
  for (float x : {-3.0f, -2.0f, 2.0f, 3.0f}) part(o, k.box, {x, wallH / 2, -0.2f}, {0.12f, wallH, 0.1f}, k.metalDark);
  // The shelf on the back wall, with crates about the room.
  part(o, k.box, {0, 1.0f, depth - 0.45f}, {3.0f, 0.1f, 0.6f}, k.wood);
  part(o, k.box, {-3.0f, 0.5f, depth - 1.2f}, {1.0f, 1.0f, 1.0f}, k.wood);
  part(o, k.box, {3.0f, 0.4f, 2.0f}, {0.8f, 0.8f, 0.8f}, k.woodDark);
  // The generator beside the door, with its meter and the lamp over the doorway.
  solid(o, {2.9f, 0.8f, -1.1f}, {1.6f, 1.6f, 1.4f}, k.metalDark);
  part(o, k.box, {2.9f, 1.7f, -1.1f}, {1.2f, 0.2f, 1.0f}, k.metal);
  GameObject* meter = part(o, k.box, {2.9f, 1.0f, -1.82f}, {1.2f, 0.45f, 0.02f}, material({1, 1, 1, 1}, Shading::Unlit));
  meter->setName("Meter");
  w.meter = meter->getComponent<render::MeshRenderer>();
  // One picture for each charge from 0 to kFullCharge inclusive, so the charge itself is the index
  // into meterPictures.
  for (int c = 0; c <= kFullCharge; ++c) w.meterPictures.push_back(meterPicture(c));
  w.meter->material->texture = w.meterPictures[0];
  auto lamp = material({1.0f, 0.15f, 0.1f, 1}, Shading::Unlit);
  part(o, k.sphere, {0, 2.95f, -0.25f}, {0.35f, 0.35f, 0.35f}, lamp);

  // The zone before the door; the door is its child, its clips slide the door into the wall.
  GameObject* zone = GameObject::create("Generator zone");
  // The trigger reaches from 4 to 1 units before the doorway and from the plateau up to a height
  // of 3.
  zone->transform()->setPosition({x0, g + 1.5f, z0 - 2.5f});
  auto* area = zone->addComponent<physics3d::BoxCollider>();
  area->setSize({3.5f, 3.0f, 3.0f});
  area->setTrigger(true);
  auto* anim = zone->addComponent<ui::Animation>();
  // The Animation holds clip names and lengths, while the ClipPoses below hold the movement. Names
  // and end times must agree between the two.
  anim->addClip("dooropen", 1.0f);
  anim->addClip("doorshut", 1.0f);
  GameObject* door = GameObject::create("door", zone);
  door->setTag("playerDoor");
  // The 2.5 cancels the zone's offset, placing the door in the wall's plane. The -0.2 puts its
  // centre 1.3 above the plateau, half its height, so it rests on the ground.
  door->transform()->setLocalPosition({0, -0.2f, 2.5f});
  door->addComponent<physics3d::BoxCollider>()->setSize({2.2f, 2.6f, 0.2f});
  part(door, k.box, {}, {2.2f, 2.6f, 0.2f}, k.door);
  part(door, k.box, {0.8f, 0, -0.12f}, {0.12f, 0.5f, 0.08f}, k.metalDark);
  door->addComponent<audio::AudioSource>();
  door->addComponent<DoorManager>();
  auto* poses = zone->addComponent<ui::ClipPoses>();
  // `shut` repeats the door's starting position, so the first opening begins without a jump. The
  // slide of 2.3 exceeds the door's width of 2.2 and clears the doorway.
  const Vector3 shut{0, -0.2f, 2.5f}, open{2.3f, -0.2f, 2.5f};
  poses->addTrack("dooropen", door, {{0.0f, shut, {}}, {1.0f, open, {}}});
  poses->addTrack("doorshut", door, {{0.0f, open, {}}, {1.0f, shut, {}}});
  w.zone = zone->addComponent<TriggerZone>();
  // The zone gets the very material made for the lamp, which ties the lamp's look to the zone.
  w.zone->doorLight = lamp;
}

void buildShy(IslandWorld& w) {
  Looks& k = looks();
  const float g = kPlateau, cx = kThrowZone.x;
  GameObject* stall = GameObject::create("Coconut shy");
  stall->transform()->setPosition({cx, g, kStallFront});
  // The counter, the posts, the striped awning and the back board.
  solid(stall, {0, 0.4f, 0.5f}, {8.0f, 0.8f, 1.0f}, k.wood);
  part(stall, k.box, {0, 0.83f, 0.5f}, {8.2f, 0.06f, 1.1f}, k.woodDark);
  for (float x : {-3.9f, 3.9f}) {
    solid(stall, {x, 1.7f, 0.5f}, {0.25f, 3.4f, 0.25f}, k.white);
    solid(stall, {x, 1.7f, 4.5f}, {0.25f, 3.4f, 0.25f}, k.white);
  }
  part(stall, k.box, {0, 3.5f, 2.5f}, {8.4f, 0.15f, 4.6f}, k.awning, {-8, 0, 0});
  part(stall, k.box, {0, 3.2f, 0.3f}, {8.4f, 0.5f, 0.1f}, k.awning);
  solid(stall, {0, 1.7f, 4.7f}, {8.0f, 3.4f, 0.2f}, material({0.2f, 0.35f, 0.55f, 1}));
  // The shelf the targets stand on.
  const float eye = g + 1.6f;
  // A coconut thrown level from the zone's middle drops this far on the way to the targets.
  const float drop = 0.57f;
  // The throw covers 10 units at 30 a second, a third of a second, in which ordinary gravity pulls
  // a coconut down by roughly the 0.57 used here. A change to throwSpeed or the zone's distance
  // needs a new drop.
  const float centre = eye - drop;
  // The foot of the targets: an eye height of 2.6 gives a centre of 2.03 and a base of 1.56, where
  // 0.02 is the gap above the shelf.
  const float base = centre - kTargetSize / 2 - 0.02f;
  part(stall, k.box, {0, base - g - 0.05f, kTargetLine - kStallFront + 0.2f}, {7.0f, 0.1f, 0.8f}, k.woodDark);
  // The support is 0.46 tall and stands on the ground, so its top meets the underside of the shelf
  // board.
  solid(stall, {0, (base - g) / 2 - 0.05f, kTargetLine - kStallFront + 0.2f}, {7.0f, base - g - 0.1f, 0.6f}, k.wood);
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * kTargetSpread;
    // The order root, hinge, target matters: TargetCollision::awake looks for the Animation
    // exactly two levels above the target.
    GameObject* root = GameObject::create("Target root", stall);
    root->transform()->setLocalPosition({x, base - g, kTargetLine - kStallFront});
    auto* anim = root->addComponent<ui::Animation>();
    anim->addClip("down", 0.3f);
    anim->addClip("up", 0.4f);
    // The hinge sits at the target's foot, so turning it by 85 degrees tips the target backwards
    // about its base instead of spinning it about its centre.
    GameObject* hinge = GameObject::create("Hinge", root);
    auto* poses = root->addComponent<ui::ClipPoses>();
    poses->addTrack("down", hinge, {{0.0f, {}, {}}, {0.3f, {}, {85, 0, 0}}});
    poses->addTrack("up", hinge, {{0.0f, {}, {85, 0, 0}}, {0.4f, {}, {}}});
    GameObject* target = GameObject::create("Target", hinge);
    target->transform()->setLocalPosition({0, kTargetSize / 2 + 0.02f, 0});
    auto* hit = target->addComponent<physics3d::BoxCollider>();
    // Deep, so that a coconut at full speed cannot pass through between two physics steps.
    hit->setSize({kTargetSize, kTargetSize, 1.2f});
    // Half the depth is added to the centre, so the box starts at the target's plane and all its
    // extra depth lies behind.
    hit->setCenter({0, 0, 0.6f});
    part(target, k.sphere, {0, 0, 0}, {kTargetSize, kTargetSize, 0.08f}, k.red);
    // Each smaller disc stands 0.045 nearer the thrower, so the larger one behind does not cover
    // it.
    part(target, k.sphere, {0, 0, -0.045f}, {kTargetSize * 0.7f, kTargetSize * 0.7f, 0.08f}, k.white);
    part(target, k.sphere, {0, 0, -0.09f}, {kTargetSize * 0.4f, kTargetSize * 0.4f, 0.08f}, k.red);
    part(target, k.box, {0, -kTargetSize / 2, 0.05f}, {0.08f, 0.3f, 0.08f}, k.woodDark);
    target->addComponent<audio::AudioSource>();
    target->addComponent<TargetCollision>();
  }
  // The prize on show at the counter's end: moved 1 along its x and given as a real cell on a win.
  GameObject* prize = GameObject::create("powerCell", stall);
  prize->transform()->setLocalPosition({1.0f, 1.0f, -1.0f});
  part(prize, k.capsule, {}, {0.35f, 0.3f, 0.35f}, k.cellGlow);
  part(prize, k.box, {0, 0.32f, 0}, {0.25f, 0.1f, 0.25f}, k.metal);
  part(stall, k.box, {1.0f, 0.45f, -1.0f}, {0.2f, 0.9f, 0.2f}, k.white);  // the prize's post
  stall->addComponent<audio::AudioSource>();
  w.stall = stall->addComponent<CoconutWin>();
  // Built at the origin for the moment; CoconutWin::update sets its position and rotation straight
  // away.
  w.stall->cellPrefab = [] { return makePowerCell({}); };

  GameObject* zone = GameObject::create("Throw zone");
  zone->transform()->setPosition({cx, g + 1.5f, kThrowZone.y});
  auto* area = zone->addComponent<physics3d::BoxCollider>();
  // The zone covers z from -4 to 0. The white line at local z 2 marks its front edge, where
  // throwing ends.
  area->setSize({6.0f, 3.0f, 4.0f});
  area->setTrigger(true);
  w.throwZone = zone->addComponent<ThrowTrigger>();
  // The line to stand behind.
  part(zone, k.box, {0, -1.48f, 2.0f}, {6.0f, 0.03f, 0.15f}, k.white);
}

// Shows the flames while the campfire's particles play.
class Blaze final : public engine::Component {
 public:
  // Set by buildCampfire after the component is added; update does nothing until both pointers are
  // there.
  ui::ParticleSystem* particles = nullptr;
  GameObject* flames = nullptr;

 protected:
  void update() override {
    if (!particles || !flames) return;
    // The particle system is the only switch: starting or stopping it shows or hides the flames,
    // with no second flag to keep in step.
    const bool burning = particles->isPlaying();
    if (flames->activeSelf() != burning) flames->setActive(burning);
    if (!burning) return;
    const float t = static_cast<float>(engine::Time::time());
    // Two waves of unrelated speed keep the flicker from looking regular; the width stays between
    // 0.8 and 1.2.
    const float s = 1.0f + 0.12f * std::sin(t * 17.0f) + 0.08f * std::sin(t * 29.0f);
    flames->transform()->setLocalScale({s, 1.0f + 0.2f * std::sin(t * 11.0f), s});
  }
};

void buildCampfire(IslandWorld& w) {
  Looks& k = looks();
  const float x = kCampfire.x, z = kCampfire.y;
  GameObject* fire = GameObject::create("campfire");
  fire->transform()->setPosition({x, groundHeight(x, z), z});
  auto* hit = fire->addComponent<physics3d::BoxCollider>();
  hit->setSize({1.8f, 1.0f, 1.8f});
  hit->setCenter({0, 0.5f, 0});
  auto* crackle = fire->addComponent<audio::AudioSource>();
  crackle->setClip("crackle");
  crackle->loop = true;
  for (int i = 0; i < 9; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 9.0f;
    part(fire, k.lowSphere, {0.85f * std::sin(a), 0.1f, 0.85f * std::cos(a)}, {0.45f, 0.3f, 0.4f}, k.stone);
  }
  // Four sticks, each turned 45 degrees from the last and tilted by 28, cross in the middle to
  // form the pile.
  for (int i = 0; i < 4; ++i) part(fire, k.box, {0, 0.35f, 0}, {0.16f, 0.16f, 1.5f}, k.woodDark, {-28, 45.0f * static_cast<float>(i), 0});
  GameObject* glow = GameObject::create("Fire", fire);
  auto* particles = glow->addComponent<ui::ParticleSystem>();
  particles->loop = true;
  particles->duration = 1.0f;
  particles->burstCount = 6;
  particles->rateOverTime = 30.0f;
  particles->startLifetime = 0.9f;
  particles->startSpeed = 1.2f;
  particles->startSize = 0.35f;
  // Negative gravity makes the sparks drift upwards.
  particles->gravityModifier = -0.15f;
  particles->startColor = Color(1.0f, 0.7f, 0.25f, 1);
  particles->useAutoRandomSeed = false;
  particles->randomSeed = 5;
  glow->transform()->setLocalPosition({0, 0.6f, 0});
  GameObject* flames = GameObject::create("Flames", fire);
  part(flames, k.capsule, {0, 0.7f, 0}, {0.8f, 0.6f, 0.8f}, k.flame);
  part(flames, k.capsule, {0.2f, 0.9f, 0.1f}, {0.4f, 0.6f, 0.4f}, k.flameCore);
  part(flames, k.capsule, {-0.2f, 0.8f, -0.15f}, {0.35f, 0.45f, 0.35f}, k.flameCore);
  flames->setActive(false);
  // Added to the fire and not to the flames, because a component on a deactivated object gets no
  // update and could never switch itself back on.
  auto* blaze = fire->addComponent<Blaze>();
  blaze->particles = particles;
  blaze->flames = flames;
  // Driftwood to sit on.
  part(fire, k.capsule, {1.9f, 0.2f, 0.6f}, {0.4f, 0.9f, 0.4f}, k.trunk, {0, 30, 90});
  w.campfire = fire;
}

}  // namespace

float groundHeight(float x, float z) {
  // The distance from the centre drives the last step, which blends whatever height has built up
  // into -2.5 between 36 and 50. At 43 it is halfway, so level ground at 1.0 drops to -0.75.
  const float r = std::sqrt(x * x + z * z);
  float h = kPlateau;
  // Rolling ground and hills away from the middle, where the paths run and the buildings stand.
  const float middle = std::max(std::abs(x) / 24.0f, std::abs(z + 6.0f) / 27.5f);
  // Zero inside the rectangle of x from -24 to 24 and z from -33.5 to 21.5, which keeps the
  // building area exactly level; the rolling and the hills reach full strength at 1.4 times that
  // size.
  const float roll = smooth(1.0f, 1.4f, middle);
  h += roll * 0.45f * std::sin(x * 0.23f) * std::cos(z * 0.19f);
  for (const auto& [hx, hz, height, spread] : {std::array<float, 4>{-2, 36, 8.0f, 8}, {-24, 28, 5.0f, 7},
                                               {21, 31, 6.0f, 7}}) {
    const float d2 = (x - hx) * (x - hx) + (z - hz) * (z - hz);
    // A bell-shaped hill: its full height at the centre and about 61 percent of it one `spread`
    // away. The roll factor stops its foot from lifting the level middle.
    h += roll * height * std::exp(-d2 / (2 * spread * spread));
  }
  // Down to the beach and the sea floor.
  return h - smooth(36.0f, 50.0f, r) * (h + 2.5f);
}

// The outpost, shy and campfire builders fill in `w`; the ground and palms leave nothing in it.
// The objects belong to the scene, and the result only points at them.
IslandWorld buildIslandWorld() {
  IslandWorld w;
  buildGround();
  buildPalms();
  buildOutpost(w);
  buildShy(w);
  buildCampfire(w);
  return w;
}

GameObject* makePowerCell(Vector3 at) {
  Looks& k = looks();
  GameObject* cell = GameObject::create("Power cell");
  cell->transform()->setPosition(at);
  auto* hit = cell->addComponent<physics3d::SphereCollider>();
  // Wider than the visible cell, so walking close by is enough to touch it.
  hit->setRadius(0.8f);
  hit->setTrigger(true);
  GameObject* body = GameObject::create("Body", cell);
  // The tilt is on a child, leaving the root with its collider upright and free to be placed or
  // turned by others.
  body->transform()->setLocalEulerAngles({0, 0, 20});
  part(body, k.capsule, {}, {0.4f, 0.32f, 0.4f}, k.cellGlow);
  part(body, k.box, {0, 0.36f, 0}, {0.3f, 0.12f, 0.3f}, k.metal);
  part(body, k.box, {0, -0.36f, 0}, {0.3f, 0.12f, 0.3f}, k.metal);
  part(body, k.box, {0, 0.46f, 0}, {0.1f, 0.1f, 0.1f}, k.metalDark);
  cell->addComponent<PowerCell>();
  return cell;
}

GameObject* makeMatches(Vector3 at) {
  Looks& k = looks();
  GameObject* m = GameObject::create("Matches");
  m->transform()->setPosition(at);
  auto* hit = m->addComponent<physics3d::SphereCollider>();
  hit->setRadius(0.8f);
  // A trigger, so the matches on the shelf can be reached without blocking the player.
  hit->setTrigger(true);
  part(m, k.box, {}, {0.45f, 0.14f, 0.28f}, k.red);
  part(m, k.box, {0, 0.075f, 0}, {0.36f, 0.01f, 0.2f}, material({1.0f, 0.85f, 0.35f, 1}, Shading::Unlit));
  m->addComponent<Matches>();
  return m;
}

GameObject* makeCoconut() {
  GameObject* c = GameObject::create("coconut");
  auto* body = c->addComponent<physics3d::Rigidbody>();
  body->setMass(0.5f);
  // Half of the 0.3 drawn below, so the collider fits the visible nut.
  c->addComponent<physics3d::SphereCollider>()->setRadius(0.15f);
  part(c, looks().sphere, {}, {0.3f, 0.3f, 0.3f}, looks().nut);
  // Each coconut schedules its own removal when it wakes, so the thrower keeps no list of them.
  c->addComponent<TidyObject>();
  return c;
}

GameObject* makeRescue() {
  Looks& k = looks();
  GameObject* r = GameObject::create("Rescue");
  GameObject* boat = GameObject::create("Boat", r);
  part(boat, k.box, {0, 0.5f, 0}, {3.2f, 1.2f, 8.0f}, k.hull);
  part(boat, k.box, {0, 0.3f, 0}, {3.25f, 0.3f, 8.05f}, k.hullStripe);
  part(boat, k.box, {0, 1.3f, -4.0f}, {2.2f, 1.0f, 1.6f}, k.hull, {0, 45, 0});
  part(boat, k.box, {0, 1.8f, 0.8f}, {2.4f, 1.6f, 2.8f}, k.white);
  part(boat, k.box, {0, 2.0f, -0.6f}, {2.0f, 0.6f, 0.05f}, material({0.3f, 0.55f, 0.8f, 1}, Shading::Unlit));
  part(boat, k.box, {0, 3.6f, 1.2f}, {0.15f, 2.2f, 0.15f}, k.metalDark);
  part(boat, k.box, {0.5f, 4.4f, 1.2f}, {0.9f, 0.5f, 0.05f}, k.hullStripe);
  GameObject* flare = GameObject::create("Flare", r);
  part(flare, k.sphere, {}, {0.9f, 0.9f, 0.9f}, k.flare);
  auto* anim = r->addComponent<ui::Animation>();
  anim->addClip("rescue", 8.0f);
  auto* poses = r->addComponent<ui::ClipPoses>();
  // The root stays at the origin, so the key positions below are world positions. Offsets from the
  // campfire end the boat's run straight in front of it, 28 units further south.
  const float x = kCampfire.x;
  poses->addTrack("rescue", boat,
                  {{0.0f, {x + 30, 0, -118}, {0, -20, 0}}, {5.0f, {x + 6, 0, -72}, {0, -8, 0}}, {8.0f, {x, 0, -56}, {0, 0, 0}}});
  poses->addTrack("rescue", flare,
                  {{0.0f, {x + 30, -5, -118}, {}}, {1.0f, {x + 29, 4, -114}, {}}, {4.0f, {x + 24, 26, -100}, {}},
                   {8.0f, {x + 20, 14, -92}, {}}});
  // Puts the boat and flare at their starting keys before the clip plays, so neither appears at
  // the origin first.
  poses->pose("rescue", 0.0f);
  anim->play("rescue");
  return r;
}

}  // namespace tessalo::arcade::island
