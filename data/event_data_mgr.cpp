/*
 * Loads the events and indexes them twice: the dictionary owns each record, and the per-type lists
 * hold ids only. AddEventData keeps both in step, and a random draw picks an id from a list and
 * then resolves it through the dictionary.
 */
#include "data/event_data_mgr.h"

#include "data/table_row.h"
#include "engine/time/time.h"

void CEventDataMgr::LoadEventDataFile() {
  LoadTableRows("EventCsv.txt", "CEventDataMgr::LoadEventDataFile", [&](const CTableRow& row) {
    auto e = std::make_unique<CEventData>();
    e->ID = row.Get<std::uint32_t>(0);
    e->Type = row.Get<EventType_Enum>(1);
    e->EventTilte = row.Get<std::string>(2);
    e->NpcIcon = row.Get<std::string>(3);
    e->EventText = row.Get<std::string>(4);
    e->AdButtonText = row.Get<std::string>(5);
    e->RewardType = row.Get<EventReward_Type>(6);
    e->RewardParam = row.Get<float>(7);
    e->ConstMoney = row.Get<float>(8);
    e->PopUIIcon = row.Get<std::string>(9);
    const std::uint32_t id = e->ID;
    const int type = static_cast<int>(e->Type);
    // Checked before adding, so a false from AddEventData below can only mean a bad type and the
    // message fits.
    if (EventDataDictionary.Contains(id)) row.Fail(0, "duplicate key " + std::to_string(id));
    if (!AddEventData(std::move(e))) row.Fail(1, "event type " + std::to_string(type) + " outside 1 to 5");
  });
}

bool CEventDataMgr::AddEventData(std::unique_ptr<CEventData> evdata) {
  // Both are read before the record is moved into the dictionary.
  const std::uint32_t id = evdata->ID;
  const int type = static_cast<int>(evdata->Type);
  if (!EventDataDictionary.Add(id, std::move(evdata))) return false;
  // The event stays in the dictionary even when its type has no list.
  if (type < 1 || type > static_cast<int>(EventDataTypeList.size())) return false;
  // Type 2 uses slot 1. The slot stays unset until the first event of its type arrives.
  auto& ids = EventDataTypeList[static_cast<std::size_t>(type - 1)];
  if (!ids) ids.emplace();
  ids->push_back(id);
  return true;
}

// An absent id sets the output to null as well as returning false.
bool CEventDataMgr::GetEventData(std::uint32_t ID, CEventData*& OutEventData) const {
  OutEventData = EventDataDictionary.Find(ID);
  return OutEventData != nullptr;
}

CEventData* CEventDataMgr::GetRandomEventDataByType(EventType_Enum etType) const {
  const int type = static_cast<int>(etType);
  if (type <= 0 || type > 4) return nullptr;
  const auto& ids = EventDataTypeList[static_cast<std::size_t>(type - 1)];
  if (!ids || ids->empty()) return nullptr;
  // The pick is used directly as an index: with three ids it has to be 0, 1 or 2.
  const int pick = engine::Random::Range(0, static_cast<int>(ids->size()));
  return EventDataDictionary.Find((*ids)[static_cast<std::size_t>(pick)]);
}
