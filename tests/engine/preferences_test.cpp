#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/counting_vfs_internal.h"
#include "engine/prefs/preferences.h"
#include "support/temp_dir.h"

TEST(Preferences, ValuesSurviveAReopenAndDeleteAllEmptiesTheFile) {
  TempDir dir;
  const std::string file = dir.str() + "prefs.sqlite";
  ASSERT_TRUE(engine::Preferences::Open(file));
  engine::Preferences::SetString("a", "1");
  engine::Preferences::SetString("b", "中文 text");
  engine::Preferences::SetString("a", "2");  // overwrite
  engine::Preferences::SetString("gone", "x");
  engine::Preferences::DeleteKey("gone");
  engine::Preferences::Close();

  ASSERT_TRUE(engine::Preferences::Open(file));
  EXPECT_EQ(engine::Preferences::GetString("a"), "2");
  EXPECT_EQ(engine::Preferences::GetString("b"), "中文 text");
  EXPECT_FALSE(engine::Preferences::HasKey("gone"));
  EXPECT_EQ(engine::Preferences::Keys(), (std::vector<std::string>{"a", "b"}));
  engine::Preferences::DeleteAll();
  engine::Preferences::Close();

  ASSERT_TRUE(engine::Preferences::Open(file));
  EXPECT_TRUE(engine::Preferences::Keys().empty());
  engine::Preferences::Close();
}

TEST(Preferences, ADamagedFileIsAnErrorNotACrash) {
  TempDir dir;
  const std::string file = dir.str() + "prefs.sqlite";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("this is not a database file, not at all, no header here................", f);
    std::fclose(f);
  }
  EXPECT_FALSE(engine::Preferences::Open(file));
  // The store falls back to memory and still answers.
  EXPECT_FALSE(engine::Preferences::HasKey("x"));
  EXPECT_TRUE(engine::Preferences::SetString("x", "1"));
  engine::Preferences::Close();
}

// Writes that belong together land together or not at all, nested
// transactions included, whether the failure is a write or a scope left
// without committing.
TEST(Preferences, ATransactionLandsWholeOrNotAtAll) {
  TempDir dir;
  const std::string file = dir.str() + "prefs.sqlite";
  using engine::Preferences;
  struct Case {
    const char* name;
    int failAfter;    // -1: no failure
    bool commit;      // false: the scope ends uncommitted
    bool landed;
  } cases[] = {
      {"committed", -1, true, true},
      {"first write fails", 0, true, false},
      {"second write fails", 1, true, false},
      {"inner write fails", 2, true, false},
      {"left uncommitted", -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Preferences::Open(file));
    Preferences::DeleteAll();
    Preferences::SetString("coins", "100");
    Preferences::FailWriteAfter(c.failAfter);
    bool committed = false;
    {
      Preferences::Transaction outer;
      Preferences::SetString("coins", "40");
      Preferences::SetString("level", "2");
      {
        Preferences::Transaction inner;
        Preferences::SetString("task", "done");
        EXPECT_EQ(inner.Commit(), c.failAfter < 0);
      }
      if (c.commit) committed = outer.Commit();
    }
    Preferences::FailWriteAfter(-1);
    EXPECT_EQ(committed, c.landed);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(file));
    EXPECT_EQ(Preferences::GetString("coins"), c.landed ? "40" : "100");
    EXPECT_EQ(Preferences::HasKey("level"), c.landed);
    EXPECT_EQ(Preferences::HasKey("task"), c.landed);
    // The store works as before afterwards.
    EXPECT_TRUE(Preferences::SetString("after", "1"));
    Preferences::Close();
  }
}

// The checkpoints that keep the log short run beside the saves: a save
// syncs at most the log's fresh start after one (never the checkpoint's
// own two syncs), and the log starts over after each, so it stays near the
// hundred pages that ask for one.
TEST(Preferences, CheckpointsRunBesideTheSavesAndKeepTheLogShort) {
  using engine::prefs_detail::SyncCount;
  using engine::prefs_detail::SyncCountOnThisThread;
  TempDir dir;
  const std::string file = dir.str() + "prefs.sqlite";
  ASSERT_TRUE(engine::Preferences::Open(file));
  const std::uint64_t savesSynced = SyncCountOnThisThread(), synced = SyncCount();
  const std::uint64_t checkpoints = engine::Preferences::Counters().checkpoints;
  std::uintmax_t longestLog = 0;
  const auto value = [](int i) { return std::string(3000, static_cast<char>('a' + i % 26)) + std::to_string(i); };
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(engine::Preferences::SetString("building" + std::to_string(i % 10), value(i)));
    if (i % 100 == 99) {
      // A hundred such saves fill the log: as between the game's saves, the
      // checkpoint they asked for has time to finish.
      longestLog = std::max(longestLog, std::filesystem::file_size(file + "-wal"));
      const std::uint64_t asked = engine::Preferences::Counters().checkpoints;
      std::uint64_t seen = asked;
      for (int wait = 0, still = 0; wait < 400 && (seen == asked || still < 12); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::uint64_t now = engine::Preferences::Counters().checkpoints;
        still = now == seen ? still + 1 : 0;
        seen = now;
      }
    }
  }
  const std::uint64_t ran = engine::Preferences::Counters().checkpoints - checkpoints;
  const std::uint64_t savesSyncs = SyncCountOnThisThread() - savesSynced;
  EXPECT_GE(ran, 20u);
  EXPECT_LE(savesSyncs, ran) << "the saves made the checkpoints' syncs";
  EXPECT_GT(SyncCount() - synced - savesSyncs, 0u) << "the checkpoints synced nothing";
  EXPECT_LT(longestLog, std::uintmax_t{400} * 4096) << "the log did not start over";
  engine::Preferences::Close();

  ASSERT_TRUE(engine::Preferences::Open(file));
  EXPECT_TRUE(engine::Preferences::CheckIntegrity());
  for (int k = 0; k < 10; ++k) EXPECT_EQ(engine::Preferences::GetString("building" + std::to_string(k)), value(2990 + k));
  engine::Preferences::Close();
}

// A process killed between the writes of one transaction leaves none of them.
TEST(Preferences, AKillInsideATransactionLosesNeitherTheOldValues) {
  TempDir dir;
  const std::string file = dir.str() + "prefs.sqlite";
  ASSERT_TRUE(engine::Preferences::Open(file));
  engine::Preferences::SetString("coins", "100");
  engine::Preferences::Close();
  for (bool commit : {false, true}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Preferences::Open(file);
      engine::Preferences::Transaction t;
      engine::Preferences::SetString("coins", commit ? "60" : "0");
      engine::Preferences::SetString("desk", "2");
      if (commit) {
        EXPECT_TRUE(t.Commit());
      }
      kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(engine::Preferences::Open(file));
    EXPECT_TRUE(engine::Preferences::CheckIntegrity());
    EXPECT_EQ(engine::Preferences::GetString("coins"), commit ? "60" : "100");
    EXPECT_EQ(engine::Preferences::HasKey("desk"), commit);
    engine::Preferences::Close();
  }
}

// Writes as play makes them, plain ones (the automatic coin changes) and
// transactions (a purchase), with checkpoints in between, in a process
// killed at moments from a fixed seed: everything whose write had returned
// is in the file, and no transaction is found half written.
TEST(Preferences, WhatAKilledProcessHadCommittedStaysWhole) {
  TempDir dir;
  const std::string file = dir.str() + "prefs.sqlite";
  std::mt19937 random(23);
  std::uniform_int_distribution<int> moment(1, 60);  // milliseconds
  long long last = 0;
  for (int kill = 0; kill < 10; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      engine::Preferences::Open(file);
      long long n = std::stoll(engine::Preferences::GetString("coins").value_or("0"));
      for (;;) {
        ++n;
        const std::string v = std::to_string(n);
        bool landed = true;
        if (n % 3 == 0) {
          engine::Preferences::Transaction t;
          engine::Preferences::SetString("coins", v);
          engine::Preferences::SetString("desk", v);
          engine::Preferences::SetString("building", std::string(1500 + n % 700, 'a' + n % 26) + v);
          engine::Preferences::SetString("star", v);
          landed = t.Commit();
        } else {
          landed = engine::Preferences::SetString("coins", v);
        }
        if (landed && write(report[1], &n, sizeof n) != sizeof n) _exit(1);
      }
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    // Whatever the child reported before the kill had returned committed.
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    long long n = 0;
    while (read(report[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = std::max(last, n);
    close(report[0]);

    ASSERT_TRUE(engine::Preferences::Open(file));
    EXPECT_TRUE(engine::Preferences::CheckIntegrity());
    const long long coins = std::stoll(engine::Preferences::GetString("coins").value_or("0"));
    EXPECT_GE(coins, last) << "a commit that had returned is lost";
    const auto desk = engine::Preferences::GetString("desk");
    if (last >= 3) {
      ASSERT_TRUE(desk);
      EXPECT_EQ(engine::Preferences::GetString("star"), desk) << "a transaction is half written";
      const auto building = engine::Preferences::GetString("building").value_or("");
      EXPECT_TRUE(building.ends_with(*desk)) << "a transaction is half written";
      EXPECT_LE(std::stoll(*desk), coins);
    }
    engine::Preferences::Close();
    last = coins;
  }
  EXPECT_GT(last, 100) << "the child hardly wrote anything";
}

TEST(Preferences, OpeningTellsDamageFromOtherFailures) {
  TempDir dir;
  {
    const std::string junk = dir.str() + "junk.sqlite";
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs(std::string(8192, 'z').c_str(), f);
    std::fclose(f);
    auto r = engine::Preferences::OpenChecked(junk);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.damaged) << r.error;
  }
  {
    // A sound store whose pages were overwritten in the middle.
    const std::string torn = dir.str() + "torn.sqlite";
    ASSERT_TRUE(engine::Preferences::Open(torn));
    {
      engine::Preferences::Transaction t;
      for (int i = 0; i < 2000; ++i) engine::Preferences::SetString("k" + std::to_string(i), std::string(100, 'v'));
      ASSERT_TRUE(t.Commit());
    }
    engine::Preferences::Close();
    std::FILE* f = std::fopen(torn.c_str(), "r+b");
    std::fseek(f, 4096 * 3, SEEK_SET);
    std::fputs(std::string(4096 * 4, '\x5a').c_str(), f);
    std::fclose(f);
    auto r = engine::Preferences::OpenChecked(torn);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.damaged) << r.error;
  }
  {
    // No folder to create it in: a failure, but no damage to set aside.
    auto r = engine::Preferences::OpenChecked(dir.str() + "missing/dir/prefs.sqlite");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.damaged) << r.error;
  }
}

// A store that cannot be opened answers from memory; a write the store
// refuses leaves the file as it was, says so, and is owed until it lands.
TEST(Preferences, AStoreThatCannotBeOpenedOrWrittenKeepsWhatItHad) {
  TempDir dir;
  EXPECT_FALSE(engine::Preferences::Open(dir.str() + "no/such/folder/prefs.sqlite"));
  EXPECT_TRUE(engine::Preferences::SetString("x", "1"));
  EXPECT_EQ(engine::Preferences::GetString("x"), "1");
  engine::Preferences::Close();

  ASSERT_TRUE(engine::Preferences::Open(dir.str() + "prefs.sqlite"));
  engine::Preferences::SetString("coins", "100");
  std::vector<std::string> refusals;
  auto token = engine::Preferences::AddWriteRefusedListener([&](const std::string& why) { refusals.push_back(why); });
  engine::Preferences::FailWriteAfter(0);
  EXPECT_FALSE(engine::Preferences::SetString("coins", "40"));
  EXPECT_EQ(refusals.size(), 1u);
  EXPECT_EQ(engine::Preferences::PendingWrites(), 1u);
  EXPECT_EQ(engine::Preferences::GetString("coins"), "40") << "reads answer what is owed";
  EXPECT_TRUE(engine::Preferences::SetString("coins", "40"));  // the failure was one write
  EXPECT_EQ(engine::Preferences::PendingWrites(), 0u);
  engine::Preferences::Close();
}

// What a refused plain write owes survives a later transaction that rolls
// back; a write refused inside a transaction owes nothing (its caller puts
// memory back). Close pays what is owed.
TEST(Preferences, OwedWritesAreRetriedAndOnlyPlainOnesAreOwed) {
  TempDir dir;
  const std::string path = dir.str() + "prefs.sqlite";
  ASSERT_TRUE(engine::Preferences::Open(path));
  engine::Preferences::SetString("coins", "100");
  engine::Preferences::FailWriteAfter(0);
  EXPECT_FALSE(engine::Preferences::SetString("coins", "90"));
  {
    engine::Preferences::Transaction t;
    engine::Preferences::SetString("coins", "80");
    engine::Preferences::FailWriteAfter(0);
    EXPECT_FALSE(engine::Preferences::SetString("level", "2"));
    EXPECT_FALSE(t.Commit());
  }
  EXPECT_EQ(engine::Preferences::PendingWrites(), 1u);
  EXPECT_EQ(engine::Preferences::GetString("coins"), "90");
  EXPECT_FALSE(engine::Preferences::HasKey("level"));

  engine::Preferences::FailWriteAfter(0);
  EXPECT_FALSE(engine::Preferences::RetryPending()) << "the disk still refuses";
  EXPECT_EQ(engine::Preferences::PendingWrites(), 1u);
  EXPECT_TRUE(engine::Preferences::RetryPending());
  EXPECT_EQ(engine::Preferences::PendingWrites(), 0u);

  engine::Preferences::FailWriteAfter(0);
  EXPECT_FALSE(engine::Preferences::SetString("coins", "70"));
  engine::Preferences::Close();
  ASSERT_TRUE(engine::Preferences::Open(path));
  EXPECT_EQ(engine::Preferences::GetString("coins"), "70");
  engine::Preferences::Close();
}
