// Which saved keys belong to a player. Every per-player key embeds the
// player id in decimal somewhere in its text ("18888PlayerCoin",
// "310==18888==Xhouse", "StarLockState===18888"); a key belongs to an id when
// that id stands in it as a whole number, not as part of a longer one.
//
//   DeletePlayerKeys(4242);   // a new player 4242 starts; 18888's save stays
//
// A key that also holds the id of another player with progress (one whose
// tutorial-done key "{id}GuideState" exists) is that player's and is kept:
// a building or map number that happens to equal the new id must not take
// another player's key with it. Keys without any player id stay too.
#pragma once

#include <cstdint>
#include <string>

bool KeyCarriesNumber(const std::string& key, std::uint32_t number);
// The number of keys deleted.
int DeletePlayerKeys(std::uint32_t playerId);
