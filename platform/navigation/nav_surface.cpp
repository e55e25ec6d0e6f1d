// Baking with Recast (heightfield, obstacle footprints cut out, erosion by the agent radius, regions,
// polygons) and path finding with Detour.
#include "platform/navigation/nav_surface.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::navigation {

namespace detail {

// Owns the Detour mesh and the query that searches it. The query points into the mesh, so it is
// freed first; both free calls accept null, which lets a half-built one be dropped.
struct NavData {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  int polygons = 0;
  ~NavData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

}  // namespace detail

namespace {

// The longest run of polygons a search returns; a longer way is cut off there and ends short of
// the goal.
constexpr int kMaxPathPolys = 256;
// Counts the start point too, which findPath() drops, so at most 63 corners reach the caller.
constexpr int kMaxCorners = 64;
// Set on each polygon by bake() and asked for by the filter; a polygon without a matching flag is
// not searched.
constexpr unsigned short kWalkFlag = 1;

std::vector<NavSurface*>& enabledSurfaces() {
  static std::vector<NavSurface*> surfaces;
  return surfaces;
}

// Recast's objects freed on every way out of the bake.
struct BakeParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~BakeParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

// Defined here and not in the header because the unique_ptr member needs the complete NavData.
NavSurface::NavSurface() = default;

NavSurface::~NavSurface() {
  std::erase(enabledSurfaces(), this);
}

void NavSurface::onEnable() {
  // Enabling again moves the surface to the end of the list, which makes it the current one.
  std::erase(enabledSurfaces(), this);
  enabledSurfaces().push_back(this);
}

void NavSurface::onDisable() {
  std::erase(enabledSurfaces(), this);
}

NavSurface* NavSurface::current() {
  // Disabling the last surface hands the role back to the one enabled before it.
  return enabledSurfaces().empty() ? nullptr : enabledSurfaces().back();
}

int NavSurface::polygonCount() const {
  return data_ ? data_->polygons : 0;
}

bool NavSurface::bakeFromColliders(const physics3d::Collider& floor,
                                   const std::vector<const physics3d::Collider*>& obstacles) {
  // A query places every collider where its object stands now, so the bounds read below are this
  // frame's, shapes resized since the last step included.
  if (physics3d::World* world = physics3d::World::current()) (void)world->checkSphere({0.0f, -1.0e6f, 0.0f}, 1e-3f);
  std::vector<physics3d::Bounds> boxes;
  boxes.reserve(obstacles.size());
  for (const physics3d::Collider* c : obstacles) {
    // Null entries are skipped, so a list with gaps can be passed as it is.
    if (c != nullptr) boxes.push_back(c->bounds());
  }
  return bake(floor.bounds(), boxes);
}

bool NavSurface::bake(const physics3d::Bounds& floor, const std::vector<physics3d::Bounds>& obstacles) {
  // Dropped before anything can fail, so a failed bake leaves no mesh rather than an outdated one.
  data_.reset();
  const NavBakeSettings& s = settings;
  const float ground = floor.max.y;
  // Leaves room above the ground for a standing agent within the baked height range.
  const float top = ground + s.agentHeight + 1.0f;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  // Sizes become whole cells, rounded to the careful side: height and radius up, climb down. With
  // the defaults that is 20 cells of height, 4 of climb and 3 of radius (0.5 / 0.2 = 2.5), so the
  // mesh really keeps 0.6 from obstacles.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region sizes are in cells: lone patches under 8 cells are dropped, and regions under 400 are
  // merged into neighbours where possible.
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 400;
  // Detour accepts no more than six vertices per polygon, so a larger number here would make
  // dtCreateNavMeshData() refuse the mesh.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  // The range starts a unit below the ground, so the flat floor lies inside the heightfield and
  // not on its border.
  const float bmin[3] = {floor.min.x, ground - 1.0f, floor.min.z};
  const float bmax[3] = {floor.max.x, top, floor.max.z};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // A floor 10 units wide gives 50 cells of 0.2; one narrower than half a cell gives none and is
  // turned away below.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) {
    core::Log::warning("navigation", "the floor has no area to bake");
    return false;
  }

  // The floor is two triangles over the top face of its bounds, both marked walkable directly.
  const float verts[12] = {floor.min.x, ground, floor.min.z, floor.min.x, ground, floor.max.z,
                           floor.max.x, ground, floor.max.z, floor.max.x, ground, floor.min.z};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};

  rcContext ctx(false);
  BakeParts p;
  // Each step reads what the one before it built, so the chain stops at the first failure.
  bool ok = rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
            rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *p.solid, cfg.walkableClimb) &&
            rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.compact);
  if (ok) {
    for (const physics3d::Bounds& b : obstacles) {
      // Only the top is compared, so a box hovering over the ground takes out its footprint as
      // well.
      if (b.max.y < ground - 0.01f) continue;  // below the ground: nothing stands in the way
      const float foot[12] = {b.min.x, ground, b.min.z, b.min.x, ground, b.max.z,
                              b.max.x, ground, b.max.z, b.max.x, ground, b.min.z};
      // Marked before the erosion, which can only widen cut-outs that already exist. The lowest
      // upper limit, 0.1 over the ground, lets an obstacle level with the floor still cover the
      // ground's cells.
      rcMarkConvexPolyArea(&ctx, foot, 4, ground - 1.0f, std::max(b.max.y, ground + 0.1f), RC_NULL_AREA, *p.compact);
    }
    // Erosion widens every cut-out and the floor's edge by the agent radius.
    ok = rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact) && rcBuildDistanceField(&ctx, *p.compact) &&
         rcBuildRegions(&ctx, *p.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours) &&
         rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.polys) &&
         rcBuildPolyMeshDetail(&ctx, *p.polys, *p.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.detail);
  }
  // The steps may all succeed and still leave no polygon, as when obstacles cover the whole floor.
  if (!ok || p.polys->npolys == 0) {
    core::Log::warning("navigation", "nothing walkable was baked");
    return false;
  }
  // Recast leaves the flags at zero, and the query filter would then pass over every polygon.
  for (int i = 0; i < p.polys->npolys; ++i) p.polys->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  // The parameters only borrow these arrays; dtCreateNavMeshData() copies them into one block, so
  // the Recast parts may be freed on return.
  params.verts = p.polys->verts;
  params.vertCount = p.polys->nverts;
  params.polys = p.polys->polys;
  params.polyAreas = p.polys->areas;
  params.polyFlags = p.polys->flags;
  params.polyCount = p.polys->npolys;
  params.nvp = p.polys->nvp;
  params.detailMeshes = p.detail->meshes;
  params.detailVerts = p.detail->verts;
  params.detailVertsCount = p.detail->nverts;
  params.detailTris = p.detail->tris;
  params.detailTriCount = p.detail->ntris;
  // World units here, unlike the cell counts in the Recast configuration.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, p.polys->bmin);
  rcVcopy(params.bmax, p.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets the nearest-polygon searches skip most polygons outside their box.
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &bytes, &size)) {
    core::Log::warning("navigation", "the mesh could not be made");
    return false;
  }
  auto data = std::make_unique<detail::NavData>();
  data->mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the bytes once init succeeds; until then they must be
  // freed by hand.
  if (data->mesh == nullptr || dtStatusFailed(data->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    core::Log::warning("navigation", "the mesh could not be made");
    return false;
  }
  data->query = dtAllocNavMeshQuery();
  // The second argument caps the search nodes. A search that runs out of them returns the best
  // partial way it has.
  if (data->query == nullptr || dtStatusFailed(data->query->init(data->mesh, 2048))) {
    core::Log::warning("navigation", "the path finder could not start");
    return false;
  }
  data->filter.setIncludeFlags(kWalkFlag);
  data->polygons = p.polys->npolys;
  // Handed over only when mesh, query and filter are all ready, so baked() also means searchable.
  data_ = std::move(data);
  return true;
}

// Searches write to the query's own working memory even though the method is const, so two
// searches on one surface must not run at the same time.
std::optional<core::Vector3> NavSurface::nearestPoint(core::Vector3 point, float reach) const {
  if (!data_) return std::nullopt;
  const float at[3] = {point.x, point.y, point.z};
  const float extents[3] = {reach, reach * 2.0f, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding nothing is not an error to Detour: the call succeeds with a zero reference, so both
  // are checked.
  if (dtStatusFailed(data_->query->findNearestPoly(at, extents, &data_->filter, &ref, nearest)) || ref == 0) {
    return std::nullopt;
  }
  return core::Vector3{nearest[0], nearest[1], nearest[2]};
}

// Works in three steps: snap both ends to the mesh, find the run of polygons between them, then
// pull a straight line through that run to get the corners. An empty result means no way, and
// NavAgent::setDestination() reports it as failure.
std::vector<core::Vector3> NavSurface::findPath(core::Vector3 from, core::Vector3 to, float reach) const {
  std::vector<core::Vector3> corners;
  if (!data_) return corners;
  dtNavMeshQuery& q = *data_->query;
  const float a[3] = {from.x, from.y, from.z};
  const float b[3] = {to.x, to.y, to.z};
  const float extents[3] = {reach, reach * 2.0f, reach};
  // The goal may be far off the mesh (the player against a wall): look for its nearest point widely.
  const float goalExtents[3] = {reach * 8.0f, reach * 8.0f, reach * 8.0f};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // The start gets the narrow search: with a reach of 2 it must have mesh within 2 across and 4 up
  // or down, while the goal may be 16 away on each axis.
  if (dtStatusFailed(q.findNearestPoly(a, extents, &data_->filter, &startRef, start)) || startRef == 0) return corners;
  if (dtStatusFailed(q.findNearestPoly(b, goalExtents, &data_->filter, &endRef, end)) || endRef == 0) return corners;
  std::array<dtPolyRef, kMaxPathPolys> path{};
  int count = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &data_->filter, path.data(), &count, kMaxPathPolys)) ||
      count == 0) {
    return corners;
  }
  if (path[static_cast<std::size_t>(count - 1)] != endRef) {
    // Not all the way (another island, or a path too long): end at the last polygon's nearest point.
    q.closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], b, end, nullptr);
  }
  std::array<float, kMaxCorners * 3> points{};
  std::array<unsigned char, kMaxCorners> flags{};
  std::array<dtPolyRef, kMaxCorners> refs{};
  int n = 0;
  if (dtStatusFailed(q.findStraightPath(start, end, path.data(), count, points.data(), flags.data(), refs.data(), &n,
                                        kMaxCorners))) {
    return corners;
  }
  // Point 0 is the start itself, where the walker already stands.
  for (int i = 1; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i) * 3;
    corners.push_back({points[k], points[k + 1], points[k + 2]});
  }
  // When start and goal fall together only the start comes back; returning it keeps "already
  // there" apart from "no way".
  if (corners.empty()) corners.push_back({start[0], start[1], start[2]});
  return corners;
}

}  // namespace tessalo::navigation
