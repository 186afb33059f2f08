#include <gtest/gtest.h>

#include <map>


#include "simulation/fireman.h"
#include "simulation/player_manager.h"
#include "support/booted_station_fixture.h"

namespace {

class StationCharacters : public StationFixture {};

TEST_F(StationCharacters, AfterTheTutorialTheStaffWorkAndTheCrewKeepsMoving) {
  BootIntoGame();
  FinishTutorial();
  Map().SaveMapData();
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  auto& players = CPlayerManager::GetInstance();
  std::vector<CPlayerBase*> workers, firemen;
  ASSERT_TRUE(players.GetPlayer(RoleType_Enum::WorkerType, workers));
  EXPECT_EQ(workers.size(), 2u);
  StepSeconds(6);
  ASSERT_TRUE(players.GetPlayer(RoleType_Enum::FiremanType, firemen));
  ASSERT_EQ(firemen.size(), 4u);

  // Ten game minutes and more; in every half minute each fireman has
  // either walked or been busy at an item (idle firemen that find nothing
  // free patrol the room).
  std::map<std::uint32_t, int> usedItems;
  for (int w = 0; w < 12; ++w) {
    std::map<std::uint32_t, float> walked;
    std::map<std::uint32_t, glm::vec3> last;
    std::map<std::uint32_t, bool> busy;
    for (CPlayerBase* f : firemen) last[f->PlayerID()] = f->GetPlayerPostion();
    for (int frame = 0; frame < 30 * 30; ++frame) {
      Step();
      for (CPlayerBase* f : firemen) {
        const std::uint32_t id = f->PlayerID();
        walked[id] += glm::length(f->GetPlayerPostion() - last[id]);
        last[id] = f->GetPlayerPostion();
        if (auto* fm = dynamic_cast<CFireman*>(f); fm && fm->CurInteractiveFurniture) {
          busy[id] = true;
          usedItems[id]++;
        }
      }
    }
    for (CPlayerBase* f : firemen)
      EXPECT_TRUE(walked[f->PlayerID()] > 1.0f || busy[f->PlayerID()]) << "fireman " << f->PlayerID() << " stuck in window " << w;
  }
  EXPECT_FALSE(usedItems.empty()) << "the sofa is used";
  // The operator and the cook stay at their items.
  for (CPlayerBase* w : workers) EXPECT_EQ(w->PlayerObject().Get()->parentObject()->name(), "StaffSlot");
}

}  // namespace
