/*
 * Keeps one letter's reply wait running as a per-second countdown on the timer service. Setting
 * the stamp works out the seconds left from the letter row, the reply history and the clock, then
 * registers a timer if time remains. Ticks come back through CountdownCallBack, which caches the
 * seconds and handles the end of the wait. The letter row must be looked up first, since without
 * it the wait is 0.
 */
#include "data/player_email_data.h"

#include <cmath>

#include "core/date_time.h"
#include "core/game_common.h"
#include "core/timer_manager.h"
#include "data/date_text.h"
#include "data/game_data_mgr.h"

CPlayerEmailData::~CPlayerEmailData() { CancelCountdown(); }

void CPlayerEmailData::CancelCountdown() {
  if (countdown_) countdown_->SetDeleteFlag(true);
}

void CPlayerEmailData::SetID(std::int32_t value) {
  nID = value;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(value, CurEmailData);
}

void CPlayerEmailData::SetEmailState(std::int32_t value) {
  if (value != nEmailState) CancelCountdown();
  nEmailState = value;
}

void CPlayerEmailData::SetWaitingForReplyTime(std::int64_t value) {
  nWaitingForReplyTime = value;
  CancelCountdown();
  // The cached seconds must be cleared first, or the calculation below would return the old
  // countdown's value instead of using the new stamp.
  nWaitingForReplyRemainingTime = 0;
  const float remaining = WaitingForReplyRemainingTime();
  if (remaining <= 0) return;
  std::weak_ptr<CPlayerEmailData> self = weak_from_this();
  // A record nobody shares (one being read from the store) has no countdown.
  if (self.expired()) return;
  countdown_ = std::make_shared<CTimerPersecondCall>(remaining, [self](const std::vector<std::any>& args) {
    if (auto mail = self.lock()) mail->CountdownCallBack(args);
  });
  CTimerManager::Instance().RegisterTimer(countdown_);
}

float CPlayerEmailData::WaitingForReplyRemainingTime() const {
  if (nWaitingForReplyRemainingTime > 0) return static_cast<float>(nWaitingForReplyRemainingTime);
  if (!CurEmailData || nEmailState == 1) return 0;
  std::int32_t wait = CurEmailData->WaitingForReplyTime;
  if (nEmailState == 0 && !FinishIDList.empty()) {
    // The wait of a follow-up letter is the one its reply names; a reply the
    // table no longer has falls back to the letter's own wait.
    const std::int32_t last = FinishIDList.back();
    // Splits the last reply code: 123 gives letter 12, option 3, and element 2 of that option's
    // entry is the wait.
    const CEmailData* replied = nullptr;
    CGameDataMgr::Instance().EmailDataMgr.GetEmailData(last / 10, replied);
    if (replied) {
      auto it = replied->ReplyDataDictionary.find(last % 10);
      if (it != replied->ReplyDataDictionary.end()) wait = it->second[2];
    }
  }
  if (wait < 0) return 0;
  const double elapsed =
      datetext::SecondsBetween(GameCommon::ConvertLongToDateTime(nWaitingForReplyTime), DateTime::Now());
  return static_cast<float>(static_cast<double>(wait) - elapsed);
}

void CPlayerEmailData::InitEmailData() { SetWaitingForReplyTime(nWaitingForReplyTime); }

void CPlayerEmailData::CountdownCallBack(const std::vector<std::any>& args) {
  const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
  // Rounding up keeps 0.2 seconds as 1, so the wait ends only at 0 or below; missing or non-float
  // arguments count as 0.
  const auto seconds = static_cast<std::int32_t>(std::ceil(left ? *left : 0.0f));
  nWaitingForReplyRemainingTime = seconds;
  if (WaitingForReplyRemainingTimeAction) WaitingForReplyRemainingTimeAction(*this, seconds);
  if (nWaitingForReplyRemainingTime > 0) return;
  nWaitingForReplyRemainingTime = 0;
  if (nEmailState == 0) {
    CancelCountdown();
    // The state changes before the restamp so that the new wait comes from the letter's own row,
    // not from the last reply.
    SetEmailState(-1);
    SetWaitingForReplyTime(GameCommon::ConvertDataTimeToLong(DateTime::Now()));
  }
  if (WaitOverAction) WaitOverAction();
}

void CPlayerEmailData::DestoryPlayerEmailData() {
  CancelCountdown();
  countdown_.reset();
  WaitingForReplyRemainingTimeAction = nullptr;
  WaitOverAction = nullptr;
}
