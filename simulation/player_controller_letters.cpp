// The citizen-letter generator of the progress controller: the inbox of
// letter threads, the offers (periodic by timer, conditional when a game
// condition is reached), the letters held back behind an unfinished
// predecessor, the sweep of expired and finished threads and the saves.
#include <algorithm>

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/game_common.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/time/time.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"

namespace {

// Values matched against a row's Type: the mail timer draws from the periodic rows, reached game
// conditions from the conditional ones.
constexpr int kPeriodic = 1;
constexpr int kConditional = 2;

// Callers test the result for null, because an id taken from a saved thread or the held-back set
// may name a letter the table no longer has.
const CEmailData* Row(std::int32_t id) {
  const CEmailData* row = nullptr;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(id, row);
  return row;
}

std::int64_t NowStamp() { return GameCommon::ConvertDataTimeToLong(DateTime::Now()); }

// A remaining time of exactly 0 already counts as expired.
bool Expired(const CPlayerEmailData& thread) { return thread.WaitingForReplyRemainingTime() <= 0; }

}  // namespace

// Entries of FinishIDList hold the letter id with one more decimal digit behind it, so dividing by
// 10 recovers the id: 1203 gives letter 120. While the list is empty, the thread still shows the
// letter it began with.
std::int32_t CPlayerController::FirstLetterID(const CPlayerEmailData& thread) {
  return thread.FinishIDList.empty() ? thread.ID() : thread.FinishIDList.front() / 10;
}

// The first letter decides, not the one shown now, so a thread keeps its kind as it moves on. A
// first letter missing from the table makes this false, and the sweep then treats the thread like
// a periodic one.
bool CPlayerController::IsConditionalThread(const CPlayerEmailData& thread) {
  const CEmailData* first = Row(FirstLetterID(thread));
  return first && first->Type == kConditional;
}

// The letter a thread stands for when others look for their predecessor.
static std::int32_t ShownLetterID(const CPlayerEmailData& thread) {
  return CPlayerController::IsConditionalThread(thread) ? CPlayerController::FirstLetterID(thread) : thread.ID();
}

ListenerToken CPlayerController::AddMailAddedAction(
    std::function<void(const std::shared_ptr<CPlayerEmailData>&)> l) {
  return CurMailAddedAction.Add(std::move(l));
}

ListenerToken CPlayerController::AddMailChangedAction(std::function<void()> l) {
  return CurMailChangedAction.Add(std::move(l));
}

// The count is set before the offer because IsEmailConditionState reads it. Without the
// StarLockState key the new value stays in memory: no letter is offered and nothing is saved.
void CPlayerController::SetPlayerMissDaughterEventCount(std::int32_t value) {
  CurMissDaughterEventCount = value;
  if (!StateStorage::HasKey(Key("StarLockState==={0}"))) return;
  engine::Preferences::Transaction tx;
  OfferConditionLetters(MailConditionType_Enum::MissDaughterIncident);
  StateStorage::SaveData<std::int32_t>(Key("= MissDaughter == {0}"), CurMissDaughterEventCount);
  StateStorage::CommitOrLog(tx, "the missing-daughter count");
}

void CPlayerController::StartPlayerMailTimer() {
  // The old timer is flagged before its pointer is replaced; afterwards this class could no longer
  // reach it, and two timers might tick side by side.
  if (PlayerMailTimeCirculateCall) PlayerMailTimeCirculateCall->SetDeleteFlag(true);
  // The setting is multiplied by 60 and has a floor of 1, so 5 gives a period of 300 and a zero or
  // negative setting gives 60.
  const float period = static_cast<float>(std::max(1, playertuning::MailIntervalTime())) * 60.0f;
  PlayerMailTimeCirculateCall =
      std::make_shared<CTimerCirculateCall>(period, Guarded(&CPlayerController::PlayerMailTimeCallBack));
  CTimerManager::Instance().RegisterTimer(PlayerMailTimeCirculateCall);
}

void CPlayerController::StopPlayerMailTimer() {
  if (PlayerMailTimeCirculateCall) PlayerMailTimeCirculateCall->SetDeleteFlag(true);
  PlayerMailTimeCirculateCall.reset();
}

bool CPlayerController::PlayerMailTimerRunning() const {
  return PlayerMailTimeCirculateCall && !PlayerMailTimeCirculateCall->bFlagDelete;
}

void CPlayerController::PlayerMailTimeCallBack(const std::vector<std::any>&) { GeneratePlayerMailData(); }

// One call brings at most one periodic letter. The daily count rises when a thread really enters
// the inbox; a letter held back behind its predecessor, or a draw with nothing new left, costs
// nothing of the day's quota.
void CPlayerController::GeneratePlayerMailData() {
  if (CurMailCount >= playertuning::MailTodayMaxCount()) {
    // The day's letters have come; the next HUD set-up starts the timer again.
    StopPlayerMailTimer();
    return;
  }
  std::vector<const CEmailData*> rows;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(kPeriodic, rows);
  std::vector<const CEmailData*> candidates;
  for (const CEmailData* row : rows)
    if (row && IsEmailConditionState(*row)) candidates.push_back(row);
  if (candidates.empty()) return;
  engine::Preferences::Transaction tx;
  if (AddPlayerMailData(candidates)) SetPlayerMailCount(CurMailCount + 1);
  StateStorage::CommitOrLog(tx, "a new letter");
}

// Tells whether a row's condition holds now. A known condition with too few values in
// ConditionValueList is not met, while a type outside the listed cases counts as met, so such rows
// can be drawn at once.
bool CPlayerController::IsEmailConditionState(const CEmailData& row) const {
  const std::vector<int>& v = row.ConditionValueList;
  switch (static_cast<MailConditionType_Enum>(row.ConditionType)) {
    case MailConditionType_Enum::Medal:
      return !v.empty() && std::int64_t{LocalPlayerData->MedalCount()} >= std::int64_t{v[0]};
    case MailConditionType_Enum::ConstructionProgress: {
      if (v.size() < 2) return false;
      CBuildingBase* building = nullptr;
      if (!CGameMapManager::GetInstance().GetBuilding(v[0], building) || !building) return false;
      int percent = 0;
      // A building whose top level is 0 stays at 0 percent, which avoids the division by zero.
      if (building->MaxBuildingLevel() != 0)
        percent = static_cast<int>(building->CurBuildingLevel() / building->MaxBuildingLevel() * 100.0f);
      return percent >= v[1];
    }
    case MailConditionType_Enum::UnlockMap:
      return !v.empty() && CurMapLevel >= v[0];
    case MailConditionType_Enum::MissDaughterIncident:
      return !v.empty() && CurMissDaughterEventCount >= v[0];
    default:
      return true;
  }
}

// Offers one letter even when several are due; the others stay due and can be picked by a later
// call. False also covers a letter that was picked but held back.
bool CPlayerController::OfferConditionLetters(MailConditionType_Enum condition) {
  std::vector<const CEmailData*> rows;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(kConditional, static_cast<int>(condition), rows);
  std::vector<const CEmailData*> due;
  for (const CEmailData* row : rows)
    if (row && IsEmailConditionState(*row)) due.push_back(row);
  return AddPlayerMailData(due);
}

// Filters out letters already known, draws one of the rest and either opens a thread or parks the
// id. True means a thread was opened, and GeneratePlayerMailData counts on exactly that.
bool CPlayerController::AddPlayerMailData(const std::vector<const CEmailData*>& rows) {
  if (rows.empty()) return false;
  std::vector<const CEmailData*> left;
  for (const CEmailData* c : rows) {
    if (!c || CurPlayerEmailCacheDataSet.count(c->ID)) continue;
    const bool held = std::any_of(CurPlayerEmailDataList.begin(), CurPlayerEmailDataList.end(), [&](const auto& t) {
      // A conditional thread is matched by its first letter, so it blocks a second offer even
      // after moving on to another letter. A periodic thread blocks just the letter it shows now.
      return IsConditionalThread(*t) ? FirstLetterID(*t) == c->ID : t->ID() == c->ID;
    });
    if (!held) left.push_back(c);
  }
  if (left.empty()) return false;
  const int count = static_cast<int>(left.size());
  int pick = MailRandom ? MailRandom(count) : engine::Random::Range(0, count);
  // MailRandom can supply the pick, so it is forced into the index range: with 3 letters left, a
  // pick of 5 becomes 2.
  pick = std::clamp(pick, 0, count - 1);
  const CEmailData* row = Row(left[static_cast<std::size_t>(pick)]->ID);
  if (!row) return false;

  // A predecessor that is itself held back also blocks, so a chain of letters arrives in order.
  bool waits = CurPlayerEmailCacheDataSet.count(row->FrontID) > 0;
  if (!waits && row->FrontID != 0)
    waits = std::any_of(CurPlayerEmailDataList.begin(), CurPlayerEmailDataList.end(), [&](const auto& t) {
      // State 1 is a finished thread and blocks nobody. A FrontID of 0 means no predecessor and
      // never gets this far.
      return t->CurEmailData && t->EmailState() != 1 && ShownLetterID(*t) == row->FrontID;
    });
  if (waits) {
    CurPlayerEmailCacheDataSet.insert(row->ID);
    StateStorage::SaveData(Key("= PlayerEmailCacheData == {0}"), CurPlayerEmailCacheDataSet);
    return false;
  }
  AddPlayerMailData(row->ID);
  return true;
}

// Listeners receive the thread as a shared pointer, so it can outlive the controller. The weak
// token turns a late callback into a no-op instead of a call on a destroyed object.
void CPlayerController::AdoptThread(CPlayerEmailData& thread) {
  std::weak_ptr<int> alive = lifetime_;
  thread.WaitOverAction = [this, alive] {
    if (alive.lock()) RefreshPlayerMailData();
  };
}

// All medal letters whose count is reached go in as one batch, from which one is drawn. The daily
// count is left alone, so these letters do not use up the periodic quota.
void CPlayerController::OfferMedalLetters() {
  std::vector<const CEmailData*> letters;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(2, static_cast<int>(MailConditionType_Enum::Medal), letters);
  std::vector<const CEmailData*> released;
  for (const CEmailData* letter : letters)
    if (IsEmailConditionState(*letter)) released.push_back(letter);
  AddPlayerMailData(released);
}

// Opens the thread without checking for duplicates or a predecessor; callers have done that. The
// inbox is stored before the listeners run, so they already find the new thread in it.
void CPlayerController::AddPlayerMailData(std::int32_t MailID) {
  auto thread = std::make_shared<CPlayerEmailData>();
  AdoptThread(*thread);
  thread->SetID(MailID);
  thread->SetEmailState(-1);
  thread->SetWaitingForReplyTime(NowStamp());
  CurPlayerEmailDataList.push_back(thread);
  SavePlayerMailData();
  CurMailAddedAction.Invoke(thread);
  CurMailChangedAction.Invoke();
}

void CPlayerController::AddPreloadPlayerMailData(std::int32_t ID) {
  if (CurPlayerEmailCacheDataSet.empty()) return;
  for (std::int32_t held : CurPlayerEmailCacheDataSet) {
    const CEmailData* row = Row(held);
    if (!row || row->FrontID != ID || held == 0) continue;
    engine::Preferences::Transaction tx;
    // Erasing ends the validity of the loop's iterator, so the method must return after this
    // release and not go on looping. One call therefore frees one follower at most.
    CurPlayerEmailCacheDataSet.erase(held);
    StateStorage::SaveData(Key("= PlayerEmailCacheData == {0}"), CurPlayerEmailCacheDataSet);
    AddPlayerMailData(row->ID);
    StateStorage::CommitOrLog(tx, "a released letter");
    return;
  }
}

void CPlayerController::ReleaseFollowers(const CPlayerEmailData& thread) {
  // A follower waits behind the letter the thread began with or shows now.
  AddPreloadPlayerMailData(FirstLetterID(thread));
  // Both ids are tried because conditional threads block by their first letter and periodic ones
  // by the current letter. A thread that began with 12 and shows 15 can free one follower of each.
  if (thread.ID() != FirstLetterID(thread)) AddPreloadPlayerMailData(thread.ID());
}

// Drops expired unanswered periodic threads and finished periodic ones. Finished conditional
// threads stay, since their presence is what stops the same letter from being offered again.
void CPlayerController::RemoveInvalidPlayerEmailData() {
  std::vector<std::shared_ptr<CPlayerEmailData>> removed;
  auto& inbox = CurPlayerEmailDataList;
  for (auto it = inbox.begin(); it != inbox.end();) {
    CPlayerEmailData& t = **it;
    bool drop = false;
    if (t.EmailState() == -1) {
      drop = Expired(t) && !IsConditionalThread(t);
    } else if (t.EmailState() == 1) {
      // A finished thread whose first letter the table lost goes too.
      const CEmailData* first = Row(FirstLetterID(t));
      drop = t.FinishIDList.empty() || !first || first->Type == kPeriodic;
    }
    if (drop) {
      t.DestoryPlayerEmailData();
      // The extra pointer keeps the thread alive past the erase, because its state and ids are
      // read again below.
      removed.push_back(*it);
      it = inbox.erase(it);
    } else {
      ++it;
    }
  }
  // Runs after the removal pass, so a thread put back to state -1 here gets a fresh wait and is
  // not judged as expired in the same sweep.
  for (auto& t : inbox)
    if (t->EmailState() == 0 && Expired(*t)) {
      t->SetEmailState(-1);
      t->SetWaitingForReplyTime(NowStamp());
    }
  // Releasing a follower appends to the inbox, which would invalidate the iterators of the loops
  // above, so it comes last.
  for (const auto& t : removed)
    if (t->EmailState() != 1) ReleaseFollowers(*t);
}

void CPlayerController::RefreshPlayerMailData() {
  engine::Preferences::Transaction tx;
  RemoveInvalidPlayerEmailData();
  SavePlayerMailData();
  StateStorage::CommitOrLog(tx, "the letter inbox");
  // Listeners are told after the commit call, and on every refresh, even when the sweep changed
  // nothing.
  CurMailChangedAction.Invoke();
}

void CPlayerController::SavePlayerMailData() {
  StateStorage::SaveData(Key("= MailKey == {0}"), CurPlayerEmailDataList);
}
