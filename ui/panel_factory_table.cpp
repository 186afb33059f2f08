/*
 * Keeps two maps filled together by Set: one from enum value to factory, which Create calls for a
 * new panel, and one from panel class back to value, which Find reads.
 */
#include "ui/panel_factory_table.h"

#include "engine/log/log.h"

std::unique_ptr<CBaseUI> CPanelFactoryTable::Create(GameUIEnum which) const {
  auto it = factories_.find(which);
  return it == factories_.end() ? nullptr : it->second();
}

bool CPanelFactoryTable::Find(std::type_index type, GameUIEnum& which) const {
  auto it = values_.find(type);
  if (it == values_.end()) return false;
  which = it->second;
  return true;
}

bool CPanelFactoryTable::Set(GameUIEnum which, std::type_index type, Factory factory) {
  if (!IsValidGameUIEnum(which) || factories_.count(which)) {
    engine::Log::Error("panel factory refused for " + GameUIEnumName(which));
    return false;
  }
  factories_.emplace(which, std::move(factory));
  // A class added for a second value still maps to its first one, as emplace never overwrites.
  values_.emplace(type, which);
  return true;
}
