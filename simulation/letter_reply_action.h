// The player's reply to a citizen letter, as a query and an execute: the
// letter screen asks, shows, executes; tests do the same.
//
//   CActionResult q = QueryLetterReply(*thread, 0);
//   if (q.Allowed()) ExecuteLetterReply(thread, 0);   // one store transaction
//
// A reply with a follow-up letter puts the thread in state 0 (the follow-up
// arrives after the reply's wait); a reply that ends the exchange finishes
// the thread, credits the letter's reward at once and releases the letter
// held back behind it. Either way the inbox is swept and saved. A thread
// that is not in the inbox, is not awaiting a reply, has expired or lacks
// the option takes no reply (NotNow). A refused save puts the thread, the
// inbox and the reward back. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "simulation/activity_reward.h"

class CPlayerEmailData;

// The reward of a letter row's exchange: coins are the station's revenue
// per game hour times the value; codes other than 1, 2, 4 and 5 pay nothing.
CActivityReward LetterReward(int RewardType, int RewardValue, std::int64_t revenuePerHour);
// Row: the follow-up letter (0: the reply ends the exchange); Count: the
// follow-up's wait; Kind: the reward code the end of the exchange pays by
// and Granted what it pays.
CActionResult QueryLetterReply(const CPlayerEmailData& thread, int option);
CActionResult ExecuteLetterReply(const std::shared_ptr<CPlayerEmailData>& thread, int option);
