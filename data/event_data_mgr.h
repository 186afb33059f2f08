// The random-event table "EventCsv.txt": events by id and by type.
//
// Event records are shared and mostly read-only; the HUD and the event
// screen set the two run-time fields while an event waits on the map, which
// is why these lookups hand out non-const records.
//
//   if (CEventData* e = events.GetRandomEventDataByType(EventType_Enum::EventType_Random)) ...
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/table_dictionary.h"
#include "engine/scene/handle.h"

enum class EventType_Enum : int {
  EventType_None = 0,
  EventType_Random = 1,
  EventType_Coin = 2,
  EventType_Diamond = 3,
  EventType_Double = 4,
  EventType_Count = 5,
};

enum class EventReward_Type : int {
  EventReward_None = 0,
  EventReward_Coin = 1,
  EventReward_Diamond = 2,
  EventRewatr_Double = 3,
};

struct CEventData {
  EventType_Enum Type{};
  std::uint32_t ID = 0;
  std::string EventTilte;
  std::string NpcIcon;
  std::string EventText;
  std::string AdButtonText;
  EventReward_Type RewardType{};
  float RewardParam = 0;
  float ConstMoney = 0;
  std::string PopUIIcon;
  // Run time only: a coin event that pays double, and the event's pop-up
  // icon while it is shown on the map.
  bool DoubleMoneyMark = false;
  engine::ObjectHandle EventObject;
};

class CEventDataMgr {
 public:
  void LoadEventDataFile();

  bool GetEventData(std::uint32_t ID, CEventData*& OutEventData) const;
  // An event of that type drawn uniformly; nullptr for a type outside 1 to 4
  // or a type without events (type 5 events are stored, never drawn).
  CEventData* GetRandomEventDataByType(EventType_Enum etType) const;
  // Adds to both containers. False for a repeated id (nothing added) and
  // for a type outside 1 to 5 (kept by id, listed under no type); the
  // loader turns either into a table error.
  bool AddEventData(std::unique_ptr<CEventData> evdata);

  TableDictionary<std::uint32_t, CEventData> EventDataDictionary;
  // List k - 1 holds the ids of type k in file order, once one was added.
  std::array<std::optional<std::vector<std::uint32_t>>, 5> EventDataTypeList;
};
