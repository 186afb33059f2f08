/*
 * Duplicates a stored text under a second key and logs that it did.
 */
#include "simulation/station_save.h"

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

void KeepUnreadableValue(const std::string& key) {
  const std::string aside = key + "#unreadable";
  // The first copy wins; a later unreadable text does not replace it.
  if (engine::Preferences::HasKey(aside)) return;
  auto text = engine::Preferences::GetString(key);
  if (!text) return;
  engine::Preferences::SetString(aside, *text);
  engine::Log::Error("the unreadable value \"" + key + "\" is kept under \"" + aside + "\"; the station starts it anew");
}
