#include "simulation/letter_reply_action.h"

#include <algorithm>
#include <limits>

#include "core/date_time.h"
#include "core/game_common.h"
#include "simulation/player_controller.h"
#include "data/player_email_data.h"
#include "engine/prefs/preferences.h"
#include "simulation/game_map_manager.h"

namespace {

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out))
    return (a > 0) == (b > 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

bool InInbox(const CPlayerEmailData& thread) {
  const auto& inbox = CPlayerController::GetInstance().PlayerEmailDataList();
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

CLetterReplyQuery QueryLetterReply(const CPlayerEmailData& thread, int option) {
  CLetterReplyQuery q;
  const CEmailData* row = thread.CurEmailData;
  if (!row || thread.EmailState() != -1 || !InInbox(thread)) return q;
  if (thread.WaitingForReplyRemainingTime() <= 0 && !CPlayerController::IsConditionalThread(thread)) return q;
  auto it = row->ReplyDataDictionary.find(option);
  if (it == row->ReplyDataDictionary.end()) return q;
  q.CanReply = true;
  q.FollowUpID = it->second[1];
  q.FollowUpWait = it->second[2];
  q.EndsExchange = q.FollowUpID == 0;
  if (q.EndsExchange) q.Reward = LetterReward(row->RewardType, row->RewardValue, CGameMapManager::GetInstance().CalculationGameRevenue());
  return q;
}

CLetterReplyQuery ExecuteLetterReply(const std::shared_ptr<CPlayerEmailData>& thread, int option) {
  if (!thread) return {};
  const CLetterReplyQuery q = QueryLetterReply(*thread, option);
  if (!q.CanReply) return q;
  CPlayerController& progress = CPlayerController::GetInstance();
  engine::Preferences::Transaction tx;
  const std::int32_t answered = thread->ID();
  if (!q.EndsExchange) {
    thread->SetEmailState(0);
    thread->FinishIDList.push_back(answered * 10 + option);
    thread->SetID(q.FollowUpID);
    thread->SetWaitingForReplyTime(GameCommon::ConvertDataTimeToLong(DateTime::Now()));
  } else {
    thread->SetEmailState(1);
    thread->FinishIDList.push_back(answered * 10 + option);
    CreditActivityReward(q.Reward);
    progress.ReleaseFollowers(*thread);
  }
  progress.RefreshPlayerMailData();
  tx.Commit();
  return q;
}
