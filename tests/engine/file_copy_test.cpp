/*
 * Checks that a file copier moves a file in bounded chunks and cleans up after itself. A caller
 * opens source and target, then calls Next until it stops returning Copied, reading lastChunk
 * after each step for the progress.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/file_copy.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Steps of 7 run through 256 different byte values before repeating, so a lost, doubled or swapped
// chunk changes the result.
std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + 3);
  return s;
}

// Chunk by chunk to the same bytes, replacing what stood at the target; an
// empty source still ends in an (empty) target.
TEST(FileCopier, CopiesInChunksAndReplacesTheTarget) {
  // Size 10 is exactly one chunk, 25 gives 10, 10 and 5, and 0 goes straight to Done: (size + 9) /
  // 10 yields 1, 3 and 0.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{10}, std::size_t{25}}) {
    SCOPED_TRACE(size);
    TempDir dir;
    const std::string source = dir.str() + "source.zip", target = dir.str() + "target.zip";
    std::ofstream(source, std::ios::binary) << Bytes(size);
    std::ofstream(target, std::ios::binary) << "an older, longer file standing in the way";

    engine::FileCopier copy;
    ASSERT_TRUE(copy.Open(source, target));
    EXPECT_EQ(copy.total(), static_cast<std::int64_t>(size));
    std::size_t chunks = 0, copied = 0;
    engine::FileCopyStep step;
    while ((step = copy.Next(10)) == engine::FileCopyStep::Copied) {
      ++chunks;
      copied += copy.lastChunk();
      EXPECT_LE(copy.lastChunk(), 10u);
    }
    EXPECT_EQ(step, engine::FileCopyStep::Done);
    EXPECT_EQ(copied, size);
    EXPECT_EQ(chunks, (size + 9) / 10);
    // The copier is still in scope here, so Done has to mean that the bytes have reached the file.
    EXPECT_EQ(ReadWholeFile(target), Bytes(size));
  }
}

// Nothing is left behind by a copy that cannot start or is given up.
TEST(FileCopier, LeavesNoPartialTarget) {
  TempDir dir;
  const std::string source = dir.str() + "source.zip";
  std::ofstream(source, std::ios::binary) << Bytes(100);

  engine::FileCopier missing;
  EXPECT_FALSE(missing.Open(dir.str() + "absent.zip", dir.str() + "a.zip"));
  EXPECT_FALSE(fs::exists(dir.str() + "a.zip"));
  EXPECT_FALSE(missing.error().empty());

  engine::FileCopier noFolder;
  EXPECT_FALSE(noFolder.Open(source, dir.str() + "no/such/folder/b.zip"));

  {
    engine::FileCopier halfway;
    ASSERT_TRUE(halfway.Open(source, dir.str() + "c.zip"));
    ASSERT_EQ(halfway.Next(40), engine::FileCopyStep::Copied);
    // Shows the target did exist midway, so its absence after the scope is the destructor's work.
    EXPECT_TRUE(fs::exists(dir.str() + "c.zip"));
  }
  EXPECT_FALSE(fs::exists(dir.str() + "c.zip"));
}

}  // namespace
