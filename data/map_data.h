// The map snapshot a game server may send: the map id, its task ids and its
// constructions with their furniture levels. In local play it stays empty.
//
//   if (player.CurMapData.IsMapEmpty()) ...   // a new player's tutorial runs
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ConstructData {
 public:
  // The item's level, 0 when absent.
  std::uint8_t GetWidgetLv(std::uint16_t id) const;
  // False for id 0 or level 0.
  bool UpdateWidgetLv(std::uint16_t id, std::uint8_t level);

  std::uint8_t nCstId = 0;
  std::map<std::uint16_t, std::uint8_t> WidgetDataMap;  // furniture item id -> level
};

class MapData {
 public:
  bool IsMapEmpty() const { return nMapID == 0 && vCurTaskId.empty() && CstDataMap.empty(); }
  // The construction, or false and null.
  bool GetConstructData(std::uint8_t id, const ConstructData*& out) const;
  // A new empty construction (replacing any); false for id 0.
  bool BuildConstruct(std::uint8_t id);
  // Stores the construction under its own id (replacing any); false for null.
  bool BuildConstruct(std::shared_ptr<ConstructData> c);

  std::uint8_t nMapID = 0;  // 0: no snapshot
  std::vector<std::uint16_t> vCurTaskId;
  std::map<std::uint8_t, std::shared_ptr<ConstructData>> CstDataMap;
};
