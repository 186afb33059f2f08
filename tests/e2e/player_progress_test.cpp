// The player's progress across restarts of the real game: what a player who
// finished the tutorial keeps, what one who did not loses, and the daily
// interval lists across map changes.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_constant.h"
#include "wiring/game_scene_manger.h"
#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "support/game_fixture.h"

namespace {

class PlayerProgress : public GameFixture {
 protected:
  CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }
  bool StartGame() { return StepUntil([&] { return InGame(); }); }

  // Coins, a claimed task and a drawn card, through the save model.
  void MakeProgress() {
    ASSERT_TRUE(Player().ChangePlayerCoin(1234));
    Player().GetNewTaskID(1002);
    EXPECT_EQ(Player().AddCardData(RoleCardData(3, 0, 4, 0)), 2);  // levels 0 -> 2 cost 1 + 2
    Player().SaveRoleCardData();
    Step(20);
  }
};

TEST_F(PlayerProgress, AFinishedTutorialPlayersCoinsTasksAndCardsSurviveARestart) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StartGame());
  // A new player's three tasks were drawn when the game state began.
  EXPECT_EQ(Player().TaskIdList(), (std::vector<std::uint16_t>{1001, 1002, 1003}));
  StateStorage::SaveData<bool>(Player().GuideKey(), true);
  EXPECT_TRUE(Player().SavePlayerData());
  MakeProgress();

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(Player().PlayerCoin(), 5000 + 1234);
  EXPECT_EQ(Player().TaskIdList(), (std::vector<std::uint16_t>{1001, 1003, 1004}));
  const RoleCardData* card = nullptr;
  ASSERT_TRUE(Player().GetRoleCardData(3, card));
  EXPECT_EQ(card->nCardLv, 2);
  EXPECT_EQ(card->nCardNum, 1);
  EXPECT_EQ(card->nCanFightTimes, 5);

  // The next claim goes on numbering from the restored list.
  Player().GetNewTaskID(1001);
  EXPECT_EQ(Player().TaskIdList(), (std::vector<std::uint16_t>{1003, 1004, 1005}));
}

TEST_F(PlayerProgress, ProgressMadeBeforeTheTutorialEndsIsGoneAfterARestart) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StartGame());
  MakeProgress();
  EXPECT_FALSE(StateStorage::HasKey(Player().GuideKey()));

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(Player().PlayerCoin(), 5000);
  EXPECT_EQ(Player().TaskIdList(), (std::vector<std::uint16_t>{1001, 1002, 1003}));
  EXPECT_TRUE(Player().GetCardDic().empty());
}

TEST_F(PlayerProgress, MapChangesKeepOneCopyOfTheUnlockedIntervalLists) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StartGame());
  CPlayerController::GetInstance().AddStarUnlockData(6);
  CPlayerController::GetInstance().AddStarUnlockData(7);
  for (int i = 0; i < 3; ++i) {
    CGameController::GetInstance().LoadGameMap();
    ASSERT_TRUE(CGameSceneManger::GetInstance().LoadingProgressUI);
    ASSERT_TRUE(StepUntil([] { return !CGameSceneManger::GetInstance().LoadingProgressUI; }));
    ASSERT_TRUE(InGame());
  }
  const GameConstant* tuning = GameConstant::GetInstance();
  ASSERT_NE(tuning, nullptr);
  EXPECT_EQ(tuning->TurntableIntervalDataList, (std::vector<std::int32_t>{300, 600, 1200}));
  EXPECT_EQ(tuning->AnswerIntervalDataList, (std::vector<std::int32_t>{600, 1200}));
  EXPECT_EQ(Player().OfflineTime(), 0);
}

}  // namespace
