// engine/navigation: characters walking on a navigation mesh, with crowd
// avoidance (Recast builds the mesh, Detour finds paths, DetourCrowd moves
// the agents and keeps them apart).
//
//   engine::Navigation::BakeFromScene();              // at map load
//   auto* agent = body->AddComponent<engine::NavMeshAgent>();
//   agent->SetSpeed(3.5f);
//   agent->SetDestination({10, 0, -8});
//   // later frames: agent->pathPending(), agent->remainingDistance()
//
// Rules:
// - The mesh is baked from the active scene: the top faces of the box
//   colliders of objects tagged "Walkable" are the floor, NavMeshObstacle
//   boxes are cut out of it (with the agents' radius kept clear round them).
//   A new bake replaces the old mesh; agents stay where they are and walk on
//   the new one (their walk is asked for again).
// - Agents advance in phase 4 of the frame (engine/scene/world.h), before
//   the movers and the tweens, with the scaled frame time; an agent writes
//   its position to its object, so the object follows.
// - Without a mesh (a scene that has no walkable floor) agents walk in a
//   straight line: headless tests without a map still end their walks.
// - A destination off the mesh is replaced by the nearest point of the mesh
//   (searched within 50 units); a destination that cannot be reached from
//   where the agent is ends at the reachable point nearest to it. Every walk
//   ends: an agent within 3 units of its goal that gets no nearer for 2 s
//   (pressed by others, held off an edge) counts as arrived.
// - Main thread only.
#pragma once

#include <cstddef>
#include <utility>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct NavBakeSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
};

// Geometry to bake: walkable triangles (world space, counter-clockwise seen
// from above) and blocked boxes (world min, max).
struct NavGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::vector<std::pair<glm::vec3, glm::vec3>> obstacles;

  // Adds the top face of a box (world min, max) as two triangles.
  void AddFloor(const glm::vec3& min, const glm::vec3& max);
};

class Navigation {
 public:
  // False (and logged) when nothing walkable came out; the old mesh is gone.
  static bool Bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});
  static bool BakeFromScene(const NavBakeSettings& settings = {});
  static NavGeometry CollectSceneGeometry();
  // A file (in the player's data folder) where the last baked mesh is kept:
  // a bake of the same geometry and settings then reads it back. Empty, as
  // after Reset: every bake is made anew.
  static void SetCacheFile(std::string path);
  // Whether the last Bake read the kept mesh.
  static bool LastBakeWasKept();
  static bool HasMesh();
  // Drops the mesh; agents fall back to straight walks.
  static void Clear();

  // The point of the mesh nearest to `point` within `searchRadius`
  // (horizontally; 4 units up and down); false when there is none.
  static bool SamplePosition(const glm::vec3& point, float searchRadius, glm::vec3& out);
  // Polygons of the baked mesh, for tests and the debug view.
  static int PolygonCount();

  // Phase 4 of the frame.
  static void Advance(float dt);
  // Tests and world resets: no mesh, no agents.
  static void Reset();
  static std::size_t AgentCount();

 private:
  // Takes `data` (dtAlloc'ed) whatever happens.
  static bool Install(unsigned char* data, int dataSize, int polygons);
};

}  // namespace engine
