#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "support/log_capture.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using engine::NavGeometry;
using engine::NavMeshAgent;
using engine::Navigation;

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Reset(); }
  void TearDown() override { engine::World::Reset(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(1.0f / 30);
  }
  NavMeshAgent* Agent(glm::vec3 at, float speed = 4.0f) {
    auto h = engine::World::Get().CreateObject("Walker");
    h.Get()->SetPosition(at);
    auto* a = h.Get()->AddComponent<NavMeshAgent>();
    a->SetSpeed(speed);
    a->Warp(at);
    return a;
  }
  // Walks until the agent stops, within the time its planned path takes at
  // its speed (a tenth more and a third of a second for starting, turning
  // and slowing at the goal): a walk that only ends through the 2 s "no
  // headway" rule misses it. False when it is still going then.
  static bool WalkEnds(NavMeshAgent* a) {
    int frames = 0;
    auto ended = [&] {
      return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance() + 0.06f && !a->hasPath();
    };
    if (a->pathPending()) {
      Step();
      ++frames;
    }
    const int budget = frames + static_cast<int>(std::ceil(a->remainingDistance() / a->speed() * 30 * 1.1f)) + 10;
    for (; frames < budget; ++frames) {
      if (ended()) return true;
      Step();
    }
    ADD_FAILURE() << "still walking after " << budget << " frames, " << a->remainingDistance() << " to go";
    return false;
  }
};

TEST_F(NavigationTest, AWalkRoundAWallEndsAtItsGoal) {
  NavGeometry g;
  g.AddFloor({-10, -1, -10}, {10, 0, 10});
  g.obstacles.push_back({{-6, 0, -0.5f}, {10, 3, 0.5f}});  // a wall with a gap on the left
  ASSERT_TRUE(Navigation::Bake(g));
  EXPECT_GT(Navigation::PolygonCount(), 0);
  NavMeshAgent* a = Agent({5, 0, -5});
  a->SetDestination({5, 0, 5});
  EXPECT_TRUE(a->pathPending()) << "planned in the next navigation step";
  Step();
  EXPECT_FALSE(a->pathPending());
  EXPECT_GT(a->remainingDistance(), 10.0f) << "round the wall, not through it";
  ASSERT_TRUE(WalkEnds(a));
  const glm::vec3 p = a->object().position();
  EXPECT_NEAR(p.x, 5, 0.3f);
  EXPECT_NEAR(p.z, 5, 0.3f);
}

// The game counts a walk as done once the remaining distance is within the
// stopping distance. It sees that close to the time the path takes at the
// walker's speed (a few frames for starting and the turns), at every speed
// the characters walk or run and at faster and slower frames, and the walk
// itself ends a few frames later.
TEST_F(NavigationTest, WalkersArriveInTheTimeTheirPathTakes) {
  struct Walk {
    const char* what;
    glm::vec3 from, to;
    float speed, stopping;
    bool wall;
    float fps = 30;
  };
  const Walk walks[] = {
      {"diagonal, a fireman", {-8, 0, -8}, {8, 0, 8}, 3.5f, 0.3f, false},
      {"straight, running", {-8, 0, 0}, {8, 0, 0}, 6.0f, 0.3f, false},
      {"round the wall, a passer-by", {5, 0, -5}, {5, 0, 5}, 1.2f, 0.2f, true},
      {"round the wall, running", {5, 0, -5}, {-5, 0, 5}, 6.0f, 0.3f, true},
      {"round the wall, fast", {5, 0, -5}, {-5, 0, 5}, 8.0f, 0.3f, true},
      {"round the wall, running, 60 frames a second", {5, 0, -5}, {-5, 0, 5}, 6.0f, 0.3f, true, 60},
      {"round the wall, running, sped up", {5, 0, -5}, {-5, 0, 5}, 6.0f, 0.3f, true, 15},
  };
  for (const Walk& w : walks) {
    auto Step = [&] { engine::World::Get().Step(1.0f / w.fps); };
    engine::World::Reset();
    NavGeometry g;
    g.AddFloor({-10, -1, -10}, {10, 0, 10});
    if (w.wall) g.obstacles.push_back({{-6, 0, -0.5f}, {10, 3, 0.5f}});
    ASSERT_TRUE(Navigation::Bake(g)) << w.what;
    NavMeshAgent* a = Agent(w.from, w.speed);
    a->SetStoppingDistance(w.stopping);
    Step();
    a->SetDestination(w.to);
    Step();
    const float takes = a->remainingDistance() / w.speed * w.fps;
    int seen = -1, ended = -1;
    for (int frame = 1; frame < 2000 && ended < 0; ++frame) {
      if (seen < 0 && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance()) {
        seen = frame;
        const glm::vec3 d = a->object().position() - w.to;
        EXPECT_LE(glm::length(glm::vec2(d.x, d.z)), w.stopping + 0.05f) << w.what;
      }
      if (!a->hasPath()) ended = frame;
      Step();
    }
    EXPECT_GE(seen, 0) << w.what;
    EXPECT_LE(static_cast<float>(seen), takes * 1.03f + 6) << w.what;
    EXPECT_LE(ended, seen + 6) << w.what;
  }
}

// Two walkers heading straight into each other step aside in time at every
// speed the characters go: they pass without pressing into each other and
// each arrives in little more than its path takes alone.
TEST_F(NavigationTest, WalkersHeadingIntoEachOtherPassWithoutBumping) {
  for (float speed : {1.2f, 3.5f, 6.0f, 8.0f}) {
    engine::World::Reset();
    NavGeometry g;
    g.AddFloor({-15, -1, -15}, {15, 0, 15});
    ASSERT_TRUE(Navigation::Bake(g));
    NavMeshAgent* a = Agent({-10, 0, 0}, speed);
    NavMeshAgent* b = Agent({10, 0, 0.2f}, speed);
    for (NavMeshAgent* w : {a, b}) w->SetStoppingDistance(0.3f);
    Step();
    a->SetDestination({10, 0, 0});
    b->SetDestination({-10, 0, 0.2f});
    const int budget = static_cast<int>(std::ceil(20.0f / speed * 30 * 1.1f)) + 10;
    float closest = 1e9f;
    int frames = 0;
    auto walking = [](NavMeshAgent* w) { return w->pathPending() || w->remainingDistance() > w->stoppingDistance(); };
    for (; frames < budget && (walking(a) || walking(b)); ++frames) {
      Step();
      const glm::vec3 d = a->object().position() - b->object().position();
      closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
    }
    EXPECT_LT(frames, budget) << "speed " << speed;
    EXPECT_GE(closest, 0.75f * (a->radius() + b->radius())) << "speed " << speed;
  }
}

TEST_F(NavigationTest, AnUnreachableGoalEndsAtTheNearestReachablePoint) {
  NavGeometry g;
  g.AddFloor({-10, -1, -10}, {0, 0, 10});
  g.AddFloor({3, -1, -10}, {10, 0, 10});  // an island across a gap
  ASSERT_TRUE(Navigation::Bake(g));
  NavMeshAgent* a = Agent({-5, 0, 0});
  a->SetDestination({6, 0, 0});
  ASSERT_TRUE(WalkEnds(a));
  // At the edge of its own floor (kept off it by about its radius).
  EXPECT_GT(a->object().position().x, -1.4f);
  EXPECT_LT(a->object().position().x, 0.0f);

  // Off the mesh altogether: the nearest point of the mesh.
  a->SetDestination({-5, 0, 14});
  ASSERT_TRUE(WalkEnds(a));
  EXPECT_GT(a->object().position().z, 8.6f);
}

// Eight walkers cross in the middle: each arrives at its own goal, not
// through the "no headway" rule, within a third more than its path takes
// alone.
TEST_F(NavigationTest, ManyAgentsCrossingEachOtherAllArrive) {
  NavGeometry g;
  g.AddFloor({-15, -1, -15}, {15, 0, 15});
  ASSERT_TRUE(Navigation::Bake(g));
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < 8; ++i) {
    NavMeshAgent* a = Agent({-10.0f + 2.5f * i, 0, -10});
    a->SetStoppingDistance(0.3f);
    goals.push_back({10.0f - 2.5f * i, 0, 10});
    a->SetDestination(goals.back());
    agents.push_back(a);
  }
  Step();
  float longest = 0;
  for (NavMeshAgent* a : agents) longest = std::max(longest, a->remainingDistance());
  const int budget = static_cast<int>(std::ceil(longest / 4.0f * 30 * 1.33f)) + 10;
  int frames = 1;
  auto walking = [&] { return std::any_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->hasPath(); }); };
  float closest = 1e9f;
  for (; frames < budget && walking(); ++frames) {
    Step();
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j) {
        const glm::vec3 d = agents[i]->object().position() - agents[j]->object().position();
        closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
      }
  }
  EXPECT_FALSE(walking()) << "still walking after " << budget << " frames";
  // They make way for each other rather than being pushed apart after touching.
  EXPECT_GE(closest, 0.55f) << "two radii are 0.8";
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const glm::vec3 d = agents[i]->object().position() - goals[i];
    EXPECT_LE(glm::length(glm::vec2(d.x, d.z)), 0.35f) << "walker " << i;
  }
}

// Walkers that cannot all stand on one goal: those kept off it give up
// after 2 s without headway, near the goal, and every walk ends.
TEST_F(NavigationTest, WalkersKeptOffTheirGoalGiveUp) {
  NavGeometry g;
  g.AddFloor({-15, -1, -15}, {15, 0, 15});
  ASSERT_TRUE(Navigation::Bake(g));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    NavMeshAgent* a = Agent({-10.0f + 4.0f * i, 0, -10});
    a->SetDestination({0, 0, 5});
    agents.push_back(a);
  }
  Step();
  float longest = 0;
  for (NavMeshAgent* a : agents) longest = std::max(longest, a->remainingDistance());
  // The path, then 2 s without headway after the last pushes.
  const int budget = static_cast<int>(std::ceil(longest / 4.0f * 30 * 1.1f)) + 30 * 6;
  auto walking = [&] { return std::any_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->hasPath(); }); };
  for (int frames = 1; frames < budget && walking(); ++frames) Step();
  EXPECT_FALSE(walking()) << "still walking after " << budget << " frames";
  int kept = 0;
  for (NavMeshAgent* a : agents) {
    const glm::vec3 d = a->object().position() - glm::vec3(0, 0, 5);
    const float off = glm::length(glm::vec2(d.x, d.z));
    EXPECT_LT(off, 3.0f);
    if (off > 0.3f) ++kept;
  }
  EXPECT_GE(kept, 3) << "only one walker fits on the goal";
}

TEST_F(NavigationTest, AnAgentSwitchedOffStaysAndStartsAgainFromWhereItWasPut) {
  NavGeometry g;
  g.AddFloor({-10, -1, -10}, {10, 0, 10});
  ASSERT_TRUE(Navigation::Bake(g));
  NavMeshAgent* a = Agent({0, 0, 0});
  a->SetDestination({8, 0, 0});
  Step(10);
  a->SetEnabled(false);
  const float x = a->object().position().x;
  Step(10);
  EXPECT_FLOAT_EQ(a->object().position().x, x);
  a->object().SetPosition({0, 0, 6});  // moved by someone else (a tween, a seat)
  a->SetEnabled(true);
  a->SetDestination({0, 0, -6});
  ASSERT_TRUE(WalkEnds(a));
  EXPECT_NEAR(a->object().position().x, 0, 0.3f);
  EXPECT_NEAR(a->object().position().z, -6, 0.3f);
}

TEST_F(NavigationTest, WithoutAMeshAgentsWalkStraightAndStillArrive) {
  EXPECT_FALSE(Navigation::Bake(NavGeometry{}));
  NavMeshAgent* a = Agent({0, 0, 0}, 3.0f);
  a->SetDestination({3, 0, 4});
  Step();
  EXPECT_NEAR(a->remainingDistance(), 5.0f - 0.1f, 0.01f);
  ASSERT_TRUE(WalkEnds(a));
  EXPECT_NEAR(a->object().position().x, 3, 1e-3f);
}

// A start on the same station reads its mesh back; another station, or a
// kept file that is damaged, is baked anew and the walk is the same.
TEST_F(NavigationTest, AKeptMeshIsReadBackOnlyForTheSameGeometryAndWhenWhole) {
  TempDir dir;
  const std::string file = dir.str() + "NavMesh.data";
  NavGeometry g;
  g.AddFloor({-10, -1, -10}, {10, 0, 10});
  g.obstacles.push_back({{-6, 0, -0.5f}, {10, 3, 0.5f}});
  NavGeometry other = g;
  other.obstacles.push_back({{-10, 0, 4}, {-8, 3, 6}});
  auto walk = [&] {
    NavMeshAgent* a = Agent({5, 0, -5});
    a->SetDestination({5, 0, 5});
    Step();
    const float planned = a->remainingDistance();
    EXPECT_TRUE(WalkEnds(a));
    engine::World::Get().Destroy(a->objectHandle());
    Step();
    return planned;
  };
  Navigation::SetCacheFile(file);
  ASSERT_TRUE(Navigation::Bake(g));
  EXPECT_FALSE(Navigation::LastBakeWasKept());
  ASSERT_TRUE(std::filesystem::exists(file));
  const int polygons = Navigation::PolygonCount();
  const float baked = walk();

  ASSERT_TRUE(Navigation::Bake(g));
  EXPECT_TRUE(Navigation::LastBakeWasKept());
  EXPECT_EQ(Navigation::PolygonCount(), polygons);
  EXPECT_FLOAT_EQ(walk(), baked);

  ASSERT_TRUE(Navigation::Bake(other));
  EXPECT_FALSE(Navigation::LastBakeWasKept()) << "another station";
  ASSERT_TRUE(Navigation::Bake(other));
  EXPECT_TRUE(Navigation::LastBakeWasKept()) << "the file now holds the other one";

  for (const char* damage : {"flip a byte", "cut short"}) {
    const auto size = std::filesystem::file_size(file);
    if (std::string(damage) == "flip a byte") {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.seekg(static_cast<std::streamoff>(size - 10));
      const char c = static_cast<char>(f.get());
      f.seekp(static_cast<std::streamoff>(size - 10));
      f.put(static_cast<char>(~c));
    } else {
      std::filesystem::resize_file(file, size / 2);
    }
    ASSERT_TRUE(Navigation::Bake(other)) << damage;
    EXPECT_FALSE(Navigation::LastBakeWasKept()) << damage;
    ASSERT_TRUE(Navigation::Bake(other)) << damage;
    EXPECT_TRUE(Navigation::LastBakeWasKept()) << damage << ": written anew";
  }
  Navigation::SetCacheFile("");
}

// A kept file anyone can write: its own key and a fitting checksum, but
// counts or indices that lie. Each is refused before the library sees it.
TEST_F(NavigationTest, AKeptMeshWhoseCountsLieIsBakedAnew) {
  TempDir dir;
  const std::string file = dir.str() + "NavMesh.data";
  NavGeometry g;
  g.AddFloor({-10, -1, -10}, {10, 0, 10});
  g.obstacles.push_back({{-6, 0, -0.5f}, {10, 3, 0.5f}});
  Navigation::SetCacheFile(file);
  ASSERT_TRUE(Navigation::Bake(g));
  const int polygons = Navigation::PolygonCount();
  const std::string kept = ReadWholeFile(file);
  constexpr std::size_t kFileHeader = 32;
  ASSERT_GT(kept.size(), kFileHeader + sizeof(dtMeshHeader));
  const std::string tile = kept.substr(kFileHeader);
  EXPECT_TRUE(engine::NavMeshDataFits(reinterpret_cast<const unsigned char*>(tile.data()), tile.size()));

  auto header = [](std::string& t) { return reinterpret_cast<dtMeshHeader*>(t.data()); };
  auto firstPoly = [&](std::string& t) {
    const dtMeshHeader* h = header(t);
    return reinterpret_cast<dtPoly*>(t.data() + ((sizeof(dtMeshHeader) + 3) & ~3u) +
                                     ((sizeof(float) * 3 * static_cast<std::size_t>(h->vertCount) + 3) & ~3u));
  };
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> crafts = {
      {"more polygons than bytes", [&](std::string& t) { header(t)->polyCount += 1000; }},
      {"fewer vertices than bytes", [&](std::string& t) { header(t)->vertCount -= 1; }},
      {"a negative count", [&](std::string& t) { header(t)->detailTriCount = -4; }},
      {"no links", [&](std::string& t) { header(t)->maxLinkCount = 0; }},
      {"counts traded to keep the size",
       [&](std::string& t) {
         header(t)->vertCount += 1;
         header(t)->detailVertCount -= 1;
       }},
      {"a vertex past the end", [&](std::string& t) { firstPoly(t)->verts[0] = 0xfffe; }},
      {"a neighbour past the end", [&](std::string& t) { firstPoly(t)->neis[0] = 0x7fff; }},
      {"too many corners", [&](std::string& t) { firstPoly(t)->vertCount = 200; }},
      {"an endless bound", [&](std::string& t) { header(t)->bmax[0] = std::numeric_limits<float>::infinity(); }},
      {"a flat tile", [&](std::string& t) { header(t)->bmax[2] = header(t)->bmin[2]; }},
  };
  const std::uint64_t key = engine::NavMeshCacheKey(g, {});
  for (const auto& [what, craft] : crafts) {
    std::string bad = tile;
    craft(bad);
    ASSERT_TRUE(engine::WriteNavMeshCache(file, key, reinterpret_cast<const unsigned char*>(bad.data()),
                                          static_cast<int>(bad.size()), polygons));
    LogCapture log;
    ASSERT_TRUE(Navigation::Bake(g)) << what;
    EXPECT_FALSE(Navigation::LastBakeWasKept()) << what;
    EXPECT_TRUE(log.Has("is damaged; baking anew")) << what;
    EXPECT_EQ(Navigation::PolygonCount(), polygons) << what;
    EXPECT_EQ(ReadWholeFile(file), kept) << what << ": the sound mesh is kept again";
  }
  Navigation::SetCacheFile("");
}

}  // namespace
