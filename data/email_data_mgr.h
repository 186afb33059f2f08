// The citizen letters "EmailCSV.txt": letters with their release condition,
// reply options and reward.
//
// A reply entry is four ints: [0] tips id of the reply text, [1] the
// follow-up letter (0: the thread closes and pays), [2] seconds until the
// follow-up arrives, [3] the reply's icon number.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/table_dictionary.h"

enum class MailConditionType_Enum : int {
  Default = 0,
  Medal = 1,                 // medal count at least [0]
  ConstructionProgress = 2,  // building [0] at level progress of at least [1] percent
  UnlockMap = 3,             // map level at least [0]
  MissDaughterIncident = 4,  // count of that story event at least [0]
};

struct CEmailData {
  int ID = 0;
  int Type = 0;            // 1 periodic, 2 released by its condition
  int ConditionType = 0;   // a MailConditionType_Enum value
  int ContentID = 0;       // tips id of the text
  int RewardType = 0;      // 1 coins, 2 diamonds, 4 wheel coupons, 5 wood
  int RewardValue = 0;
  int WaitingForReplyTime = 0;
  int FrontID = 0;
  std::string Icon;
  std::string Name;
  std::string Title;
  std::vector<int> ConditionValueList;
  std::map<int, std::array<int, 4>> ReplyDataDictionary;  // option 0 or 1
};

class CEmailDataMgr {
 public:
  void LoadEmailDataFile();

  // The row, or nullptr.
  void GetEmailData(int ID, const CEmailData*& OutEmailData) const;
  // The letters of that Type in file order.
  void GetEmailData(int Type, std::vector<const CEmailData*>& OutEmailDataList) const;
  // The letters of that Type and ConditionType in file order.
  void GetEmailData(int Type, int ConditionType, std::vector<const CEmailData*>& OutEmailDataList) const;

  TableDictionary<int, CEmailData> EmailDataDictionary;
};
