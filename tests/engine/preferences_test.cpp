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
