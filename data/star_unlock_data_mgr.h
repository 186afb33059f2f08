// The star track "StarUnlockCsv.txt": features unlocked by the total star
// count, ids 1, 2, 3 ... in track order.
#pragma once

#include <string>
#include <vector>

#include "data/table_dictionary.h"

enum class StarUnlockType : int {
  KingOfMind = 1,           // the quiz
  WheelOfFortune = 2,       // the lucky wheel
  RecruitTheCaptain = 3,    // staff cards
  UrgentTask = 4,           // the fire raid
  LettersFromCitizens = 5,  // citizen letters
  Turntable = 6,            // more free wheel spins (ParameterList: waits)
  Answer = 7,               // more quiz sets (ParameterList: waits)
  UnlockMap = 8,
};

struct CStarUnlockData {
  bool IsShow = true;  // play the unlock pop-up; an empty cell gives false
  int ID = 0;
  int Number = 0;      // stars needed
  int GuideID = 0;     // tutorial group shown after the unlock
  StarUnlockType UnlockType{};
  std::string Icon;
  std::string Name;
  std::string Describe;
  std::vector<int> ParameterList;
};

class CStarUnlocDataMgr {
 public:
  void LoadStarUnlocDataFile();
  bool GetStarUnlockData(int ID, const CStarUnlockData*& OutStarUnlockData) const;
  int GetTotalStarUnlockDataCount() const { return static_cast<int>(StarUnlockDataDictionary.size()); }

  TableDictionary<int, CStarUnlockData> StarUnlockDataDictionary;
};
