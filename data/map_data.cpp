/*
 * Reads and changes furniture levels and constructions in memory. Level 0 stands for an absent
 * item, which is why it is refused as a stored level.
 */
#include "data/map_data.h"

#include <utility>

std::uint8_t ConstructData::GetWidgetLv(std::uint16_t id) const {
  auto it = WidgetDataMap.find(id);
  return it == WidgetDataMap.end() ? 0 : it->second;
}

bool ConstructData::UpdateWidgetLv(std::uint16_t id, std::uint8_t level) {
  if (id == 0 || level == 0) return false;
  WidgetDataMap[id] = level;
  return true;
}

bool MapData::GetConstructData(std::uint8_t id, const ConstructData*& out) const {
  auto it = CstDataMap.find(id);
  out = it == CstDataMap.end() ? nullptr : it->second.get();
  return out != nullptr;
}

bool MapData::BuildConstruct(std::uint8_t id) {
  if (id == 0) return false;
  auto c = std::make_shared<ConstructData>();
  c->nCstId = id;
  // Any construction under this id is replaced together with its furniture levels.
  CstDataMap[id] = std::move(c);
  return true;
}

bool MapData::BuildConstruct(std::shared_ptr<ConstructData> c) {
  if (!c) return false;
  // The id is taken while c still owns the construction.
  const std::uint8_t id = c->nCstId;
  CstDataMap[id] = std::move(c);
  return true;
}
