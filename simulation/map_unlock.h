// The map list's rules and unlocking the next map: the player's map level
// rises by one for the next row's coin price once enough stars are held.
//
//   if (CanUnlockMap(*row, coins, stars, level)) ExecuteMapUnlock(*row);   // pay, level + 1, saved
//
// Rules: only the row right after the current map level can be unlocked;
// a price of -1 marks a map the player cannot unlock. Coins and stars are
// compared as 64-bit numbers; coins equal to the price are enough.
#pragma once

#include <cstdint>

struct CMapData;

enum class MapRowState { Passed, Current, ToCome, NotAvailable };

MapRowState MapRowStateOf(const CMapData& row, std::int32_t mapLevel);
bool CanUnlockMap(const CMapData& row, std::int64_t coins, std::int64_t stars, std::int32_t mapLevel);
// With the save model's coins and stars and the current map level.
bool QueryMapUnlock(const CMapData& row);
// Pays the price and raises the map level in one store transaction; false
// (nothing changed) when the row cannot be unlocked now.
bool ExecuteMapUnlock(const CMapData& row);
