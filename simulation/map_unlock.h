// The map list's rules and unlocking the next map: the player's map level
// rises by one for the next row's coin price once enough stars are held.
//
//   if (QueryMapUnlock(*row).Allowed()) ExecuteMapUnlock(*row);   // pay, level + 1, saved
//
// Rules: only the row right after the current map level can be unlocked;
// a price of -1 marks a map the player cannot unlock. Coins and stars are
// compared as 64-bit numbers; coins equal to the price are enough. The new
// level releases the letters waiting for it inside the same save.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

struct CMapData;

enum class MapRowState { Passed, Current, ToCome, NotAvailable };

MapRowState MapRowStateOf(const CMapData& row, std::int32_t mapLevel);
bool CanUnlockMap(const CMapData& row, std::int64_t coins, std::int64_t stars, std::int32_t mapLevel);
// With the save model's coins and stars and the current map level. Row: the
// map level it unlocks; Price: its coins. NotNow for a row that is not the
// next or not available, StarLocked with too few stars, TooFew coins.
CActionResult QueryMapUnlock(const CMapData& row);
CActionResult ExecuteMapUnlock(const CMapData& row);
