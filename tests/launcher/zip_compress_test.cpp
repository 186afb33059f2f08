/*
 * Packs a small folder tree with ZipCompress, unpacks it and compares the bytes, and reads the
 * archive through libzip to check entry names, compression and encryption. The fixture builds a
 * new source tree under the system temp folder for each test and removes it afterwards. Archives
 * and unpacked files go beside that source, so one removal clears them too.
 */
#include "launcher/zip_compress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <zip.h>

namespace fs = std::filesystem;

namespace {

class ZipCompressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("zip_compress_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Res" / "sub" / "empty");
    Write(dir_ / "Res" / "a.txt", "alpha");
    // 100003 bytes: the long run shrinks under deflate, which the size comparison relies on, and
    // the tail exposes a cut-off read.
    Write(dir_ / "Res" / "sub" / "b.bin", std::string(100000, 'x') + "end");
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
};

TEST_F(ZipCompressTest, AFolderRoundTripsWithItsFoldersAsEntries) {
  for (const std::string password : {"", "秘密pw"}) {
    SCOPED_TRACE(password);
    const fs::path archive = dir_ / "out.zip";
    const fs::path out = dir_ / "unpacked";
    // Both passes share this folder; files left from the first would let a failed second unpack
    // look right.
    fs::remove_all(out);
    ASSERT_TRUE(ZipCompress::Zip((dir_ / "Res").string(), archive.string(), password));

    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    // libzip answers an index from 0, or -1 when the name is absent. The trailing slash is part of
    // a folder entry's name.
    EXPECT_GE(zip_name_locate(za, "Res/", 0), 0);
    EXPECT_GE(zip_name_locate(za, "Res/sub/empty/", 0), 0);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(za, "Res/sub/b.bin", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, st.size);
    EXPECT_EQ(st.encryption_method, password.empty() ? ZIP_EM_NONE : ZIP_EM_AES_256);
    zip_close(za);

    if (!password.empty()) {
      // Unpacks to its own folder, so nothing it writes can reach the comparison below.
      EXPECT_FALSE(ZipCompress::UnZip(archive.string(), (dir_ / "wrong").string(), "nope"));
    }
    ASSERT_TRUE(ZipCompress::UnZip(archive.string(), out.string(), password));
    EXPECT_EQ(Read(out / "Res" / "a.txt"), "alpha");
    EXPECT_EQ(Read(out / "Res" / "sub" / "b.bin"), std::string(100000, 'x') + "end");
    EXPECT_TRUE(fs::is_directory(out / "Res" / "sub" / "empty"));
  }
}

TEST_F(ZipCompressTest, AFileIsOneEntryNamedAfterIt) {
  const fs::path archive = dir_ / "one.zip";
  ASSERT_TRUE(ZipCompress::ZipFile((dir_ / "Res" / "a.txt").string(), archive.string()));
  ASSERT_TRUE(ZipCompress::UnZip(archive.string(), (dir_ / "one").string()));
  EXPECT_EQ(Read(dir_ / "one" / "a.txt"), "alpha");
  // One item at the top level: the source's parent folder is not recreated.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "one"), fs::directory_iterator()), 1);
}

TEST_F(ZipCompressTest, AMissingSourceOrUnwritableTargetAnswersFalseAndLeavesNoArchive) {
  const fs::path archive = dir_ / "none.zip";
  EXPECT_FALSE(ZipCompress::Zip((dir_ / "missing").string(), archive.string()));
  EXPECT_FALSE(ZipCompress::ZipDirectory((dir_ / "Res" / "a.txt").string(), archive.string()));
  EXPECT_FALSE(ZipCompress::ZipFile((dir_ / "Res").string(), archive.string()));
  EXPECT_FALSE(ZipCompress::UnZip(archive.string(), (dir_ / "x").string()));
  // The calls above share this path, so one check covers them.
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_FALSE(ZipCompress::Zip((dir_ / "Res").string(), (dir_ / "no" / "such" / "dir.zip").string()));
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

}  // namespace
