/*
 * Checks reading and rewriting INI text and unpacking ZIP archives into a folder. The INI part
 * goes from parsed text through Set to saved text and back, comparing whole strings so that order
 * and untouched lines count too. The ZIP part writes real archives into a temporary folder,
 * sometimes damages them, and then looks at both the returned result and the files on disk, since
 * a reported failure must also leave no wrong file behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "engine/formats/ini_file.h"
#include "engine/formats/zip_extract.h"
#include "support/temp_dir.h"
#include "support/zip_patch.h"
#include "support/zip_writer.h"

TEST(IniFile, ReadsExactCaseAndSavesOnlyWhatWasSet) {
  engine::IniFile ini;
  ini.Parse("; comment\n[Config]\nAppCodeVer = 1.2.3\nappcodever=9\n[Other]\nKeep=me\n");
  EXPECT_EQ(ini.Get("Config", "AppCodeVer", "1.0.0"), "1.2.3");
  // The fallback is only returned, not stored: Missing does not appear in the saved text below.
  EXPECT_EQ(ini.Get("Config", "Missing", "1.0.0"), "1.0.0");
  EXPECT_EQ(ini.Get("config", "AppCodeVer", "none"), "none");
  // A new key goes to the end of its existing section, before [Other], while a new section goes to
  // the end of the text. Spaces around the equals sign are dropped on output.
  ini.Set("Config", "ZipResVer", "1001");
  ini.Set("New", "Key", "v");
  EXPECT_EQ(ini.ToString(),
            "; comment\n[Config]\nAppCodeVer=1.2.3\nappcodever=9\nZipResVer=1001\n[Other]\nKeep=me\n[New]\nKey=v\n");

  TempDir dir;
  ASSERT_TRUE(ini.Save(dir.str() + "a.ini"));
  engine::IniFile back;
  ASSERT_TRUE(back.Load(dir.str() + "a.ini"));
  EXPECT_EQ(back.Get("New", "Key", ""), "v");
  EXPECT_FALSE(back.Load(dir.str() + "missing.ini"));
}

// Names are judged as text alone. Besides plain parent steps, this refuses absolute paths,
// backslashes, drive prefixes, a path that enters a folder and then climbs out of it, and one that
// resolves to the folder itself.
TEST(ZipExtract, EntriesThatEscapeTheFolderAreSkipped) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"a.txt", true},      {"sub/b.txt", true}, {"../x", false},  {"/x", false},
               {"a/../../x", false}, {"a\\b", false},     {"c:/x", false},  {"a/..", false}};
  for (auto& c : cases) EXPECT_EQ(engine::IsSafeZipEntryName(c.name), c.safe) << c.name;

  TempDir dir;
  const std::string archive = dir.str() + "r.zip";
  ASSERT_TRUE(WriteTestZip(archive, {{"ok.txt", "hello"}, {"../escape.txt", "bad"}, {"sub/in.txt", "x"}}));
  const std::string dest = dir.str() + "out";
  // An entry with a refused name is counted and passed over without failing the archive: three
  // entries give 2 unpacked and 1 skipped. The destination folder does not exist yet, so the
  // unpack has to create it.
  auto r = engine::ExtractZip(archive, dest);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.entries, 2u);
  EXPECT_EQ(r.skipped, 1u);
  EXPECT_TRUE(std::filesystem::exists(dest + "/ok.txt"));
  EXPECT_TRUE(std::filesystem::exists(dest + "/sub/in.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.str() + "escape.txt"));

  auto missing = engine::ExtractZip(dir.str() + "none.zip", dest);
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
}

// A link planted at an entry's own path would be read in place of the entry
// later on: the unpack fails and the link's target stays untouched.
TEST(ZipExtract, ALinkAtAnEntrysOwnPathFailsTheUnpack) {
  TempDir dir;
  const std::string archive = dir.str() + "r.zip";
  ASSERT_TRUE(WriteTestZip(archive, {{"ui.resource", "bundle"}}));
  const std::string dest = dir.str() + "out/";
  std::filesystem::create_directories(dest);
  std::ofstream(dir.str() + "elsewhere") << "planted";
  std::filesystem::create_symlink(dir.str() + "elsewhere", dest + "ui.resource");
  auto r = engine::ExtractZip(archive, dest);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("a link stands"), std::string::npos) << r.error;
  std::ifstream in(dir.str() + "elsewhere");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "planted");
}

// What an unpack writes is each entry's bytes exactly, whatever way it was
// packed; an entry whose directory lies about its size, or whose data no
// longer matches its CRC, fails the unpack and leaves no file of it.
TEST(ZipExtract, EntriesComeOutExactOrNotAtAll) {
  // The fixed seed gives the same bytes on every run. Noise hardly compresses and the repeating
  // text compresses well, so both extremes are unpacked.
  std::mt19937 random(5);
  std::string noise(300000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i) text += "行 " + std::to_string(i * 7919 % 1000) + "\n";
  const std::map<std::string, std::string> entries = {
      {"empty.txt", ""}, {"hello.txt", "hello"}, {"text.resource", text}, {"noise.resource", noise}};
  enum class Damage { None, ClaimsMore, ClaimsLess, ClaimsHuge, FlippedData };
  const struct Case {
    const char* what;
    Damage damage;
  } cases[] = {{"sound", Damage::None},
               {"size claimed larger", Damage::ClaimsMore},
               {"size claimed smaller", Damage::ClaimsLess},
               {"size claimed 4 GB", Damage::ClaimsHuge},
               {"data changed after its CRC", Damage::FlippedData}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string archive = dir.str() + "r.zip";
    // A damaged archive holds just the one entry, so the failure can come from nowhere else.
    ASSERT_TRUE(WriteTestZip(archive, c.damage == Damage::None ? entries : std::map<std::string, std::string>{
                                                                                {"text.resource", text}}));
    // One byte too many or too few is the smallest lie about the size; a check that merely
    // compares rough sizes would let it pass.
    if (c.damage == Damage::ClaimsMore) zippatch::ClaimSize(archive, static_cast<std::uint32_t>(text.size() + 1));
    if (c.damage == Damage::ClaimsLess) zippatch::ClaimSize(archive, static_cast<std::uint32_t>(text.size() - 1));
    if (c.damage == Damage::ClaimsHuge) zippatch::ClaimSize(archive, 0xFFFFFFF0u);
    if (c.damage == Damage::FlippedData) {
      std::string bytes = zippatch::ReadAll(archive);
      // A ZIP local header has 30 fixed bytes followed by the name, here 13 bytes, so this changes
      // the byte at offset 143. XOR with a nonzero value is sure to alter it.
      bytes[30 + std::string("text.resource").size() + 100] ^= 0x55;  // inside the deflated data
      zippatch::WriteAll(archive, bytes);
    }
    const std::string dest = dir.str() + "out/";
    const auto r = engine::ExtractZip(archive, dest);
    if (c.damage == Damage::None) {
      ASSERT_TRUE(r.ok) << r.error;
      for (const auto& [name, data] : entries) EXPECT_EQ(zippatch::ReadAll(dest + name), data) << name;
    } else {
      EXPECT_FALSE(r.ok);
      EXPECT_FALSE(r.error.empty());
      // Such damage may show only after much of the entry has been unpacked, so output already
      // written must be gone as well.
      EXPECT_FALSE(std::filesystem::exists(dest + "text.resource"));
    }
  }
}
