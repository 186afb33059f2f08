// Reading the station's saved values (built-building lists, item lists).
// A stored text that cannot be read is logged by the store and loads as
// absent; before the station saves over it, a copy is kept under
// "<key>#unreadable", so nothing that was saved is lost.
//
//   std::vector<std::int32_t> ids;
//   if (!LoadStationValue(key, ids)) ...   // absent, or unreadable (kept aside)
#pragma once

#include <string>

#include "core/state_storage.h"

// Copies the stored text of `key` to "<key>#unreadable" (once).
void KeepUnreadableValue(const std::string& key);

template <class T>
bool LoadStationValue(const std::string& key, T& out) {
  if (StateStorage::TryLoadData<T>(key, out)) return true;
  if (StateStorage::HasKey(key)) KeepUnreadableValue(key);
  return false;
}
