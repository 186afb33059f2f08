// The data folder as the real program finds it: another program already on
// it, a disk that refuses writes, the run log of the session before.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "core/log_file.h"
#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "ui/custom_dialog.h"
#include "support/game_fixture.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/widget_reads.h"

namespace fs = std::filesystem;

namespace {

class DataFolder : public GameFixture {
 protected:
  std::string RunLog() const { return data_.str() + "TessalyLog.data"; }
  std::string PreviousLog() const { return RunLog() + LogFile::PreviousSuffix; }
  std::vector<std::string> Headless(const std::string& seconds) const {
    return {"--headless", "--agree-privacy", "--data-dir", data_.str(), "--seconds", seconds};
  }
  // Waits until `file` holds `part`; false after `seconds`.
  static bool AppearsIn(const std::string& file, const std::string& part, int seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (ReadWholeFile(file).find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool DiskFullNoticeShows() {
    auto box = CCustomDialog::CustomConfirmObj();
    return box && box.Get()->activeInHierarchy() &&
           AnyTextIs(box, CGameDataMgr::Instance().TipsDataMgr.GetTipsText(91401));
  }
};

}  // namespace

TEST_F(DataFolder, ASecondProgramOnTheFolderSaysItIsAlreadyRunningAndTouchesNothing) {
  const std::string firstOut = data_.str() + "first-output.txt";
  const pid_t first = SpawnProgram(Headless("0"), firstOut);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(AppearsIn(firstOut, "state=game")) << ReadWholeFile(firstOut);

  const std::string secondOut = data_.str() + "second-output.txt";
  const pid_t second = SpawnProgram(Headless("5"), secondOut);
  ASSERT_GT(second, 0);
  const int status = WaitProgram(second);
  ::kill(first, SIGKILL);
  WaitProgram(first);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadWholeFile(secondOut).find("already running"), std::string::npos) << ReadWholeFile(secondOut);
  const std::string log = ReadWholeFile(RunLog());
  EXPECT_EQ(log.rfind("Tessaly Debug Log"), log.find("Tessaly Debug Log")) << "the log was not begun again";
  EXPECT_NE(log.find("already running"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(PreviousLog())) << "the first program's log was not set aside";
  EXPECT_EQ(ReadWholeFile(secondOut).find("state="), std::string::npos) << "the second never played";

  // Once the first has gone, the folder is free again (a kill leaves no stale lock).
  const pid_t third = SpawnProgram(Headless("10"), data_.str() + "third-output.txt");
  const int thirdStatus = WaitProgram(third);
  ASSERT_TRUE(WIFEXITED(thirdStatus));
  EXPECT_EQ(WEXITSTATUS(thirdStatus), 0) << ReadWholeFile(data_.str() + "third-output.txt");
}

TEST_F(DataFolder, TheRunLogKeepsThePreviousSessionBesideItEvenOnADiskThatTakesNoWrite) {
  ASSERT_TRUE(Boot());
  engine::Log::Info("the first session's marker");
  ShutdownGame();
  engine::World::Reset();
  ASSERT_TRUE(Boot());
  LogFile::Flush();
  const std::string first = ReadWholeFile(PreviousLog());
  EXPECT_NE(first.find("the first session's marker"), std::string::npos) << first;
  const std::string now = ReadWholeFile(RunLog());
  EXPECT_EQ(now.find("the first session's marker"), std::string::npos);
  EXPECT_NE(now.find("Tessaly Debug Log"), std::string::npos);
  ShutdownGame();
  engine::World::Reset();

  // A start on a disk that refuses every byte: the program stops, and the
  // log it found is kept whole beside.
  const std::string before = ReadWholeFile(RunLog());
  ASSERT_FALSE(before.empty());
  const std::string out = data_.str() + "full-output.txt";
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // refused writes fail, as on a full disk
  const pid_t pid = SpawnProgram(Headless("5"), out, {"/usr/bin/prlimit", "--fsize=0", "--"});
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_GT(pid, 0);
  const int status = WaitProgram(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(ReadWholeFile(PreviousLog()), before);
}

TEST_F(DataFolder, ARefusedWriteIsToldOncePerSessionAndWrittenOnceTheDiskTakesIt) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  StateStorage::SaveData<bool>(CPlayerController::GetInstance().PlayerData().GuideKey(), true);
  Step(30);
  ASSERT_FALSE(DiskFullNoticeShows());

  engine::Preferences::FailWriteAfter(0);
  StateStorage::SaveData<std::int64_t>("FullDiskProbe", 77);
  EXPECT_EQ(engine::Preferences::PendingWrites(), 1u);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>("FullDiskProbe"), 77) << "memory keeps what the disk refused";
  ASSERT_TRUE(StepUntil([&] { return DiskFullNoticeShows(); }, 30));
  CCustomDialog::CloseCustomConfirmUI();

  // The disk takes writes again: what it owed lands without a new save.
  EXPECT_TRUE(StepUntil([] { return engine::Preferences::PendingWrites() == 0; }, 30 * 15));

  engine::Preferences::FailWriteAfter(0);
  StateStorage::SaveData<std::int64_t>("FullDiskProbe", 78);
  Step(30 * 2);
  EXPECT_FALSE(DiskFullNoticeShows()) << "once per session";
  ShutdownGame();  // the store still owes 78: it is written as it closes
  engine::World::Reset();

  ASSERT_TRUE(Boot());
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>("FullDiskProbe"), 78);
}
