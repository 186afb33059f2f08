// The player's reply to a citizen letter, as a query and an execute: the
// letter screen asks, shows, executes; tests do the same.
//
//   CLetterReplyQuery q = QueryLetterReply(*thread, 0);
//   if (q.CanReply) ExecuteLetterReply(thread, 0);   // one store transaction
//
// A reply with a follow-up letter puts the thread in state 0 (the follow-up
// arrives after the reply's wait); a reply that ends the exchange finishes
// the thread, credits the letter's reward at once and releases the letter
// held back behind it. Either way the inbox is swept and saved. A thread
// that is not in the inbox, is not awaiting a reply, has expired or lacks
// the option takes no reply. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "simulation/activity_reward.h"

class CPlayerEmailData;

struct CLetterReplyQuery {
  bool CanReply = false;
  bool EndsExchange = false;
  std::int32_t FollowUpID = 0;
  std::int32_t FollowUpWait = 0;
  // What the end of the exchange pays; Type 0 when it pays nothing.
  CActivityReward Reward;
};

// The reward of a letter row's exchange: coins are the station's revenue
// per game hour times the value; codes other than 1, 2, 4 and 5 pay nothing.
CActivityReward LetterReward(int RewardType, int RewardValue, std::int64_t revenuePerHour);
CLetterReplyQuery QueryLetterReply(const CPlayerEmailData& thread, int option);
// Returns the query it acted on; nothing changes when it could not reply.
CLetterReplyQuery ExecuteLetterReply(const std::shared_ptr<CPlayerEmailData>& thread, int option);
