// The task table "TaskCsv.txt": the player's task list, numbered on from a
// map level's TaskStartID.
#pragma once

#include <string>

#include "data/table_dictionary.h"

enum class TaskType_Enum : int {
  ObjectUpgrade = 1,     // furniture of ObjectID at level ObjectParam or more
  UnlockBuildings = 2,   // built buildings of BuildType
  RecruitingStaff = 3,   // never progresses
  UnlockMap = 4,         // the current map level equals ObjectParam
  CompleteEvent = 5,     // never progresses
  AttendanceCount = 6,   // fire-truck trips
  UnlockProgress = 7,    // level progress of the buildings, in percent
};

struct CTaskData {
  TaskType_Enum Type{};
  int ID = 0;
  int BuildType = 0;
  int ObjectID = 0;
  int ObjectParam = 0;
  int TargetNum = 0;
  int Money = 0;    // coin reward; when not above 0 the task pays Diamond
  int Diamond = 0;
  std::string Name;
  std::string Description;
  std::string Briefing;
  std::string ScheduleText;  // "{0}" progress, "{1}" TargetNum
};

class CTaskDataMgr {
 public:
  void LoadTaskDataFile();
  bool GetTaskData(int ID, const CTaskData*& OutTaskData) const;

  TableDictionary<int, CTaskData> TaskDataDictionary;
};
