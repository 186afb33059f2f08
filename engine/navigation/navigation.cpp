#include "engine/navigation/navigation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <fmt/format.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The crowd sweeps all its slots each step: it starts small and doubles
// when the agents present outgrow it.
constexpr int kFirstCapacity = 8;
// The crowd makes its neighbour grid's cells three of these wide: 6-unit
// cells keep a neighbour search within 2x2 of them (3-unit ones took 3x3
// or 4x4).
constexpr float kMaxAgentRadius = 2.0f;
constexpr unsigned short kWalkFlag = 1;
constexpr float kArriveEpsilon = 0.05f;
constexpr float kStuckSeconds = 2.0f;
constexpr float kStuckNear = 3.0f;
const float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
const float kWideExtents[3] = {50.0f, 4.0f, 50.0f};
// The crowd steps once per kStepSeconds of game time (every fourth frame at
// 30 a second), with the time of the frames it skipped (a frame that plans
// a walk or places an agent steps at once); in between, walkers go on along
// their velocity. That is 0.8 units for a running fireman; much more and
// the fastest walkers overshoot their goals and circle back.
constexpr float kStepSeconds = 4.0f / 30;
// The path's visibility shortcut (a raycast per walker) runs on every
// third step of each agent, the agents taking turns.
constexpr unsigned kVisibilityEvery = 3;

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct NavState {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
  std::unique_ptr<dtCrowd, MeshDeleter> crowd;
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;
  struct Stepping {
    NavMeshAgent* agent;
    bool live;  // active and enabled, asked once a frame
  };
  std::vector<Stepping> stepping;  // the frame's copy of `agents`, kept for its buffer
  int capacity = 0;                     // of `crowd`
  float unstepped = 0;                  // frame time the crowd has not stepped yet
  unsigned steps = 0;
  int polygons = 0;
  std::string cacheFile;
  bool lastFromCache = false;
};

bool fail(const char* step) {
  Log::Error(fmt::format("navigation: the bake failed at {0}", step));
  return false;
}

constexpr unsigned char kAvoidFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

NavState& State() {
  static NavState s;
  return s;
}

bool Nearest(const float* p, const float* extents, dtPolyRef& ref, float* out) {
  NavState& s = State();
  if (!s.query) return false;
  ref = 0;
  if (dtStatusFailed(s.query->findNearestPoly(p, extents, &s.filter, &ref, out))) return false;
  return ref != 0;
}

std::unique_ptr<dtCrowd, MeshDeleter> MakeCrowd(int capacity, dtNavMesh* mesh) {
  std::unique_ptr<dtCrowd, MeshDeleter> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, kMaxAgentRadius, mesh)) return nullptr;
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  return crowd;
}

// The smallest doubling of `from` that holds `agents`.
int CrowdCapacity(std::size_t agents, int from) {
  int capacity = std::max(from, kFirstCapacity);
  while (static_cast<std::size_t>(capacity) < agents) capacity *= 2;
  return capacity;
}

float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Neighbours are looked for as far as two walkers at this speed close in
// two crowd steps, plus a radius to spare round touching (avoidance then
// has a step to turn them aside), and at least 8 radii. A wider ring only
// put far-off walkers into the avoidance sampling.
float CollisionQueryRange(float radius, float speed) {
  return std::max(8 * radius, 2 * (2 * speed) * kStepSeconds + 3 * radius);
}

// Whether a neighbour (as of the last step) comes within a radius of
// touching the agent inside the avoidance horizon, the agent going the way
// it wants and the neighbour the way it goes. Only then is sampling
// velocities worth its cost; otherwise the wanted velocity is the answer.
bool OnCollisionCourse(dtCrowd& crowd, const dtCrowdAgent& ca, float horizon) {
  for (int i = 0; i < ca.nneis; ++i) {
    const dtCrowdAgent* other = crowd.getAgent(ca.neis[i].idx);
    if (!other || !other->active) continue;
    const glm::vec2 apart(other->npos[0] - ca.npos[0], other->npos[2] - ca.npos[2]);
    const glm::vec2 closing(ca.dvel[0] - other->vel[0], ca.dvel[2] - other->vel[2]);
    const float speed2 = glm::dot(closing, closing);
    const float t = speed2 > 1e-6f ? std::clamp(glm::dot(apart, closing) / speed2, 0.0f, horizon) : 0.0f;
    const glm::vec2 nearest = apart - closing * t;
    const float reach = 2 * ca.params.radius + other->params.radius;
    if (glm::dot(nearest, nearest) < reach * reach) return true;
  }
  return false;
}


}  // namespace

// Friend access goes through this helper so the file keeps one place that
// touches the agents' insides.
class NavigationAccess {
 public:
  static void AddToCrowd(NavMeshAgent& a);
  static void RequestMove(NavMeshAgent& a);
  static void StepStraight(NavMeshAgent& a, float dt);
  static void AfterCrowdStep(NavMeshAgent& a, float dt);
  static void Coast(NavMeshAgent& a, float dt);
  // A walking agent turns its object the way it goes; a heading within a
  // fraction of a degree of the last one is left as it is.
  static void Face(NavMeshAgent& a) {
    const glm::vec2 v(a.velocity_.x, a.velocity_.z);
    const float speed = glm::length(v);
    if (speed < 0.1f) return;
    const glm::vec2 heading = v / speed;
    if (glm::dot(heading, a.facing_) > 0.99995f) return;
    a.facing_ = heading;
    a.object().SetRotation(glm::angleAxis(std::atan2(heading.x, heading.y), glm::vec3(0, 1, 0)));
  }
  static bool WantsStep(const NavMeshAgent& a) { return a.requested_ || a.warped_ || a.crowdIndex_ < 0; }
  // Every agent is out of the crowd; a walk under way is asked for again.
  static void LeaveCrowd(const std::vector<NavMeshAgent*>& agents) {
    for (NavMeshAgent* a : agents) {
      a->crowdIndex_ = -1;
      if (a->walking_) a->requested_ = true;
    }
  }
  static void RemoveFromCrowd(NavMeshAgent& a) {
    NavState& s = State();
    if (a.crowdIndex_ >= 0 && s.crowd) s.crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
  }
};

void NavGeometry::AddFloor(const glm::vec3& min, const glm::vec3& max) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({min.x, max.y, min.z});
  vertices.push_back({min.x, max.y, max.z});
  vertices.push_back({max.x, max.y, max.z});
  vertices.push_back({max.x, max.y, min.z});
  // Recast wants the walkable side counter-clockwise seen from above.
  triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

NavGeometry Navigation::CollectSceneGeometry() {
  NavGeometry g;
  World::Get().ForEachActive([&](Object& o) {
    const glm::mat4 m = o.WorldMatrix();
    auto worldBox = [&](const glm::vec3& center, const glm::vec3& size) {
      glm::vec3 lo(1e30f), hi(-1e30f);
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 c = center + size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w(m * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      return std::pair{lo, hi};
    };
    if (o.tag() == "Walkable")
      for (auto* box : o.GetComponents<BoxCollider>()) {
        auto [lo, hi] = worldBox(box->center, box->size);
        g.AddFloor(lo, hi);
      }
    for (auto* obstacle : o.GetComponents<NavMeshObstacle>())
      if (obstacle->enabled()) g.obstacles.push_back(worldBox(obstacle->center, obstacle->size));
  });
  return g;
}

bool Navigation::BakeFromScene(const NavBakeSettings& settings) { return Bake(CollectSceneGeometry(), settings); }

bool Navigation::Bake(const NavGeometry& geometry, const NavBakeSettings& st) {
  Clear();
  NavState& s = State();
  s.lastFromCache = false;
  if (geometry.triangles.empty()) {
    Log::Error("navigation: the scene has no walkable floor; characters walk in straight lines");
    return false;
  }
  // Baking is most of a start: the same station reads its mesh back.
  const std::uint64_t key = NavMeshCacheKey(geometry, st);
  if (!s.cacheFile.empty()) {
    std::vector<unsigned char> kept;
    int polygons = 0;
    bool damaged = false;
    if (ReadNavMeshCache(s.cacheFile, key, kept, polygons, damaged)) {
      auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(kept.size()), DT_ALLOC_PERM));
      if (data) {
        std::memcpy(data, kept.data(), kept.size());
        if (Install(data, static_cast<int>(kept.size()), polygons)) {
          s.lastFromCache = true;
          return true;
        }
      }
      damaged = true;
    }
    if (damaged) Log::Warning("navigation: the kept mesh " + s.cacheFile + " is damaged; baking anew");
  }

  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& v : geometry.vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  lo.y -= 1.0f;
  hi.y += st.agentHeight + 1.0f;

  rcConfig cfg{};
  cfg.cs = st.cellSize;
  cfg.ch = st.cellHeight;
  cfg.walkableSlopeAngle = st.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, &lo.x);
  rcVcopy(cfg.bmax, &hi.x);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  struct HF {
    rcHeightfield* p = rcAllocHeightfield();
    ~HF() { rcFreeHeightField(p); }
  } hf;
  if (!rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");
  const int ntris = static_cast<int>(geometry.triangles.size() / 3);
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  const float* verts = &geometry.vertices[0].x;
  const int nverts = static_cast<int>(geometry.vertices.size());
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.triangles.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.triangles.data(), areas.data(), ntris, *hf.p, cfg.walkableClimb))
    return fail("rasterising");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

  struct CHF {
    rcCompactHeightfield* p = rcAllocCompactHeightfield();
    ~CHF() { rcFreeCompactHeightfield(p); }
  } chf;
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p)) return fail("compacting");
  // Obstacles first, so the erosion keeps the agents' radius clear of them too.
  for (const auto& [bmin, bmax] : geometry.obstacles) {
    glm::vec3 a = bmin, b = bmax;
    a.y -= 0.5f;
    rcMarkBoxArea(&ctx, &a.x, &b.x, RC_NULL_AREA, *chf.p);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return fail("eroding");
  if (!rcBuildDistanceField(&ctx, *chf.p)) return fail("the distance field");
  if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("the regions");

  struct CS {
    rcContourSet* p = rcAllocContourSet();
    ~CS() { rcFreeContourSet(p); }
  } cset;
  if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) return fail("the contours");
  struct PM {
    rcPolyMesh* p = rcAllocPolyMesh();
    ~PM() { rcFreePolyMesh(p); }
  } pmesh;
  if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return fail("the polygons");
  struct PMD {
    rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
    ~PMD() { rcFreePolyMeshDetail(p); }
  } dmesh;
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return fail("the detail mesh");
  if (pmesh.p->npolys == 0) {
    Log::Error("navigation: nothing walkable is left after the bake");
    return false;
  }
  for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  params.walkableHeight = st.agentHeight;
  params.walkableRadius = st.agentRadius;
  params.walkableClimb = st.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the mesh data");
  if (!s.cacheFile.empty() && !WriteNavMeshCache(s.cacheFile, key, data, dataSize, pmesh.p->npolys))
    Log::Warning("navigation: the mesh could not be kept in " + s.cacheFile);
  return Install(data, dataSize, pmesh.p->npolys);
}

bool Navigation::Install(unsigned char* data, int dataSize, int polygons) {
  NavState& s = State();
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("the mesh");
  }
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) return fail("the query");
  const int capacity = CrowdCapacity(s.agents.size(), kFirstCapacity);
  std::unique_ptr<dtCrowd, MeshDeleter> crowd = MakeCrowd(capacity, mesh.get());
  if (!crowd) return fail("the crowd");

  s.filter.setIncludeFlags(kWalkFlag);
  s.filter.setExcludeFlags(0);
  s.polygons = polygons;
  s.mesh = std::move(mesh);
  s.query = std::move(query);
  s.crowd = std::move(crowd);
  s.capacity = capacity;
  return true;
}

void Navigation::SetCacheFile(std::string path) { State().cacheFile = std::move(path); }
bool Navigation::LastBakeWasKept() { return State().lastFromCache; }

bool Navigation::HasMesh() { return static_cast<bool>(State().crowd); }
int Navigation::PolygonCount() { return State().polygons; }

void Navigation::Clear() {
  NavState& s = State();
  NavigationAccess::LeaveCrowd(s.agents);
  s.crowd.reset();
  s.capacity = 0;
  s.unstepped = 0;
  s.query.reset();
  s.mesh.reset();
  s.polygons = 0;
}

void Navigation::Reset() {
  Clear();
  State().agents.clear();
  State().cacheFile.clear();
}

std::size_t Navigation::AgentCount() { return State().agents.size(); }

bool Navigation::SamplePosition(const glm::vec3& point, float searchRadius, glm::vec3& out) {
  const float ext[3] = {searchRadius, 4.0f, searchRadius};
  dtPolyRef ref = 0;
  float p[3];
  if (!Nearest(&point.x, ext, ref, p)) return false;
  out = {p[0], p[1], p[2]};
  return true;
}

void NavigationAccess::AddToCrowd(NavMeshAgent& a) {
  NavState& s = State();
  const glm::vec3 at = a.object().position();
  dtPolyRef ref = 0;
  float p[3];
  // Characters re-enter where they stand, on the mesh or beside it: the
  // near search first, the wide one only when it finds nothing.
  if (!Nearest(&at.x, kSearchExtents, ref, p) && !Nearest(&at.x, kWideExtents, ref, p)) return;
  dtCrowdAgentParams ap{};
  ap.radius = a.radius_;
  ap.height = a.height_;
  ap.maxAcceleration = a.acceleration_;
  ap.maxSpeed = a.speed_;
  ap.collisionQueryRange = CollisionQueryRange(a.radius_, a.speed_);
  ap.pathOptimizationRange = a.radius_ * 30.0f;
  ap.separationWeight = 1.0f;
  ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                   DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  ap.obstacleAvoidanceType = 0;
  a.crowdIndex_ = s.crowd->addAgent(p, &ap);
  if (a.crowdIndex_ >= 0) a.object().SetPosition({p[0], p[1], p[2]});
}

void NavigationAccess::RequestMove(NavMeshAgent& a) {
  NavState& s = State();
  a.requested_ = false;
  const glm::vec3 here = a.object().position();
  dtPolyRef ref = 0;
  float p[3];
  if (!Nearest(&a.destination_.x, kSearchExtents, ref, p) && !Nearest(&a.destination_.x, kWideExtents, ref, p)) {
    // Nothing walkable anywhere near: the walk ends where it stands.
    a.walking_ = false;
    a.remaining_ = 0;
    return;
  }
  a.destination_ = {p[0], p[1], p[2]};
  a.walking_ = s.crowd->requestMoveTarget(a.crowdIndex_, ref, p);
  a.remaining_ = a.walking_ ? Horizontal(here, a.destination_) : 0.0f;
  a.stuckTime_ = 0;
  a.bestRemaining_ = 1e30f;
}

void NavigationAccess::StepStraight(NavMeshAgent& a, float dt) {
  if (a.requested_) {
    a.requested_ = false;
    a.walking_ = true;
    a.stuckTime_ = 0;
  }
  if (!a.walking_) return;
  glm::vec3 pos = a.object().position();
  glm::vec3 to = a.destination_ - pos;
  to.y = 0;
  const float dist = glm::length(to);
  const float step = a.speed_ * dt;
  if (dist <= std::max(a.stoppingDistance_, kArriveEpsilon) || dist <= step) {
    if (dist <= step) pos += to;
    a.walking_ = false;
    a.velocity_ = glm::vec3(0.0f);
  } else {
    a.velocity_ = to / dist * a.speed_;
    pos += a.velocity_ * dt;
    Face(a);
  }
  a.object().SetPosition(pos);
  a.remaining_ = Horizontal(pos, a.destination_);
}

void NavigationAccess::AfterCrowdStep(NavMeshAgent& a, float dt) {
  NavState& s = State();
  const dtCrowdAgent* ca = s.crowd->getAgent(a.crowdIndex_);
  if (!ca || !ca->active) return;
  const glm::vec3 pos(ca->npos[0], ca->npos[1], ca->npos[2]);
  a.object().SetPosition(pos);
  a.coasted_ = glm::vec3(0.0f);
  a.velocity_ = {ca->vel[0], ca->vel[1], ca->vel[2]};
  Face(a);
  if (!a.walking_) return;
  if (ca->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
      ca->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
    a.pathPending_ = true;
    a.remaining_ = Horizontal(pos, a.destination_);
    return;
  }
  if (ca->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    a.walking_ = false;
    a.remaining_ = 0;
    return;
  }
  // The corridor's target is the reachable point nearest to the goal.
  glm::vec3 target(ca->corridor.getTarget()[0], ca->corridor.getTarget()[1], ca->corridor.getTarget()[2]);
  float remaining = 0;
  glm::vec3 from = pos;
  for (int i = 0; i < ca->ncorners; ++i) {
    const glm::vec3 c(ca->cornerVerts[i * 3], ca->cornerVerts[i * 3 + 1], ca->cornerVerts[i * 3 + 2]);
    remaining += Horizontal(from, c);
    from = c;
  }
  if (ca->ncorners == 0 || !(ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END))
    remaining += Horizontal(from, target);
  a.destination_ = target;
  a.remaining_ = remaining;
  const bool arrived = remaining <= std::max(a.stoppingDistance_, kArriveEpsilon);
  // Headway is measured against the best distance so far: jostling in place is no progress.
  if (remaining < a.bestRemaining_ - 0.05f || remaining >= kStuckNear) {
    a.bestRemaining_ = remaining;
    a.stuckTime_ = 0;
  } else {
    a.stuckTime_ += dt;
  }
  if (arrived || a.stuckTime_ >= kStuckSeconds) {
    if (!arrived) a.remaining_ = a.stoppingDistance_;
    a.walking_ = false;
    s.crowd->resetMoveTarget(a.crowdIndex_);
  }
}

// Between crowd steps a walker keeps its velocity, short of its next corner.
// It stands where the crowd put it plus what it coasted since, which spares
// reading its object's world placement back.
void NavigationAccess::Coast(NavMeshAgent& a, float dt) {
  if (!a.walking_) return;
  const glm::vec3 step = a.velocity_ * dt;
  const float length = Horizontal(step, glm::vec3(0.0f));
  if (length <= 0 || length >= a.remaining_) return;
  const dtCrowdAgent* ca = State().crowd->getAgent(a.crowdIndex_);
  if (!ca || !ca->active || ca->ncorners == 0) return;
  const glm::vec3 corner(ca->cornerVerts[0], ca->cornerVerts[1], ca->cornerVerts[2]);
  const glm::vec3 pos = glm::vec3(ca->npos[0], ca->npos[1], ca->npos[2]) + a.coasted_;
  if (length >= Horizontal(pos, corner)) return;
  a.coasted_ += step;
  a.object().SetPosition(pos + step);
  a.remaining_ -= length;
}

void Navigation::Advance(float dt) {
  NavState& s = State();
  auto& agents = s.stepping;
  agents.clear();
  // Skipping this frame would leave the next step more than kStepSeconds.
  bool stepNow = !s.crowd || s.unstepped + 2 * dt > kStepSeconds * 1.001f;
  std::size_t wanted = 0;
  for (NavMeshAgent* a : s.agents) {
    agents.push_back({a, a->isActiveAndEnabled()});
    if (!agents.back().live) continue;
    ++wanted;
    if (NavigationAccess::WantsStep(*a)) stepNow = true;
  }
  if (s.crowd && static_cast<int>(wanted) > s.capacity) {
    const int capacity = CrowdCapacity(wanted, s.capacity);
    auto crowd = MakeCrowd(capacity, s.mesh.get());
    if (crowd) {
      NavigationAccess::LeaveCrowd(s.agents);
      s.crowd = std::move(crowd);
      s.capacity = capacity;
      stepNow = true;
    }
  }
  if (!stepNow) {
    s.unstepped += dt;
    for (const auto& [a, live] : agents)
      if (live) NavigationAccess::Coast(*a, dt);
    return;
  }
  const float stepTime = s.unstepped + dt;
  const float horizon = s.crowd ? s.crowd->getObstacleAvoidanceParams(0)->horizTime : 0.0f;
  s.unstepped = 0;
  ++s.steps;
  for (const auto& [a, live] : agents) {
    if (!live || !s.crowd || a->warped_) NavigationAccess::RemoveFromCrowd(*a);
    a->warped_ = false;
    if (!live) continue;
    if (!s.crowd) {
      NavigationAccess::StepStraight(*a, dt);
      continue;
    }
    if (a->crowdIndex_ < 0) NavigationAccess::AddToCrowd(*a);
    if (a->crowdIndex_ < 0) continue;
    if (dtCrowdAgent* ca = s.crowd->getEditableAgent(a->crowdIndex_)) {
      dtCrowdAgentParams ap = ca->params;
      // Avoidance is most of the crowd's cost: only a walker with someone
      // near (as of the last step) keeps apart from them, and only one
      // heading into someone samples its velocities.
      const bool near = a->walking_ && ca->nneis > 0;
      const bool avoid = near && OnCollisionCourse(*s.crowd, *ca, horizon);
      const bool shortcut = (s.steps + static_cast<unsigned>(a->crowdIndex_)) % kVisibilityEvery == 0;
      const unsigned char flags = static_cast<unsigned char>(
          (ap.updateFlags & ~(kAvoidFlags | DT_CROWD_OPTIMIZE_VIS)) | (near ? DT_CROWD_SEPARATION : 0) |
          (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) | (shortcut ? DT_CROWD_OPTIMIZE_VIS : 0));
      if (ap.maxSpeed != a->speed_ || ap.updateFlags != flags) {
        ap.maxSpeed = a->speed_;
        ap.collisionQueryRange = CollisionQueryRange(a->radius_, a->speed_);
        ap.updateFlags = flags;
        s.crowd->updateAgentParameters(a->crowdIndex_, &ap);
      }
    }
    if (a->requested_) NavigationAccess::RequestMove(*a);
  }
  if (s.crowd && stepTime > 0) s.crowd->update(stepTime, nullptr);
  for (const auto& [a, live] : agents) {
    if (live) a->pathPending_ = false;
    if (s.crowd && a->crowdIndex_ >= 0) NavigationAccess::AfterCrowdStep(*a, stepTime);
  }
}

// --- the agent ---------------------------------------------------------------------------

void NavMeshAgent::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  auto read = [&](const char* key, float& v) {
    if (auto it = p.find(key); it != p.end()) v = std::strtof(it->second.c_str(), nullptr);
  };
  read("speed", speed_);
  read("stoppingDistance", stoppingDistance_);
  read("radius", radius_);
  read("height", height_);
  read("acceleration", acceleration_);
  if (auto it = p.find("avoidancePriority"); it != p.end()) SetAvoidancePriority(std::atoi(it->second.c_str()));
}

void NavMeshAgent::Awake() { State().agents.push_back(this); }

void NavMeshAgent::OnEnable() {
  warped_ = true;
  facing_ = glm::vec2(0.0f);  // turned by others while off
}

void NavMeshAgent::OnDisable() {
  NavigationAccess::RemoveFromCrowd(*this);
  walking_ = false;
  requested_ = false;
  pathPending_ = false;
  velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::OnDestroy() {
  NavigationAccess::RemoveFromCrowd(*this);
  std::erase(State().agents, this);
}

void NavMeshAgent::SetDestination(const glm::vec3& target) {
  destination_ = target;
  if (!isActiveAndEnabled()) return;
  requested_ = true;
  pathPending_ = true;
  remaining_ = Horizontal(object().position(), target);
}

void NavMeshAgent::Warp(const glm::vec3& position) {
  object().SetPosition(position);
  walking_ = false;
  requested_ = false;
  pathPending_ = false;
  remaining_ = 0;
  warped_ = true;
  facing_ = glm::vec2(0.0f);
}

}  // namespace engine
