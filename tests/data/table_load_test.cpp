// Loading the registry: the load order, a table error stopping start-up, a
// missing bundle, and a second load from empty managers.
#include <gtest/gtest.h>

#include "data/game_data_mgr.h"
#include "table_test_support.h"

namespace {

// Tips, sounds and maps: the first three tables of the load order. The
// sounds repeat an id on the file's seventh line.
std::map<std::string, std::string> ThreeTables() {
  return {
      {"TipsCsv.txt", WithHeaders({"1,,一", "2,标题,二"})},
      {"AudioCsv.txt", "ID,Name\nNote,Note\n1000,snd_1000\n\n1001,snd_1001\n1002,snd_1002\n1001,again\n1003,snd_1003\n"},
      {"MapCsv.txt", WithHeaders({"101,1,地图,icon,Map101,0,0,Floor101,101,,0,0,1001,5,0,desc,Raid101,,"})},
  };
}

TEST(TableLoad, DuplicateKeyInTheSecondTableStopsLoadingThere) {
  CsvBundleScope scope(ThreeTables());
  LogCapture log;
  auto& data = CGameDataMgr::Instance();
  try {
    data.LoadAllCsv();
    FAIL() << "no table error";
  } catch (const CTableError& e) {
    EXPECT_EQ(e.FileName(), "AudioCsv.txt");
    EXPECT_EQ(e.Row(), 7);
    EXPECT_EQ(e.Column(), 0);
    EXPECT_STREQ(e.what(), "AudioCsv.txt row 7 column 0: duplicate key 1001");
  }
  // The first table is whole, the second keeps the rows before the error,
  // the third was never read.
  EXPECT_EQ(data.TipsDataMgr.TipsDataDictionary.size(), 2u);
  EXPECT_EQ(data.AudioDataMgr.AudioDataDictionary.size(), 3u);
  const CAudioData* sound = nullptr;
  ASSERT_TRUE(data.AudioDataMgr.GetAudioData(1001, sound));
  EXPECT_EQ(sound->AudioName, "snd_1001");
  EXPECT_FALSE(data.AudioDataMgr.GetAudioData(1003, sound));
  EXPECT_EQ(sound, nullptr);
  EXPECT_TRUE(data.MapDataMgr.GameMapDataList.empty());
  // Logged as an exception entry naming the file, the row and the column.
  bool logged = false;
  for (const auto& e : log.entries)
    logged |= e.type == engine::LogType::Exception && e.message.find("AudioCsv.txt row 7 column 0") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(TableLoad, DuplicateTipsIdStopsEverything) {
  CsvBundleScope scope({{"TipsCsv.txt", WithHeaders({"5,,a", "5,,b"})},
                        {"AudioCsv.txt", WithHeaders({"1000,snd_1000"})}});
  auto& data = CGameDataMgr::Instance();
  EXPECT_THROW(data.LoadAllCsv(), CTableError);
  EXPECT_EQ(data.TipsDataMgr.GetTipsText(5), "a");
  EXPECT_TRUE(data.AudioDataMgr.AudioDataDictionary.empty());
}

TEST(TableLoad, SecondLoadStartsFromEmptyManagers) {
  CsvBundleScope scope({{"TipsCsv.txt", WithHeaders({"1,,a", "2,,b"})},
                        {"MedalCsv.txt", WithHeaders({"10,0.1,x"})}});
  auto& data = CGameDataMgr::Instance();
  data.LocalABVerDataMgr.LocalABVersionDictionary.Add("csv.resource", std::make_unique<LocalABVersion>("csv.resource", 3));
  ASSERT_NO_THROW(data.LoadAllCsv());
  ASSERT_NO_THROW(data.LoadAllCsv());
  EXPECT_EQ(data.TipsDataMgr.TipsDataDictionary.size(), 2u);
  EXPECT_EQ(data.MedalDatMgr.MedalDataList.size(), 1u);
  // The bundle-version table is the launcher's, not reloaded here.
  EXPECT_NE(data.LocalABVerDataMgr.GetLocalABVersion("csv.resource"), nullptr);
}

TEST(TableLoad, MissingBundleLeavesEveryTableEmpty) {
  AssetBundleManager::Reset();
  CGameDataMgr::ResetInstance();
  auto& data = CGameDataMgr::Instance();
  ASSERT_NO_THROW(data.LoadAllCsv());
  EXPECT_TRUE(data.TipsDataMgr.TipsDataDictionary.empty());
  EXPECT_TRUE(data.ObjectDataMgr.ObjectDataDictionary.empty());
  EXPECT_TRUE(data.QuestionDataMgr.QuestionDataList.empty());
  EXPECT_EQ(data.TipsDataMgr.GetTipsText(1), "");
  EXPECT_EQ(data.TipsDataMgr.GetTipsText(1, {}), std::nullopt);
}

TEST(TableLoad, FewerThanThreeRowsIsAnEmptyTable) {
  CsvBundleScope scope({{"TipsCsv.txt", "ID,Title,Text\n\n\nNote\n"}});
  ASSERT_NO_THROW(CGameDataMgr::Instance().LoadAllCsv());
  EXPECT_TRUE(CGameDataMgr::Instance().TipsDataMgr.TipsDataDictionary.empty());
}

TEST(TableLoad, MarkedAndUnmarkedFilesLoadAlike) {
  CsvBundleScope scope({{"TipsCsv.txt", "\xEF\xBB\xBF" "ID,T,X\r\nn,n,n\r\n\r\n7,,七\r\n"}});
  CGameDataMgr::Instance().LoadAllCsv();
  EXPECT_EQ(CGameDataMgr::Instance().TipsDataMgr.GetTipsText(7), "七");
}

TEST(TableLoad, ShortRowNamesItsLine) {
  CsvBundleScope scope({{"TipsCsv.txt", WithHeaders({"1,,a", "", "2,"})}});
  try {
    CGameDataMgr::Instance().LoadAllCsv();
    FAIL();
  } catch (const CTableError& e) {
    EXPECT_EQ(e.Row(), 5);
    EXPECT_EQ(e.Column(), 2);
  }
}

TEST(TableLoad, OneInstance) {
  EXPECT_EQ(&CGameDataMgr::Instance(), &CGameDataMgr::GetInstance());
}

}  // namespace
