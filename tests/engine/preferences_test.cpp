#include <gtest/gtest.h>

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
