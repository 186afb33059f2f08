// Staff cards with their level costs, card boxes, raid levels, the lucky
// wheel and the quiz lookups.
#include <gtest/gtest.h>

#include "data/game_data_mgr.h"
#include "table_test_support.h"

namespace {

// Checks the tables behind rewards by loading small texts through CGameDataMgr and querying the
// card, wheel, quiz, shop and raid managers. Helpers build rows in which only the cells under test
// vary. Much of the weight lies on boundaries: the last draw of a wheel slot, the star count that
// opens a reward row, the level just past the cost table. Error cases read the file, row and
// column from CTableError and also check what was stored before the throw.
std::string Card(const std::string& id, const std::string& quality) {
  return id + ",名称," + quality + ",Model,Icon,20,4,0.05,0.002,1.5,0.02,30,3,1.0,0.02,4,0.02,0.005,描述{0},note,{0}→{1}";
}

std::string Wheel(const std::string& id, const std::string& chance) {
  // The chance is the last cell. Loading turns it into a running sum, so the value written here is
  // not what Probability holds afterwards.
  return id + ",1,1.5,500,icon,note," + chance;
}

// Chances 500, 300 and 200 are stored as 500, 800 and 1000. A draw belongs to the first slot whose
// sum is not below it, which relies on the slots staying in file order.
TEST(WheelTable, RunningSumsAndSlots) {
  CsvBundleScope scope({{"LuckyTurntableCsv.txt", WithHeaders({Wheel("1", "500"), Wheel("2", "300"), Wheel("3", "200")})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& wheel = CGameDataMgr::Instance().TurntableDataMgr;
  ASSERT_EQ(wheel.TurntableDataList.size(), 3u);
  EXPECT_EQ(wheel.TurntableDataList[0]->Probability, 500);
  EXPECT_EQ(wheel.TurntableDataList[1]->Probability, 800);
  EXPECT_EQ(wheel.TurntableDataList[2]->Probability, 1000);
  EXPECT_FLOAT_EQ(wheel.TurntableDataList[0]->MoneyMul, 1.5f);
  EXPECT_EQ(wheel.TurntableDataList[0]->IconName, "icon");
  struct Case {
    int draw;
    int slot;
  };
  // Both ends of every slot are tried: 500 is the last draw of slot 1 and 501 the first of slot 2.
  // 1001 lies past the final sum and falls back to slot 1.
  for (const Case& c : {Case{1, 1}, Case{500, 1}, Case{501, 2}, Case{800, 2}, Case{801, 3}, Case{1000, 3}, Case{1001, 1}}) {
    int id = -1;
    EXPECT_TRUE(wheel.GetTurntableDataIDByProbatility(c.draw, id));
    EXPECT_EQ(id, c.slot) << c.draw;
  }
}

// The chances add up to 900 only, so draws 901 to 1000 match no slot and go to slot 1. 900 itself
// still belongs to slot 2.
TEST(WheelTable, ShortWheelLeavesHighDrawsToSlotOne) {
  CsvBundleScope scope({{"LuckyTurntableCsv.txt", WithHeaders({Wheel("1", "400"), Wheel("2", "500")})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& wheel = CGameDataMgr::Instance().TurntableDataMgr;
  for (int draw : {901, 950, 1000}) {
    int id = -1;
    wheel.GetTurntableDataIDByProbatility(draw, id);
    EXPECT_EQ(id, 1) << draw;
  }
  int id = -1;
  wheel.GetTurntableDataIDByProbatility(900, id);
  EXPECT_EQ(id, 2);
}

// The row has four cells, so columns 4, 5 and 6 are all absent. The error names the first absent
// column that the loader asks for, which pins the icon as read before the note and the chance.
TEST(WheelTable, IconColumnIsReadFirst) {
  CsvBundleScope scope({{"LuckyTurntableCsv.txt", WithHeaders({"1,1,1,500"})}});
  try {
    CGameDataMgr::Instance().LoadAllCsv();
    FAIL();
  } catch (const CTableError& e) {
    EXPECT_EQ(e.Column(), 4);
  }
}

// Fills all three quiz files, since one manager serves questions, answer rewards and ground
// rewards. In the answer rows the first cell is the index and the last the stars needed: 5 at 0,
// 10 at 20, 15 at 50.
std::map<std::string, std::string> Quiz() {
  return {{"AnswerCsv.txt", WithHeaders({"5,1,0.5,100,0", "10,2,0,5,20", "15,1,1,300,50"})},
          {"Question.txt", WithHeaders({"1,1,问题一,对,错1,错2,错3", "2,1,问题二,对,错1,,错3", "3,1,问题三,,,,"})},
          {"AnswerGroundReward.txt", WithHeaders({"1,1,1,500", "2,2,0,10"})}};
}

TEST(QuizTables, Lookups) {
  CsvBundleScope scope(Quiz());
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& quiz = CGameDataMgr::Instance().QuestionDataMgr;

  // Questions are fetched by position from 0, not by the id in the first cell: 0 returns the row
  // with id 1, and 3 is already past the end.
  const CQuestionData* q = nullptr;
  ASSERT_TRUE(quiz.GetQuestionData(0, q));
  EXPECT_EQ(q->OptionsList, (std::vector<std::string>{"对", "错1", "错2", "错3"}));
  ASSERT_TRUE(quiz.GetQuestionData(1, q));
  // An empty option is skipped rather than kept as a blank, so the list has three entries. The
  // right answer stays first.
  EXPECT_EQ(q->OptionsList, (std::vector<std::string>{"对", "错1", "错3"}));
  ASSERT_TRUE(quiz.GetQuestionData(2, q));
  // A question without options is still found; callers must cope with an empty list.
  EXPECT_TRUE(q->OptionsList.empty());
  EXPECT_FALSE(quiz.GetQuestionData(3, q));
  EXPECT_EQ(q, nullptr);
  EXPECT_FALSE(quiz.GetQuestionData(-1, q));

  struct RewardCase {
    int index;
    int rowIndex;
  };
  // Picks the first row whose index is not below the one asked for: 7 gives row 10, and 10 gives
  // row 10 as well. Past the last row the last one keeps answering, so 20 gives row 15.
  for (const RewardCase& c : {RewardCase{0, 5}, RewardCase{5, 5}, RewardCase{7, 10}, RewardCase{10, 10},
                              RewardCase{11, 15}, RewardCase{20, 15}}) {
    const CAnswerRewardData* r = nullptr;
    ASSERT_TRUE(quiz.GetQuestionRewardData(c.index, r)) << c.index;
    EXPECT_EQ(r->Index, c.rowIndex) << c.index;
  }

  struct GateCase {
    std::int64_t stars;
    int floor;
    int expected;
  };
  // The result is the highest index whose star need is met, but never below the value passed in:
  // 30 stars open row 10, and a starting 12 stays 12. Minus one star opens nothing and leaves 0.
  // The last case needs 64-bit stars: the low 32 bits of 1 << 40 are all zero, so a narrowed count
  // would open row 5 instead of 15.
  for (const GateCase& c : {GateCase{30, 0, 10}, GateCase{30, 12, 12}, GateCase{0, 0, 5}, GateCase{-1, 0, 0},
                            GateCase{50, 0, 15}, GateCase{std::int64_t{1} << 40, 3, 15}}) {
    // Goes in as the floor and comes out as the answer, so it has to be set before the call.
    int max = c.floor;
    quiz.GetAnswerQuestionMaxIndex(c.stars, max);
    EXPECT_EQ(max, c.expected) << c.stars << " " << c.floor;
  }

  // Also fetched by position: 1 is the second row.
  const CAnswerGroundRewardData* g = nullptr;
  ASSERT_TRUE(quiz.GetAnswerGroundRewardData(1, g));
  EXPECT_EQ(g->Type, 2);
  EXPECT_EQ(g->RewardValue, 10);
  EXPECT_FALSE(quiz.GetAnswerGroundRewardData(2, g));
  EXPECT_EQ(g, nullptr);
}

TEST(QuizTables, EmptyRewardTableFindsNothing) {
  CsvBundleScope scope;
  CGameDataMgr::Instance().LoadAllCsv();
  // A made-up non-null pointer that is never followed. It lets the check below prove that the
  // lookup itself wrote null.
  const CAnswerRewardData* r = reinterpret_cast<const CAnswerRewardData*>(1);
  EXPECT_FALSE(CGameDataMgr::Instance().QuestionDataMgr.GetQuestionRewardData(3, r));
  EXPECT_EQ(r, nullptr);
}

std::string LevelCosts(int rows) {
  std::string text = "Level,Need\nNote,Note\n";
  for (int k = 0; k < rows; ++k) text += std::to_string(k) + "," + std::to_string(k + 1) + "\n";
  return text;
}

// Cards are grouped by quality as they load: 1 and 3 are common, 2 is legendary.
TEST(CardTables, CardsByIdAndQuality) {
  CsvBundleScope scope({{"CardCsv.txt", WithHeaders({Card("1", "1"), Card("2", "3"), Card("3", "1")})},
                        {"CardLevelCsv.txt", LevelCosts(30)}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& cards = CGameDataMgr::Instance().CardDataMgr;
  const CCardData* c = nullptr;
  ASSERT_TRUE(cards.GetCardData(2, c));
  EXPECT_EQ(c->Quality, 3);
  EXPECT_EQ(c->Type, PropertyType_Enum::ConstructionRevenueType);
  EXPECT_EQ(c->AddLvDescription, "{0}→{1}");
  EXPECT_FLOAT_EQ(c->AttributeAddValue, 0.005f);
  EXPECT_FALSE(cards.GetCardData(4, c));
  ASSERT_NE(cards.GetCardList(CardQulity_Enum::CardQulity_Common), nullptr);
  EXPECT_EQ(*cards.GetCardList(CardQulity_Enum::CardQulity_Common), (std::vector<std::uint8_t>{1, 3}));
  // A quality without cards gives null, not an empty list, so the result must be checked before it
  // is dereferenced. Values outside the qualities give null too.
  EXPECT_EQ(cards.GetCardList(CardQulity_Enum::CardQulity_Rare), nullptr);
  EXPECT_EQ(*cards.GetCardList(CardQulity_Enum::CardQulity_Legend), (std::vector<std::uint8_t>{2}));
  EXPECT_EQ(cards.GetCardList(CardQulity_Enum::CardQulity_Max), nullptr);
  EXPECT_EQ(cards.GetCardList(static_cast<CardQulity_Enum>(-1)), nullptr);
  std::vector<int> order;
  for (const auto& [id, card] : cards.GetCardDataDic()) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// With all 30 rows present, levels 0 to 29 have a cost: level 29 costs 30. From level 30 on the
// answer is 0.
TEST(CardTables, LevelCosts) {
  CsvBundleScope scope({{"CardLevelCsv.txt", LevelCosts(30)}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& cards = CGameDataMgr::Instance().CardDataMgr;
  EXPECT_EQ(cards.GetCardUpLvNeedNum(0), 1);
  EXPECT_EQ(cards.GetCardUpLvNeedNum(29), 30);
  EXPECT_EQ(cards.GetCardUpLvNeedNum(30), 0);
  EXPECT_EQ(cards.GetCardUpLvNeedNum(255), 0);
}

// Only levels 0 to 4 have a row. Level 5 is below 30, so its absence must not read as the 0 given
// past the top level; it gets a prohibitive cost and an error entry instead.
TEST(CardTables, MissingLevelCostIsNeverFree) {
  CsvBundleScope scope({{"CardLevelCsv.txt", LevelCosts(5)}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& cards = CGameDataMgr::Instance().CardDataMgr;
  // Created after the load, so the single entry expected below can only come from the lookups.
  // Level 4, which has a row, must log nothing.
  LogCapture log;
  EXPECT_EQ(cards.GetCardUpLvNeedNum(4), 5);
  EXPECT_EQ(cards.GetCardUpLvNeedNum(5), CCardDataMgr::UnreachableLevelCost);
  // Still positive when the save model reads it as a signed 16-bit number.
  EXPECT_EQ(static_cast<std::int16_t>(CCardDataMgr::UnreachableLevelCost), std::numeric_limits<std::int16_t>::max());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
}

// A bad quality, a repeated card id or a bad level cost each stops the load at its own cell.
TEST(CardTables, TableErrors) {
  struct Case {
    std::map<std::string, std::string> files;
    std::string file;
    int row;
    int column;
  };
  // Row is the line in the file, so 3 is the first data row. Qualities 4 and 0 lie just outside
  // the accepted 1 to 3. The cost cell is strict: empty, above 65535 (70000) or absent altogether,
  // it throws instead of becoming 0, which would make an upgrade free.
  const std::vector<Case> cases = {
      {{{"CardCsv.txt", WithHeaders({Card("1", "1"), Card("2", "4")})}}, "CardCsv.txt", 4, 2},
      {{{"CardCsv.txt", WithHeaders({Card("1", "0")})}}, "CardCsv.txt", 3, 2},
      {{{"CardCsv.txt", WithHeaders({Card("1", "1"), Card("1", "2")})}}, "CardCsv.txt", 4, 0},
      {{{"CardLevelCsv.txt", "a,b\nc,d\n0,1\n1,\n"}}, "CardLevelCsv.txt", 4, 1},
      {{{"CardLevelCsv.txt", "a,b\nc,d\n0,1\n1,70000\n"}}, "CardLevelCsv.txt", 4, 1},
      {{{"CardLevelCsv.txt", "a,b\nc,d\n0\n"}}, "CardLevelCsv.txt", 3, 1},
  };
  for (const auto& c : cases) {
    CsvBundleScope scope(c.files);
    try {
      CGameDataMgr::Instance().LoadAllCsv();
      ADD_FAILURE() << c.file << " loaded";
    } catch (const CTableError& e) {
      EXPECT_EQ(e.FileName(), c.file);
      EXPECT_EQ(e.Row(), c.row);
      EXPECT_EQ(e.Column(), c.column);
    }
  }
  // A refused quality leaves the card in the dictionary.
  CsvBundleScope scope({{"CardCsv.txt", WithHeaders({Card("1", "1"), Card("2", "4")})}});
  EXPECT_THROW(CGameDataMgr::Instance().LoadAllCsv(), CTableError);
  const CCardData* card = nullptr;
  // The card goes into the dictionary before its quality is checked, so it can be found by id even
  // though the load threw.
  EXPECT_TRUE(CGameDataMgr::Instance().CardDataMgr.GetCardData(2, card));
}

// The shop lookup returns a bool and fills a pointer, whereas the raid lookup returns the pointer
// itself, null on a miss.
TEST(ShopAndRaidTables, Lookups) {
  CsvBundleScope scope({{"ShopCsv.txt", WithHeaders({"100,免费,2,0,0,10,1,89,0,0,box", "103,传说,12,2,1,40,10,50,400,8,box3"})},
                        {"FireRaidCsv.txt", WithHeaders({"2,2,1200,2,10,1,30,0.1,0.05", "1,2,500,1,2000,1,30,0.1,0.05"})}});
  auto& data = CGameDataMgr::Instance();
  data.LoadAllCsv();
  const CShopData* box = nullptr;
  ASSERT_TRUE(data.ShopDataMgr.GetShopData(103, box));
  EXPECT_EQ(box->CardTotalNum, 12);
  EXPECT_EQ(box->DiamondPrice, 400);
  EXPECT_EQ(box->Icon, "box3");
  EXPECT_FALSE(data.ShopDataMgr.GetShopData(101, box));
  const CFireRaidData* raid = data.FireRaidDataMgr.GetFireRaidData(1);
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->RaidHp, 500u);
  EXPECT_FLOAT_EQ(raid->MedalAddHpRate, 0.1f);
  EXPECT_EQ(data.FireRaidDataMgr.GetFireRaidData(3), nullptr);
  std::vector<int> order;
  for (const auto& [id, r] : data.FireRaidDataMgr.GetFireRaidDataDic()) order.push_back(id);
  // Raid 2 comes first in the file and in the iteration: the dictionary keeps insertion order,
  // where a sorted map would give 1, 2.
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
