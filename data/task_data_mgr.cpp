/*
 * Builds one CTaskData per row of the task table and hands out read-only pointers to the records
 * by ID. The dictionary owns the records, and loading has to run before a lookup can find
 * anything.
 */
#include "data/task_data_mgr.h"

#include "data/table_row.h"

void CTaskDataMgr::LoadTaskDataFile() {
  LoadTableRows("TaskCsv.txt", "CTaskDataMgr::LoadTaskDataFile", [&](const CTableRow& row) {
    auto t = std::make_unique<CTaskData>();
    t->ID = row.Get<int>(0);
    t->Name = row.Get<std::string>(1);
    t->Type = row.Get<TaskType_Enum>(2);
    t->BuildType = row.Get<int>(3);
    t->ObjectID = row.Get<int>(4);
    t->ObjectParam = row.Get<int>(5);
    t->TargetNum = row.Get<int>(6);
    t->Money = row.Get<int>(7);
    t->Diamond = row.Get<int>(8);
    t->Description = row.Get<std::string>(9);
    t->Briefing = row.Get<std::string>(10);
    t->ScheduleText = row.Get<std::string>(11);
    // Copied out first because the record is moved away in the same call, while the key is still
    // read afterwards for the duplicate message.
    const int id = t->ID;
    AddTableRecord(TaskDataDictionary, id, std::move(t), row, 0);
  });
}

// OutTaskData is overwritten in both cases: an unknown ID leaves it null and returns false.
bool CTaskDataMgr::GetTaskData(int ID, const CTaskData*& OutTaskData) const {
  OutTaskData = TaskDataDictionary.Find(ID);
  return OutTaskData != nullptr;
}
