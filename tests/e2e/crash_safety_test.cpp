// The real program killed (SIGKILL) at moments of its start-up, its
// unpacking and its play, then started again: every time the game reaches
// its state, the store passes its integrity check, and nothing saved before
// is lost. The kill moments come from a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "support/game_fixture.h"
#include "support/program_run.h"

namespace fs = std::filesystem;

namespace {

class CrashSafety : public GameFixture {
 protected:
  // Starts the program headless on the test's data folder; its output goes
  // to a file beside it.
  pid_t Start(double seconds) {
    return SpawnProgram({"--headless", "--agree-privacy", "--data-dir", data_.str(), "--seconds", std::to_string(seconds)},
                        data_.str() + "program-output.txt");
  }
  static int Wait(pid_t pid) { return WaitProgram(pid); }
  // Every key of the store with its text.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> all;
    EXPECT_TRUE(engine::Preferences::Open(data_.str() + "prefs.sqlite"));
    EXPECT_TRUE(engine::Preferences::CheckIntegrity());
    for (const std::string& key : engine::Preferences::Keys()) all[key] = *engine::Preferences::GetString(key);
    engine::Preferences::Close();
    return all;
  }
  // The next start unpacks the shipped archive again.
  void ForceUnpack() {
    std::ofstream(data_.str() + "LocalResVersion.data", std::ios::trunc)
        << "[AppConfig]\nLocalResVer=1000\nUnzipVer=0\nAppFirstRun=0\nAgreePrivacy=1\n";
  }
};

}  // namespace

TEST_F(CrashSafety, KillsAtRandomMomentsLoseNothingSaved) {
  // A played folder: the tutorial done, coins earned, the station saved.
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  StateStorage::SaveData<bool>(player.GuideKey(), true);
  player.ChangePlayerCoin(123456);
  EXPECT_TRUE(player.SavePlayerData());
  const std::string guideKey = player.GuideKey();
  Step(30);
  ShutdownGame();
  engine::World::Reset();
  const auto played = Snapshot();
  EXPECT_GT(played.size(), 5u);
  const std::string coinKey = "18888PlayerCoin";
  ASSERT_TRUE(played.count(coinKey));
  ASSERT_TRUE(played.count(guideKey));
  const std::int64_t coins = xmlvalue::ReadDocument<std::int64_t>(played.at(coinKey));

  std::mt19937 random(17);
  std::uniform_int_distribution<int> moment(20, 1500);  // milliseconds after the start
  for (int kill = 0; kill < 6; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    if (kill % 2 == 1) ForceUnpack();
    const pid_t pid = Start(600);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(pid, SIGKILL);
    const int status = Wait(pid);
    EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));

    const auto now = Snapshot();
    for (const auto& [key, text] : played) EXPECT_TRUE(now.count(key)) << "lost " << key;
    ASSERT_TRUE(now.count(coinKey));
    EXPECT_GE(xmlvalue::ReadDocument<std::int64_t>(now.at(coinKey)), coins);
  }

  // After the last kill the game still starts and reaches its state.
  const pid_t pid = Start(10);
  ASSERT_GT(pid, 0);
  const int status = Wait(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the program did not reach the game";
  const auto last = Snapshot();
  for (const auto& [key, text] : played) EXPECT_TRUE(last.count(key)) << "lost " << key;
  EXPECT_GE(xmlvalue::ReadDocument<std::int64_t>(last.at(coinKey)), coins);
}
