#include <gtest/gtest.h>

#include <cstdint>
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
