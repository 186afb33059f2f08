// The citizen letters' inbox: the letter threads the player has, the
// letters held back behind an unfinished predecessor, the day's count and
// the story count, the offers (periodic by timer, conditional when a game
// condition is reached), the sweep of expired and finished threads and the
// saves. The progress controller owns one and answers for it under its own
// member names.
//
//   CPlayerMailInbox& mail = CPlayerController::GetInstance().MailInbox();
//   mail.StartPlayerMailTimer();                       // the letters are open
//   ListenerToken t = mail.AddMailChangedAction([] { repaintRedDot(); });
//   mail.OfferConditionLetters(MailConditionType_Enum::ConstructionProgress);
//
// Rules: an offer picks one of the letters whose condition holds that the
// inbox does not hold already; a letter whose predecessor is still open is
// held back and released when the predecessor's thread ends. Every inbox
// change is saved at once (inside the caller's transaction when there is
// one) and told to the listeners. The day's count is saved only once the
// star track has started. Timer ticks of an inbox whose owner is gone do
// nothing. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/single_time_base.h"
#include "data/email_data_mgr.h"
#include "data/player_email_data.h"
#include "engine/listeners/listener_set.h"

class CPlayerController;

class CPlayerMailInbox {
 public:
  explicit CPlayerMailInbox(CPlayerController& progress);
  ~CPlayerMailInbox();
  CPlayerMailInbox(const CPlayerMailInbox&) = delete;
  CPlayerMailInbox& operator=(const CPlayerMailInbox&) = delete;

  std::int32_t PlayerMailCount() const { return CurMailCount; }
  // Saved only while "StarLockState==={0}" exists.
  void SetPlayerMailCount(std::int32_t value);
  const std::vector<std::shared_ptr<CPlayerEmailData>>& PlayerEmailDataList() const { return CurPlayerEmailDataList; }
  const std::set<std::int32_t>& PlayerEmailCacheDataSet() const { return CurPlayerEmailCacheDataSet; }
  std::int32_t MissDaughterEventCount() const { return CurMissDaughterEventCount; }
  // Stores the count; with the star track started it offers the letters of
  // condition 4 and saves the count.
  void SetPlayerMissDaughterEventCount(std::int32_t value);

  // (Re)starts the repeating letter timer (MailIntervalTime minutes).
  void StartPlayerMailTimer();
  void StopPlayerMailTimer();
  bool PlayerMailTimerRunning() const;
  void PlayerMailTimeCallBack(const std::vector<std::any>& args);
  // One periodic offer (the timer's tick).
  void GeneratePlayerMailData();
  bool IsEmailConditionState(const CEmailData& row) const;
  // Offers the letters of type 2 of that condition whose condition holds.
  bool OfferConditionLetters(MailConditionType_Enum condition);
  // The letters of the medal condition, offered when the medal count changes.
  void OfferMedalLetters();
  // Offers one of the candidates; true when a letter joined the inbox.
  bool AddPlayerMailData(const std::vector<const CEmailData*>& rows);
  // A new thread for that letter, unconditionally.
  void AddPlayerMailData(std::int32_t MailID);
  // Releases the first held-back letter whose FrontID is `ID`.
  void AddPreloadPlayerMailData(std::int32_t ID);
  void RemoveInvalidPlayerEmailData();
  // The sweep, the save and the listeners of inbox changes.
  void RefreshPlayerMailData();
  void SavePlayerMailData();
  // The thread's first letter and whether that letter's row is of type 2.
  static std::int32_t FirstLetterID(const CPlayerEmailData& thread);
  static bool IsConditionalThread(const CPlayerEmailData& thread);
  // The thread stops holding back its followers (finished or removed).
  void ReleaseFollowers(const CPlayerEmailData& thread);
  // Told with each thread that joins the inbox (the letter screen).
  [[nodiscard]] ListenerToken AddMailAddedAction(std::function<void(const std::shared_ptr<CPlayerEmailData>&)> l);
  // Told after every inbox change (the HUD's red dot).
  [[nodiscard]] ListenerToken AddMailChangedAction(std::function<void()> l);
  // The letter pick and other draws of the letters; tests script it.
  // Returns an integer in [0, count).
  std::function<int(int count)> MailRandom;

  // The saved inbox, held-back letters and story count at a load; then the
  // sweep and, after an absence of MailIntervalTime minutes, one offer.
  void LoadLetters();

  // What a player action may change of the inbox (CPlayerController::Snapshot).
  struct Snapshot {
    std::vector<std::shared_ptr<CPlayerEmailData>> Letters;
    std::set<std::int32_t> HeldLetters;
    std::int32_t MailCount = 0;
    std::int32_t MissDaughterEvents = 0;
  };
  Snapshot TakeSnapshot() const;
  // Writes nothing; tells the listeners when the inbox changed.
  void RestoreSnapshot(const Snapshot& from);

 private:
  std::string Key(const char* format) const;
  // An inbox record tells this inbox when its reply wait is over.
  void AdoptThread(CPlayerEmailData& thread);

  CPlayerController& progress_;
  std::vector<std::shared_ptr<CPlayerEmailData>> CurPlayerEmailDataList;
  std::set<std::int32_t> CurPlayerEmailCacheDataSet;
  std::int32_t CurMailCount = 0;
  std::int32_t CurMissDaughterEventCount = 0;
  std::shared_ptr<CTimerCirculateCall> PlayerMailTimeCirculateCall;
  CListenerSet<const std::shared_ptr<CPlayerEmailData>&> CurMailAddedAction;
  CListenerSet<> CurMailChangedAction;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
