/*
 * Decides whether an option of a letter can be answered and carries the answer out. The query
 * leaves the thread as it is; the execute runs that query again, then moves the thread on to a
 * follow-up letter or to its finished state. The thread object is shared with the inbox, so a
 * rollback is registered before its first change.
 */
#include "simulation/letter_reply_action.h"

#include <algorithm>
#include <limits>

#include "core/date_time.h"
#include "core/game_common.h"
#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "data/player_email_data.h"
#include "simulation/action_save.h"
#include "simulation/game_map_manager.h"

namespace {

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  std::int64_t out = 0;
  // On overflow the signs of the factors tell which limit the true product passed: equal signs
  // give the maximum, different signs the minimum.
  if (__builtin_mul_overflow(a, b, &out))
    return (a > 0) == (b > 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

bool InInbox(const CPlayerEmailData& thread) {
  const auto& inbox = CPlayerController::GetInstance().PlayerEmailDataList();
  // Compares addresses, not ids, so a copy of an inbox thread does not count as being in the
  // inbox.
  return std::any_of(inbox.begin(), inbox.end(), [&](const auto& t) { return t.get() == &thread; });
}

}  // namespace

CActivityReward LetterReward(int RewardType, int RewardValue, std::int64_t revenuePerHour) {
  CActivityReward r{RewardType, RewardValue};
  switch (RewardType) {
    case ActivityRewardCode_Coins:
      r.Amount = SaturatingProduct(revenuePerHour, RewardValue);
      return r;
    case ActivityRewardCode_Diamonds:
    case ActivityRewardCode_Coupons:
    case ActivityRewardCode_Wood:
      return r;
    default:
      return {};
  }
}

CActionResult QueryLetterReply(const CPlayerEmailData& thread, int option) {
  CActionResult q;
  const CEmailData* row = thread.CurEmailData;
  if (!row) return q;
  q.Status = ActionStatus::NotNow;
  if (thread.EmailState() != -1 || !InInbox(thread)) return q;
  // A conditional thread can still be answered after its waiting time has run out; any other
  // thread cannot.
  if (thread.WaitingForReplyRemainingTime() <= 0 && !CPlayerController::IsConditionalThread(thread)) return q;
  auto it = row->ReplyDataDictionary.find(option);
  if (it == row->ReplyDataDictionary.end()) return q;
  q.Status = ActionStatus::Done;
  q.Row = it->second[1];
  q.Count = it->second[2];
  if (q.Row == 0) {
    const CActivityReward reward =
        LetterReward(row->RewardType, row->RewardValue, CGameMapManager::GetInstance().CalculationGameRevenue());
    q.Kind = reward.Type;
    AddToGrant(q.Granted, reward);
  }
  return q;
}

CActionResult ExecuteLetterReply(const std::shared_ptr<CPlayerEmailData>& thread, int option) {
  if (!thread) return {};
  const CActionResult q = QueryLetterReply(*thread, option);
  if (!q.Allowed()) return q;
  CPlayerController& progress = CPlayerController::GetInstance();
  CActionSave save("the letter reply");
  // The old values are captured by copy before anything changes, and the copied shared pointer
  // keeps the thread alive for as long as the rollback is held.
  save.OnRollback([thread, id = thread->ID(), state = thread->EmailState(), wait = thread->WaitingForReplyTime(),
                   finished = thread->FinishIDList] {
    thread->SetID(id);
    thread->SetWaitingForReplyTime(wait);
    thread->SetEmailState(state);
    thread->FinishIDList = finished;
  });
  // Read before SetID replaces it, because the finished list must name the letter that was
  // answered. Option 1 of letter 12 is recorded as 121, so an option needs to stay within 0 to 9
  // to keep entries distinct.
  const std::int32_t answered = thread->ID();
  if (q.Row != 0) {
    thread->SetEmailState(0);
    thread->FinishIDList.push_back(answered * 10 + option);
    thread->SetID(q.Row);
    thread->SetWaitingForReplyTime(GameCommon::ConvertDataTimeToLong(DateTime::Now()));
  } else {
    thread->SetEmailState(1);
    thread->FinishIDList.push_back(answered * 10 + option);
    // The reward is rebuilt from the query's result instead of being calculated again, so what is
    // paid is what the query reported.
    CreditActivityReward(CActivityReward{q.Kind, GrantAmount(q.Granted, q.Kind)});
    progress.ReleaseFollowers(*thread);
  }
  progress.RefreshPlayerMailData();
  if (!save.Commit()) return Refused(q);
  return q;
}
