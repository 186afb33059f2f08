// One frame of map 101 with every character on the move: the crew walking
// between rooms on the navigation mesh (crowd avoidance included), the
// staff and the passers-by. Goal: at most 10 µs median. The crew's new
// goals are given inside the timed frame, as the game gives them (checking
// who stands costs a few nanoseconds; pausing the clock cost more than that).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/booted_game.h"
#include "bench/frame_record.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"

static void BM_CharactersFrameStep(benchmark::State& state) {
  BootedGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach map 101");
    return;
  }
  auto& map = CGameMapManager::GetInstance();
  for (int id : {200, 108, 107}) map.LoadGameBuilding(id, true);
  StepHeadless(30 * 8);  // the crew is out of the queue
  std::vector<CPlayerBase*> firemen;
  CPlayerManager::GetInstance().GetPlayer(RoleType_Enum::FiremanType, firemen);
  // Keep everyone walking: a fresh far goal whenever one arrives.
  const glm::vec3 goals[2] = {{-30, 0, -42}, {30, 0, -42}};
  int flip = 0;
  FrameRecord record(1 << 20);
  for (auto _ : state)
    record.Frame([&] {
      for (CPlayerBase* f : firemen)
        if (!f->IsMovingState()) {
          f->StartPlayerMove(true);
          f->SetNavMeshAgent(goals[flip++ % 2]);
        }
      StepHeadless();
    });
  record.Report(state);
  state.counters["characters"] = static_cast<double>(CPlayerManager::GetInstance().AliveDictionary().size());
  state.counters["agents"] = static_cast<double>(engine::Navigation::AgentCount());
}
BENCHMARK(BM_CharactersFrameStep)->Repetitions(5)->ReportAggregatesOnly(true);
