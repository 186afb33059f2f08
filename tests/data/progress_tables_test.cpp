// Tasks, random events, tutorial steps, star unlocks, medals, login rewards
// and citizen letters.
#include <gtest/gtest.h>

#include <set>

#include "data/game_data_mgr.h"
#include "engine/time/time.h"
#include "table_test_support.h"

namespace {

// Feeds small in-memory tables to the game's data managers and checks what their lookups answer. A
// test builds a CsvBundleScope with the file texts, calls LoadAllCsv on the shared CGameDataMgr,
// then queries one manager; the scope must come first, because the load reads the files it
// supplies. Lookups mostly fill an out parameter and report a miss by returning false or null. Bad
// cells fall into two groups: some columns quietly become 0, while others throw CTableError with a
// row and column, and the tests pin which is which.
std::string Event(const std::string& id, const std::string& type) {
  // Only the id and the type vary; the fixed tail gives every event the same reward cells, the 1
  // and 0.5 that ByIdByTypeAndThePick reads back as a coin reward with parameter 0.5.
  return id + "," + type + ",标题,npc,内容,按钮,1,0.5,100,Icon";
}

// The bonus is a running sum that stops at the first row whose Number is above the count. With
// rows 10, 20, 15 a count of 17 gives 0.1: row 20 ends the walk, so row 15 is not reached although
// 17 exceeds it. A count of 20 passes all three rows and gives 0.5. Sorting the rows on load would
// change these results.
TEST(MedalTable, AdditionWalksTheLeadingRowsOnly) {
  CsvBundleScope scope({{"MedalCsv.txt", WithHeaders({"10,0.1,a", "20,0.1,b", "15,0.3,c"})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& medals = CGameDataMgr::Instance().MedalDatMgr;
  struct Case {
    std::uint32_t count;
    float addition;
  };
  // 9 and 10, then 19 and 20, sit on either side of a threshold and show that reaching Number
  // exactly is enough. 4000000000 does not fit a signed 32-bit int, so a signed comparison would
  // see a negative count and return 0.
  for (const Case& c : {Case{0, 0.0f}, Case{9, 0.0f}, Case{10, 0.1f}, Case{17, 0.1f}, Case{19, 0.1f},
                        Case{20, 0.1f + 0.1f + 0.3f}, Case{4000000000u, 0.1f + 0.1f + 0.3f}}) {
    // Starts at a value no case expects, so a lookup that left the argument alone would fail the
    // test.
    float addition = -1;
    EXPECT_TRUE(medals.GetMedalAddition(c.count, addition));
    EXPECT_FLOAT_EQ(addition, c.addition) << c.count;
  }
  std::vector<const CMedalData*> list;
  EXPECT_TRUE(medals.GetMedalDataList(list));
  ASSERT_EQ(list.size(), 3u);
  // The row numbered 15 stays last: the list keeps file order.
  EXPECT_EQ(list[2]->Number, 15);
  EXPECT_EQ(list[2]->Description, "c");
}

// Without a medal row the lookup still returns true and writes 0 over the -1, so callers get a
// usable bonus from an empty table.
TEST(MedalTable, EmptyTableAddsNothing) {
  CsvBundleScope scope;
  CGameDataMgr::Instance().LoadAllCsv();
  float addition = -1;
  EXPECT_TRUE(CGameDataMgr::Instance().MedalDatMgr.GetMedalAddition(50, addition));
  EXPECT_EQ(addition, 0.0f);
}

// A step belongs to the group of its id rounded down to a thousand: 1001, 1002 and 1999 go to
// 1000, 2005 to 2000. Id 1002 appears twice on purpose; here a repeated id is accepted and both
// rows are kept, in file order.
TEST(GuideTable, StepsGroupByThousands) {
  CsvBundleScope scope({{"Guide.txt", WithHeaders({
                                          "1001,-3,你好,,False,,0,0,0,0,2,False",
                                          "2005,1,Bg/Button,提示|1.5*2,True,word,1,1.5,0.5,1,0.3,True",
                                          "1002,,path,,,,,,,,,",
                                          "1002,0,path2,只有文字,,2,,,,,,",
                                          "1999,0,p,坐标|*3*x*9,,,,,,,,",
                                      })}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& guide = CGameDataMgr::Instance().GuideDataMgr;
  std::vector<const CGuideData*> steps;
  guide.GetGuideData(1000, steps);
  // Asserted before indexing, since a shorter list would make the reads below run past its end.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0]->UIEnum, -3);
  EXPECT_EQ(steps[0]->UIPath, "你好");
  EXPECT_EQ(steps[0]->ShowDirection, -1);  // empty cell keeps -1
  EXPECT_FLOAT_EQ(steps[0]->MoveTime, 2.0f);
  // An all-empty row keeps every default.
  EXPECT_EQ(steps[1]->UIEnum, 0);
  EXPECT_EQ(steps[1]->UIPath, "path");
  EXPECT_EQ(steps[1]->ShowDirection, -1);
  EXPECT_EQ(steps[1]->PromptText, "");
  EXPECT_FALSE(steps[1]->Transparent);
  // Text without a bar is all prompt and leaves the position at zero. After a bar come coordinates
  // split by stars: in "*3*x*9" the empty part gives 0, then 3, then x gives 0, and the fourth
  // part is dropped, hence (0, 3, 0).
  EXPECT_EQ(steps[2]->PromptText, "只有文字");
  EXPECT_EQ(steps[2]->PromptPostion, glm::vec3(0.0f));
  EXPECT_EQ(steps[2]->ShowDirection, 2);
  EXPECT_EQ(steps[3]->PromptText, "坐标");
  EXPECT_EQ(steps[3]->PromptPostion, glm::vec3(0.0f, 3.0f, 0.0f));

  // The same vector is passed again without clearing. A size of 1 after the earlier 4 shows that
  // the call replaces the old contents instead of appending.
  guide.GetGuideData(2000, steps);
  ASSERT_EQ(steps.size(), 1u);
  const CGuideData& s = *steps[0];
  EXPECT_EQ(s.UIEnum, 1);
  EXPECT_EQ(s.PromptText, "提示");
  // Two coordinates are enough: "1.5*2" sets x and y, and z stays 0.
  EXPECT_EQ(s.PromptPostion, glm::vec3(1.5f, 2.0f, 0.0f));
  EXPECT_TRUE(s.Transparent);
  EXPECT_EQ(s.ShowDirection, 0);  // a word in an int column gives 0
  EXPECT_EQ(s.Shape, 1);
  EXPECT_FLOAT_EQ(s.ShapeScale, 1.5f);
  EXPECT_FLOAT_EQ(s.ScaleTime, 0.5f);
  EXPECT_EQ(s.MoveType, 1);
  EXPECT_FLOAT_EQ(s.MoveTime, 0.3f);
  EXPECT_TRUE(s.AutomaticCloseUIEvent);

  // An unknown group also empties the vector, so a caller never sees the steps of the previous
  // group.
  guide.GetGuideData(3000, steps);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(CGuideDataMgr::GroupOfStep(2999), 2000);
}

// Ids and types use different numbers so that a mix-up shows: 4 is the type of event 10 but the id
// of no event, and the lookup by id 4 must miss.
TEST(EventTable, ByIdByTypeAndThePick) {
  CsvBundleScope scope({{"EventCsv.txt", WithHeaders({Event("1", "1"), Event("2", "1"), Event("3", "1"),
                                                      Event("10", "4"), Event("50", "5")})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& events = CGameDataMgr::Instance().EventDataMgr;
  CEventData* e = nullptr;
  ASSERT_TRUE(events.GetEventData(50, e));
  // Type 5 equals EventType_Count. Such an event loads and can be found by id, but the pick by
  // type below refuses that value, so it is never drawn.
  EXPECT_EQ(e->Type, EventType_Enum::EventType_Count);
  EXPECT_FALSE(e->DoubleMoneyMark);
  EXPECT_FALSE(e->EventObject.IsValid());
  EXPECT_EQ(e->RewardType, EventReward_Type::EventReward_Coin);
  EXPECT_FLOAT_EQ(e->RewardParam, 0.5f);
  EXPECT_FALSE(events.GetEventData(4, e));
  // A miss writes null over the pointer left from event 50.
  EXPECT_EQ(e, nullptr);

  EXPECT_EQ(events.GetRandomEventDataByType(EventType_Enum::EventType_Count), nullptr);
  EXPECT_EQ(events.GetRandomEventDataByType(EventType_Enum::EventType_None), nullptr);
  // A value outside the enum, even a negative one, must give null rather than be used as an index.
  EXPECT_EQ(events.GetRandomEventDataByType(static_cast<EventType_Enum>(-3)), nullptr);
  EXPECT_EQ(events.GetRandomEventDataByType(EventType_Enum::EventType_Coin), nullptr);  // no type-2 events
  ASSERT_NE(events.GetRandomEventDataByType(EventType_Enum::EventType_Double), nullptr);
  EXPECT_EQ(events.GetRandomEventDataByType(EventType_Enum::EventType_Double)->ID, 10u);

  // A fixed seed makes the draws repeatable. Over 200 draws all three type-1 events have to turn
  // up, which a pick that left out the first or last entry could not achieve.
  engine::Random::Seed(7);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 200; ++i) {
    CEventData* picked = events.GetRandomEventDataByType(EventType_Enum::EventType_Random);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Type, EventType_Enum::EventType_Random);
    seen.insert(picked->ID);
  }
  EXPECT_EQ(seen, (std::set<std::uint32_t>{1, 2, 3}));
  // The records are shared: a run-time mark set through one lookup shows in the other.
  events.GetEventData(10, e);
  // Set through the pointer from the lookup by id and read through the pick by type. Type 4 holds
  // just event 10, so the pick has one possible result.
  e->DoubleMoneyMark = true;
  EXPECT_TRUE(events.GetRandomEventDataByType(EventType_Enum::EventType_Double)->DoubleMoneyMark);
}

// The type is checked after the record is stored by id. Loading therefore stops with event 2
// already findable and event 3 never read; moving the check ahead of the store would break the
// first expectation.
TEST(EventTable, TypeOutsideOneToFiveStopsLoadingAfterStoringTheEvent) {
  for (const std::string type : {"0", "6", "x"}) {
    CsvBundleScope scope({{"EventCsv.txt", WithHeaders({Event("1", "1"), Event("2", type), Event("3", "1")})}});
    try {
      CGameDataMgr::Instance().LoadAllCsv();
      FAIL() << type;
    } catch (const CTableError& e) {
      EXPECT_EQ(e.Column(), 1);
      EXPECT_EQ(e.Row(), 4);
    }
    CEventData* e = nullptr;
    EXPECT_TRUE(CGameDataMgr::Instance().EventDataMgr.GetEventData(2, e)) << type;
    EXPECT_FALSE(CGameDataMgr::Instance().EventDataMgr.GetEventData(3, e)) << type;
  }
}

// The three rows cover a filled row, empty cells and a word in a number column. The show column
// takes 1 as true, unlike a plain bool cell, which reads 1 as false.
TEST(StarUnlockTable, Columns) {
  CsvBundleScope scope({{"StarUnlockCsv.txt", WithHeaders({"1,3,1,icon,,名称,描述,1,3000",
                                                           "2,5,6,icon,300|x|600,名称,描述,,0",
                                                           "3,8,word,icon,,名称,描述,0,0"})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& stars = CGameDataMgr::Instance().StarUnlockMgr;
  EXPECT_EQ(stars.GetTotalStarUnlockDataCount(), 3);
  const CStarUnlockData* s = nullptr;
  ASSERT_TRUE(stars.GetStarUnlockData(1, s));
  EXPECT_TRUE(s->IsShow);
  EXPECT_EQ(s->UnlockType, StarUnlockType::KingOfMind);
  EXPECT_EQ(s->GuideID, 3000);
  // An empty parameter cell gives an empty list, not a list holding one 0.
  EXPECT_TRUE(s->ParameterList.empty());
  ASSERT_TRUE(stars.GetStarUnlockData(2, s));
  EXPECT_FALSE(s->IsShow);  // an empty cell: the default true does not survive
  // A part that is no number becomes 0 and keeps its place, so the positions of later parameters
  // do not shift.
  EXPECT_EQ(s->ParameterList, (std::vector<int>{300, 0, 600}));
  ASSERT_TRUE(stars.GetStarUnlockData(3, s));
  // The word in the type column reads as 0 and loading goes on; contrast the event table, where a
  // bad type throws.
  EXPECT_EQ(static_cast<int>(s->UnlockType), 0);
  EXPECT_FALSE(stars.GetStarUnlockData(4, s));
}

// Ids must run 1, 2, 3 and so on in file order. Each table breaks that differently, and all are
// reported against the id column.
TEST(StarUnlockTable, AGapOrAStepOutOfOrderStopsLoading) {
  const std::string tables[] = {
      WithHeaders({"1,3,1,icon,,名称,描述,1,0", "3,5,2,icon,,名称,描述,1,0"}),  // a gap
      WithHeaders({"2,3,1,icon,,名称,描述,1,0", "1,5,2,icon,,名称,描述,1,0"}),  // out of order
      WithHeaders({"1,3,1,icon,,名称,描述,1,0", "1,5,2,icon,,名称,描述,1,0"}),  // repeated
  };
  for (const std::string& table : tables) {
    CsvBundleScope scope({{"StarUnlockCsv.txt", table}});
    try {
      CGameDataMgr::Instance().LoadAllCsv();
      // ADD_FAILURE, unlike FAIL, does not return, so the remaining tables are still tried.
      ADD_FAILURE() << table;
    } catch (const CTableError& e) {
      EXPECT_EQ(e.Column(), 0) << table;
    }
  }
}

// The file lists days 2, 1, 3. The lookup by day works regardless of that order, while the full
// list keeps it.
TEST(LoginRewardTable, ByDayInFileOrder) {
  CsvBundleScope scope({{"LoginRewardCsv.txt", WithHeaders({"2,2,0,10,钻石", "1,1,0,1000,金币", "3,3,7,1,卡\\n牌"})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& login = CGameDataMgr::Instance().LoginRwardDataMgr;
  const CLoginRewardData* r = nullptr;
  ASSERT_TRUE(login.GetLoginRewardData(3, r));
  EXPECT_EQ(r->RewardParam, 7);
  EXPECT_EQ(r->RewardNum, 1u);
  EXPECT_FALSE(login.GetLoginRewardData(9, r));
  std::vector<const CLoginRewardData*> all;
  EXPECT_TRUE(login.GetAllLoginRewardData(all));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->DayNum, 2);
  EXPECT_EQ(all[1]->DayNum, 1);
}

// Letters pack several values into one cell with #. A condition cell is a type followed by its
// values, a reply cell holds up to four numbers, and a reward cell is a type and a value.
TEST(LetterTable, ConditionsRepliesAndRewards) {
  CsvBundleScope scope({{"EmailCSV.txt", WithHeaders({
                                             "1,head,王,标题,0,1,0,4001,5001#5002#60,,2,600",
                                             "2,head,李,标题,0,2,2#104#50,4002,4101#0#0#1|x,4102,1#3,0",
                                             "3,head,张,标题,1,0,#x,4003,1#2#3#4#5,,,0",
                                             "4,head,赵,标题,0,2,1#10,4004,,,5#50,0",
                                         })}});
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& letters = CGameDataMgr::Instance().EmailDataMgr;
  const CEmailData* e = nullptr;
  letters.GetEmailData(1, e);
  ASSERT_NE(e, nullptr);
  // Three parts leave the fourth slot at 0. The second reply cell is empty and adds no entry at
  // all, so callers must test for key 1 before reading it.
  EXPECT_EQ(e->ReplyDataDictionary.at(0), (std::array<int, 4>{5001, 5002, 60, 0}));
  EXPECT_EQ(e->ReplyDataDictionary.count(1), 0u);
  EXPECT_EQ(e->RewardType, 2);
  // A reward cell of just "2" is a type without a value, which reads as 0.
  EXPECT_EQ(e->RewardValue, 0);
  EXPECT_EQ(e->ConditionType, 0);
  EXPECT_TRUE(e->ConditionValueList.empty());
  letters.GetEmailData(2, e);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ConditionType, 2);
  EXPECT_EQ(e->ConditionValueList, (std::vector<int>{104, 50}));
  EXPECT_EQ(e->ReplyDataDictionary.at(0), (std::array<int, 4>{4101, 0, 0, 0}));  // "1|x" is one part
  EXPECT_EQ(e->ReplyDataDictionary.at(1), (std::array<int, 4>{4102, 0, 0, 0}));
  EXPECT_EQ(e->RewardValue, 3);
  letters.GetEmailData(3, e);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ConditionType, 0);
  // In "#x" the empty part before the # gives type 0, and x still counts as a value, read as 0.
  EXPECT_EQ(e->ConditionValueList, (std::vector<int>{0}));
  // A reply takes four numbers; the fifth is dropped.
  EXPECT_EQ(e->ReplyDataDictionary.at(0), (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(e->RewardType, 0);
  EXPECT_EQ(e->FrontID, 1);
  letters.GetEmailData(9, e);
  EXPECT_EQ(e, nullptr);

  std::vector<const CEmailData*> list;
  // With a list as the last argument the number no longer means a letter id but the sixth column,
  // which is 2 for letters 2 and 4. The three-argument form also filters by condition type: letter
  // 2 has type 2 and letter 4 has type 1, so asking for 1 leaves letter 4.
  letters.GetEmailData(2, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->ID, 2);
  EXPECT_EQ(list[1]->ID, 4);
  letters.GetEmailData(2, 1, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->ID, 4);
  letters.GetEmailData(7, list);
  // No match clears the list left by the previous call.
  EXPECT_TRUE(list.empty());
}

// Row 1002 has a word as its type: it loads with type 0 instead of stopping the load. The
// placeholders in the schedule text come back unfilled.
TEST(TaskTable, Columns) {
  CsvBundleScope scope({{"TaskCsv.txt", WithHeaders({"1001,名称,1,5,41,2,1,300,0,描述,简述,{0}/{1}",
                                                     "1002,名称,x,1,0,0,3,0,20,描述,简述,{0}/{1}"})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const CTaskData* t = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().TaskDataMgr.GetTaskData(1001, t));
  EXPECT_EQ(t->Type, TaskType_Enum::ObjectUpgrade);
  EXPECT_EQ(t->ObjectID, 41);
  EXPECT_EQ(t->ScheduleText, "{0}/{1}");
  ASSERT_TRUE(CGameDataMgr::Instance().TaskDataMgr.GetTaskData(1002, t));
  EXPECT_EQ(static_cast<int>(t->Type), 0);
  EXPECT_EQ(t->Diamond, 20);
  EXPECT_FALSE(CGameDataMgr::Instance().TaskDataMgr.GetTaskData(0, t));
}

}  // namespace
