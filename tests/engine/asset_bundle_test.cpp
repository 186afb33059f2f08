#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/zip_patch.h"
#include "support/zip_writer.h"

// A directory that lies about an entry's size must not make the loader
// allocate what it claims: 4 GB from a few hundred bytes, or just a little
// more than the entry really holds.
TEST(AssetBundle, AnEntryClaimingMoreThanTheArchiveHoldsIsADamagedBundle) {
  const std::uint32_t claims[] = {0xFFFFFFF0u, 0x7FFFFFFFu, 5000u, 12u};
  for (std::uint32_t claim : claims) {
    TempDir dir;
    const std::string path = dir.str() + "ui.resource";
    ASSERT_TRUE(WriteTestZip(path, {{"a.txt", "hello hello"}}));
    zippatch::ClaimSize(path, claim);
    LogCapture log;
    EXPECT_EQ(engine::AssetBundle::LoadFromFile(path), nullptr) << claim;
    EXPECT_TRUE(log.Has("damaged bundle")) << claim << ": " << log.text();
  }
}

TEST(AssetBundle, AnHonestArchiveLoadsEveryEntry) {
  TempDir dir;
  const std::string path = dir.str() + "ui.resource";
  const std::string big(300000, 'x');  // deflates far below its size
  ASSERT_TRUE(WriteTestZip(path, {{"a.txt", "hello"}, {"big.txt", big}, {"empty.txt", ""}}));
  auto bundle = engine::AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadText("a.txt"), "hello");
  EXPECT_EQ(bundle->LoadText("big.txt"), big);
  EXPECT_EQ(bundle->LoadText("empty.txt"), "");
}

// Kept inflated between starts, a bundle still reads as its file: never a
// stale copy after the file changed, never a damaged one; either is made
// anew.
TEST(AssetBundle, AKeptBundleAlwaysReadsAsItsFile) {
  TempDir dir;
  const std::string path = dir.str() + "ui.resource";
  const std::string ready = dir.str() + "ready/";
  const std::string kept = ready + "ui.resource.ready";
  const auto loads = [&](const std::string& expected) {
    auto bundle = engine::AssetBundle::LoadFromFile(path, ready);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadText("a.txt"), expected);
    EXPECT_EQ(bundle->LoadText("b"), "second");
  };
  ASSERT_TRUE(WriteTestZip(path, {{"a.txt", std::string(5000, 'a')}, {"b.txt", "second"}}));
  loads(std::string(5000, 'a'));
  ASSERT_TRUE(std::filesystem::exists(kept));
  loads(std::string(5000, 'a'));

  struct Case {
    const char* what;
    std::function<void()> change;
    std::string expected;
    bool damaged;
  } cases[] = {
      {"a new bundle file", [&] { ASSERT_TRUE(WriteTestZip(path, {{"a.txt", "new"}, {"b.txt", "second"}})); }, "new",
       false},
      {"the kept file cut short",
       [&] { std::filesystem::resize_file(kept, std::filesystem::file_size(kept) - 3); }, "new", true},
      {"a byte of the kept file changed",
       [&] {
         std::string bytes = zippatch::ReadAll(kept);
         bytes[bytes.size() / 2] ^= 0x20;
         zippatch::WriteAll(kept, bytes);
       },
       "new", true},
      {"the kept file emptied", [&] { zippatch::WriteAll(kept, ""); }, "new", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    {
      LogCapture log;
      loads(c.expected);
      EXPECT_EQ(log.Has("made anew"), c.damaged) << log.text();
    }
    LogCapture log;
    loads(c.expected);
    EXPECT_FALSE(log.Has("made anew")) << "the kept file was not made again: " << log.text();
  }
}
