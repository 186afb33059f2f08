// The fire raid's day: the lazy daily reset (the passed level back to 0,
// every card's fights refilled), whether the HUD's raid dot is on, and a
// card's power as the raid screens show it.
//
//   DateTime next = ComputeRaidResetTime();   // resets when the stored day is not tomorrow
//   bool dot = RaidRedDotState();              // runs the check first
//   int power = ComputeCardFightPower(3, 0);   // at the owned level; 0 when not owned
//
// "{0}RaidLvTime" holds the next reset moment (00:00 local). Any stored day
// other than tomorrow's, earlier or later (a clock set back), resets. The
// key is written before the passed level, whose change runs this check
// again and must then find the new key.
#pragma once

#include <cstdint>
#include <string>

#include "core/date_time.h"

std::string RaidResetKey(std::uint32_t playerId);
DateTime ComputeRaidResetTime();
// The check, then: passed level below FireRaidMaxLevel and two card kinds owned.
bool RaidRedDotState();
std::int32_t ComputeCardFightPower(std::uint8_t CardId, std::uint8_t cardLv);
