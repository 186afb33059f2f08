/*
 * Fills, prunes and stores one player's inbox of letter threads. Timer ticks and reached
 * conditions both lead to AddPlayerMailData, which draws one letter not yet present and either
 * opens a thread or parks the id in CurPlayerEmailCacheDataSet until its predecessor is gone. When
 * a thread's wait ends, WaitOverAction leads back to RefreshPlayerMailData, whose sweep removes
 * stale threads and frees their followers. LoadLetters rebuilds this state from storage. Medals,
 * map level, offline time and the player id come from the progress controller, which must stay
 * alive while the inbox is in use.
 */
#include "simulation/player_mail_inbox.h"

#include <algorithm>
#include <unordered_set>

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

constexpr int kPeriodic = 1;
constexpr int kConditional = 2;

const CEmailData* Row(std::int32_t id) {
  const CEmailData* row = nullptr;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(id, row);
  return row;
}

std::int64_t NowStamp() { return GameCommon::ConvertDataTimeToLong(DateTime::Now()); }

// The boundary counts as over: a thread with 0 left is expired.
bool Expired(const CPlayerEmailData& thread) { return thread.WaitingForReplyRemainingTime() <= 0; }

// What the letters' rules can have put in the inbox: one thread per
// conditional letter (it is never offered again); periodic threads no more
// than the daily cap times the days a thread can live; nothing the first
// sweep takes out anyway (a finished periodic thread, a letter the table
// lacks). A huge or edited saved inbox would otherwise hold up the start.
void BoundLoadedInbox(std::vector<std::shared_ptr<CPlayerEmailData>>& inbox) {
  const std::size_t before = inbox.size();
  const CEmailDataMgr& rows = CGameDataMgr::Instance().EmailDataMgr;
  std::int64_t longestLife = 0;
  for (const auto& [id, row] : rows.EmailDataDictionary) {
    std::int64_t reply = 0;
    // Of a letter's possible replies the longest wait counts; a negative one counts as 0.
    for (const auto& [option, r] : row.ReplyDataDictionary) reply = std::max<std::int64_t>(reply, r[2]);
    // The waits of all letters are added up, which bounds a thread that passes through several
    // letters one after another.
    longestLife += std::max(row.WaitingForReplyTime, 0) + reply;
  }
  // The division drops the part day and 2 days are added. With a daily cap of 3 and a longest life
  // of 200000 seconds, 200000 / 86400 gives 2, so 3 * (2 + 2) = 12 periodic threads may stay.
  const std::size_t periodicCap = static_cast<std::size_t>(std::max(playertuning::MailTodayMaxCount(), 1)) *
                                  static_cast<std::size_t>(2 + longestLife / 86400);
  // Entries start as dropped, so null pointers, which both loops below skip, never reach the kept
  // list. LoadLetters relies on that when it dereferences each thread.
  std::vector<bool> keep(inbox.size(), false);
  std::unordered_set<std::int32_t> conditional;
  // insert().second is true the first time an id is seen, so of several threads begun by the same
  // conditional letter the earliest in the list stays.
  for (std::size_t i = 0; i < inbox.size(); ++i)
    if (inbox[i] && CPlayerMailInbox::IsConditionalThread(*inbox[i]))
      keep[i] = conditional.insert(CPlayerMailInbox::FirstLetterID(*inbox[i])).second;
  // Newest first: the cap keeps the periodic threads that live longest.
  std::size_t periodic = 0;
  for (std::size_t i = inbox.size(); i-- > 0;) {
    const CPlayerEmailData* t = inbox[i].get();
    if (!t || CPlayerMailInbox::IsConditionalThread(*t)) continue;
    const CEmailData* row = nullptr;
    rows.GetEmailData(t->ID(), row);
    // The counter rises after the other two tests have passed, so finished threads and threads
    // without a row take no place under the cap. With a cap of 12 and 15 live threads, the 3
    // oldest are dropped.
    keep[i] = row && t->EmailState() != 1 && ++periodic <= periodicCap;
  }
  std::vector<std::shared_ptr<CPlayerEmailData>> kept;
  // Copying forward keeps the saved order, although the periodic threads were judged from the
  // back.
  for (std::size_t i = 0; i < inbox.size(); ++i)
    if (keep[i]) kept.push_back(std::move(inbox[i]));
  inbox = std::move(kept);
  if (inbox.size() < before)
    engine::Log::Warning(fmt::format(
        "{0} of the {1} saved letters are more than the letters' rules keep; they are dropped", before - inbox.size(),
        before));
}

}  // namespace

CPlayerMailInbox::CPlayerMailInbox(CPlayerController& progress) : progress_(progress) {}

CPlayerMailInbox::~CPlayerMailInbox() {
  // The timer was handed to the timer manager, so it is flagged here and not merely let go.
  if (PlayerMailTimeCirculateCall) PlayerMailTimeCirculateCall->SetDeleteFlag(true);
}

// The format is not known at compile time, hence fmt::runtime; a malformed one throws when the key
// is built. For player 7, "_MailCount{0}_" becomes "_MailCount7_". Changing a format string cuts
// the player off from what was saved under the old key.
std::string CPlayerMailInbox::Key(const char* format) const {
  return fmt::format(fmt::runtime(format), progress_.PlayerData().PlayerID());
}

// Dividing by 10 strips the last digit of a FinishIDList entry: 457 stands for letter 45.
std::int32_t CPlayerMailInbox::FirstLetterID(const CPlayerEmailData& thread) {
  return thread.FinishIDList.empty() ? thread.ID() : thread.FinishIDList.front() / 10;
}

bool CPlayerMailInbox::IsConditionalThread(const CPlayerEmailData& thread) {
  const CEmailData* first = Row(FirstLetterID(thread));
  // A lost row yields false, so a thread that began with it falls under the periodic rules in the
  // sweep and in the load limit.
  return first && first->Type == kConditional;
}

// The letter a thread stands for when others look for their predecessor.
static std::int32_t ShownLetterID(const CPlayerEmailData& thread) {
  return CPlayerMailInbox::IsConditionalThread(thread) ? CPlayerMailInbox::FirstLetterID(thread) : thread.ID();
}

ListenerToken CPlayerMailInbox::AddMailAddedAction(
    std::function<void(const std::shared_ptr<CPlayerEmailData>&)> l) {
  return CurMailAddedAction.Add(std::move(l));
}

ListenerToken CPlayerMailInbox::AddMailChangedAction(std::function<void()> l) {
  return CurMailChangedAction.Add(std::move(l));
}

void CPlayerMailInbox::SetPlayerMissDaughterEventCount(std::int32_t value) {
  CurMissDaughterEventCount = value;
  // The key gates both the offer and the save; without it just the value in memory changes.
  if (!StateStorage::HasKey(Key("StarLockState==={0}"))) return;
  engine::Preferences::Transaction tx;
  OfferConditionLetters(MailConditionType_Enum::MissDaughterIncident);
  StateStorage::SaveData<std::int32_t>(Key("= MissDaughter == {0}"), CurMissDaughterEventCount);
  StateStorage::CommitOrLog(tx, "the missing-daughter count");
}

void CPlayerMailInbox::StartPlayerMailTimer() {
  if (PlayerMailTimeCirculateCall) PlayerMailTimeCirculateCall->SetDeleteFlag(true);
  const float period = static_cast<float>(std::max(1, playertuning::MailIntervalTime())) * 60.0f;
  PlayerMailTimeCirculateCall =
      std::make_shared<CTimerCirculateCall>(period, [this, alive = std::weak_ptr<int>(lifetime_)](const std::vector<std::any>& args) {
        if (alive.lock()) PlayerMailTimeCallBack(args);
      });
  CTimerManager::Instance().RegisterTimer(PlayerMailTimeCirculateCall);
}

void CPlayerMailInbox::StopPlayerMailTimer() {
  if (PlayerMailTimeCirculateCall) PlayerMailTimeCirculateCall->SetDeleteFlag(true);
  PlayerMailTimeCirculateCall.reset();
}

bool CPlayerMailInbox::PlayerMailTimerRunning() const {
  // A timer that has been flagged for deletion counts as stopped even while the pointer is still
  // held.
  return PlayerMailTimeCirculateCall && !PlayerMailTimeCirculateCall->bFlagDelete;
}

void CPlayerMailInbox::PlayerMailTimeCallBack(const std::vector<std::any>&) { GeneratePlayerMailData(); }

// The cap is tested before anything is drawn, and the tick that finds it reached also stops the
// timer. A letter that is merely held back leaves the count as it was, so the next tick may try
// again.
void CPlayerMailInbox::GeneratePlayerMailData() {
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

bool CPlayerMailInbox::IsEmailConditionState(const CEmailData& row) const {
  const std::vector<int>& v = row.ConditionValueList;
  switch (static_cast<MailConditionType_Enum>(row.ConditionType)) {
    case MailConditionType_Enum::Medal:
      // Both sides are widened to 64 bits, so the comparison does not depend on the integer type
      // of the medal count.
      return !v.empty() && std::int64_t{progress_.PlayerData().MedalCount()} >= std::int64_t{v[0]};
    case MailConditionType_Enum::ConstructionProgress: {
      // Two values are needed: the building's id and the percentage it must have reached.
      if (v.size() < 2) return false;
      CBuildingBase* building = nullptr;
      if (!CGameMapManager::GetInstance().GetBuilding(v[0], building) || !building) return false;
      int percent = 0;
      if (building->MaxBuildingLevel() != 0)
        percent = static_cast<int>(building->CurBuildingLevel() / building->MaxBuildingLevel() * 100.0f);
      return percent >= v[1];
    }
    case MailConditionType_Enum::UnlockMap:
      return !v.empty() && progress_.HeldMapLevel() >= v[0];
    case MailConditionType_Enum::MissDaughterIncident:
      return !v.empty() && CurMissDaughterEventCount >= v[0];
    default:
      // Rows with any other condition type carry no test and may be offered at any time.
      return true;
  }
}

bool CPlayerMailInbox::OfferConditionLetters(MailConditionType_Enum condition) {
  std::vector<const CEmailData*> rows;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(kConditional, static_cast<int>(condition), rows);
  std::vector<const CEmailData*> due;
  for (const CEmailData* row : rows)
    if (row && IsEmailConditionState(*row)) due.push_back(row);
  return AddPlayerMailData(due);
}

bool CPlayerMailInbox::AddPlayerMailData(const std::vector<const CEmailData*>& rows) {
  if (rows.empty()) return false;
  std::vector<const CEmailData*> left;
  for (const CEmailData* c : rows) {
    // A letter already held back is skipped, or it could be drawn again while it waits for its
    // predecessor.
    if (!c || CurPlayerEmailCacheDataSet.count(c->ID)) continue;
    const bool held = std::any_of(CurPlayerEmailDataList.begin(), CurPlayerEmailDataList.end(), [&](const auto& t) {
      return IsConditionalThread(*t) ? FirstLetterID(*t) == c->ID : t->ID() == c->ID;
    });
    if (!held) left.push_back(c);
  }
  if (left.empty()) return false;
  const int count = static_cast<int>(left.size());
  int pick = MailRandom ? MailRandom(count) : engine::Random::Range(0, count);
  pick = std::clamp(pick, 0, count - 1);
  // The drawn row is read again by id, and a failed lookup ends the offer with nothing changed.
  const CEmailData* row = Row(left[static_cast<std::size_t>(pick)]->ID);
  if (!row) return false;

  bool waits = CurPlayerEmailCacheDataSet.count(row->FrontID) > 0;
  if (!waits && row->FrontID != 0)
    waits = std::any_of(CurPlayerEmailDataList.begin(), CurPlayerEmailDataList.end(), [&](const auto& t) {
      // An unfinished thread blocks the followers of the letter it stands for, whether it is
      // waiting or already answered.
      return t->CurEmailData && t->EmailState() != 1 && ShownLetterID(*t) == row->FrontID;
    });
  if (waits) {
    CurPlayerEmailCacheDataSet.insert(row->ID);
    // The held-back set is saved at once, so the letter is still waiting after a restart.
    StateStorage::SaveData(Key("= PlayerEmailCacheData == {0}"), CurPlayerEmailCacheDataSet);
    return false;
  }
  AddPlayerMailData(row->ID);
  return true;
}

void CPlayerMailInbox::AdoptThread(CPlayerEmailData& thread) {
  std::weak_ptr<int> alive = lifetime_;
  thread.WaitOverAction = [this, alive] {
    if (alive.lock()) RefreshPlayerMailData();
  };
}

void CPlayerMailInbox::OfferMedalLetters() {
  std::vector<const CEmailData*> letters;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(2, static_cast<int>(MailConditionType_Enum::Medal), letters);
  std::vector<const CEmailData*> released;
  for (const CEmailData* letter : letters)
    if (IsEmailConditionState(*letter)) released.push_back(letter);
  AddPlayerMailData(released);
}

// Callers are responsible for duplicates and predecessors. The callback is attached before the
// wait is stamped, and the inbox is saved before listeners hear of the thread.
void CPlayerMailInbox::AddPlayerMailData(std::int32_t MailID) {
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

void CPlayerMailInbox::AddPreloadPlayerMailData(std::int32_t ID) {
  if (CurPlayerEmailCacheDataSet.empty()) return;
  for (std::int32_t held : CurPlayerEmailCacheDataSet) {
    const CEmailData* row = Row(held);
    // An id whose row is missing stays in the set and is passed over.
    if (!row || row->FrontID != ID || held == 0) continue;
    engine::Preferences::Transaction tx;
    CurPlayerEmailCacheDataSet.erase(held);
    StateStorage::SaveData(Key("= PlayerEmailCacheData == {0}"), CurPlayerEmailCacheDataSet);
    AddPlayerMailData(row->ID);
    StateStorage::CommitOrLog(tx, "a released letter");
    // The erase above invalidated the loop's iterator, so the loop cannot continue.
    return;
  }
}

void CPlayerMailInbox::ReleaseFollowers(const CPlayerEmailData& thread) {
  // A follower waits behind the letter the thread began with or shows now.
  AddPreloadPlayerMailData(FirstLetterID(thread));
  if (thread.ID() != FirstLetterID(thread)) AddPreloadPlayerMailData(thread.ID());
}

// Works in three passes: remove, restart expired state 0 threads as state -1 with a new stamp,
// then release followers. The order matters, since a restarted thread must not be dropped at once
// and a release adds to the list being walked.
void CPlayerMailInbox::RemoveInvalidPlayerEmailData() {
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
      removed.push_back(*it);
      it = inbox.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& t : inbox)
    if (t->EmailState() == 0 && Expired(*t)) {
      t->SetEmailState(-1);
      t->SetWaitingForReplyTime(NowStamp());
    }
  for (const auto& t : removed)
    if (t->EmailState() != 1) ReleaseFollowers(*t);
}

void CPlayerMailInbox::RefreshPlayerMailData() {
  engine::Preferences::Transaction tx;
  RemoveInvalidPlayerEmailData();
  SavePlayerMailData();
  StateStorage::CommitOrLog(tx, "the letter inbox");
  CurMailChangedAction.Invoke();
}

void CPlayerMailInbox::SavePlayerMailData() {
  StateStorage::SaveData(Key("= MailKey == {0}"), CurPlayerEmailDataList);
}

// The value always changes in memory but is stored only when the StarLockState key exists.
void CPlayerMailInbox::SetPlayerMailCount(std::int32_t value) {
  CurMailCount = value;
  if (StateStorage::HasKey(Key("StarLockState==={0}")))
    StateStorage::SaveData<std::int32_t>(Key("_MailCount{0}_"), CurMailCount);
}

// The daily count is not read here, so it must be set before this call for the cap in
// GeneratePlayerMailData to hold. When no saved inbox can be read, the threads already in memory
// stay.
void CPlayerMailInbox::LoadLetters() {
  std::vector<std::shared_ptr<CPlayerEmailData>> inbox;
  if (StateStorage::TryLoadData(Key("= MailKey == {0}"), inbox)) {
    for (auto& old : CurPlayerEmailDataList)
      if (old) old->DestoryPlayerEmailData();
    // Runs before the threads are adopted, because it also takes out null entries.
    BoundLoadedInbox(inbox);
    CurPlayerEmailDataList = std::move(inbox);
    for (auto& mail : CurPlayerEmailDataList) {
      // The callback is attached before InitEmailData, so it is in place for any wait that call
      // sets going.
      AdoptThread(*mail);
      mail->InitEmailData();
    }
  }
  // The held-back letters and the story count are read before the sweep and
  // the offer, which look at them.
  StateStorage::TryLoadData<std::int32_t>(Key("= MissDaughter == {0}"), CurMissDaughterEventCount);
  StateStorage::TryLoadData(Key("= PlayerEmailCacheData == {0}"), CurPlayerEmailCacheDataSet);
  RemoveInvalidPlayerEmailData();
  // Time away earns one attempt at a letter, however many intervals have passed. An interval
  // setting of 30 needs at least 1800 seconds offline.
  if (progress_.PlayerData().OfflineTime() >= std::int64_t{playertuning::MailIntervalTime()} * 60) GeneratePlayerMailData();
}

// Copies the list of shared pointers and not the threads behind them, so changes made inside a
// thread after the snapshot survive a restore.
CPlayerMailInbox::Snapshot CPlayerMailInbox::TakeSnapshot() const {
  return Snapshot{CurPlayerEmailDataList, CurPlayerEmailCacheDataSet, CurMailCount, CurMissDaughterEventCount};
}

void CPlayerMailInbox::RestoreSnapshot(const Snapshot& from) {
  // Compared before the list is overwritten, and by pointer: the same threads in the same order
  // count as unchanged, and listeners are then not called. The restore touches memory alone and
  // writes nothing to storage.
  const bool lettersChanged = CurPlayerEmailDataList != from.Letters;
  CurPlayerEmailDataList = from.Letters;
  CurPlayerEmailCacheDataSet = from.HeldLetters;
  CurMailCount = from.MailCount;
  CurMissDaughterEventCount = from.MissDaughterEvents;
  if (lettersChanged) CurMailChangedAction.Invoke();
}
