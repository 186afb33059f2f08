// One citizen-letter thread as the inbox saves it ("= MailKey == {0}"): the
// letter, its state, the player's reply choices and the reply wait.
//
//   auto mail = std::make_shared<CPlayerEmailData>();
//   mail->SetID(12);                                 // looks up the letter row
//   mail->SetWaitingForReplyTime(nowStamp);          // arms the wait countdown
//   mail->WaitingForReplyRemainingTimeAction = [](CPlayerEmailData&, std::int32_t s) {...};
//
// States: -1 when created; 0 a wait whose end sets the state back to -1;
// 1 no wait. The letter code gives the others their meaning.
// The countdown runs on the timer service and reaches the record through a
// weak reference: only a record held by a std::shared_ptr (as the inbox
// holds them) counts down, and a destroyed record's countdown ends.
// Saved members: FinishIDList, WaitingForReplyTime, ID, EmailState.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/single_time_base.h"
#include "core/xml_value.h"
#include "data/email_data_mgr.h"

class CPlayerEmailData : public std::enable_shared_from_this<CPlayerEmailData> {
 public:
  CPlayerEmailData() = default;
  CPlayerEmailData(CPlayerEmailData&&) = default;
  CPlayerEmailData& operator=(CPlayerEmailData&&) = default;
  CPlayerEmailData(const CPlayerEmailData&) = delete;
  CPlayerEmailData& operator=(const CPlayerEmailData&) = delete;
  ~CPlayerEmailData();

  std::int32_t ID() const { return nID; }
  void SetID(std::int32_t value);
  std::int32_t EmailState() const { return nEmailState; }
  void SetEmailState(std::int32_t value);
  // Time stamp (whole seconds, see GameCommon) from which the wait counts.
  std::int64_t WaitingForReplyTime() const { return nWaitingForReplyTime; }
  void SetWaitingForReplyTime(std::int64_t value);
  // Seconds of the wait left; 0 without a letter row or in state 1.
  float WaitingForReplyRemainingTime() const;

  // Re-arms the countdown after loading.
  void InitEmailData();
  // Tick of the countdown: args[0] is the float seconds left.
  void CountdownCallBack(const std::vector<std::any>& args);
  void DestoryPlayerEmailData();

  const CEmailData* CurEmailData = nullptr;
  std::vector<std::int32_t> FinishIDList;  // letter id * 10 + option number
  std::function<void(CPlayerEmailData&, std::int32_t)> WaitingForReplyRemainingTimeAction;
  // Told when the countdown ends (the inbox that holds the record sweeps and saves).
  std::function<void()> WaitOverAction;
  const std::shared_ptr<CTimerPersecondCall>& CurWaitingForReplyTimePersencond() const { return countdown_; }

 private:
  void CancelCountdown();

  std::int32_t nEmailState = -1;
  std::int32_t nID = 0;
  std::int64_t nWaitingForReplyTime = 0;
  std::int32_t nWaitingForReplyRemainingTime = 0;
  std::shared_ptr<CTimerPersecondCall> countdown_;
};

template <>
struct XmlValue<CPlayerEmailData> : XmlClass<CPlayerEmailData> {
  static std::string Name() { return "CPlayerEmailData"; }
  static auto Members() {
    return std::tuple{XmlField("FinishIDList", &CPlayerEmailData::FinishIDList),
                      XmlProperty("WaitingForReplyTime", &CPlayerEmailData::WaitingForReplyTime,
                                  &CPlayerEmailData::SetWaitingForReplyTime),
                      XmlProperty("ID", &CPlayerEmailData::ID, &CPlayerEmailData::SetID),
                      XmlProperty("EmailState", &CPlayerEmailData::EmailState, &CPlayerEmailData::SetEmailState)};
  }
};
