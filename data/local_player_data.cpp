/*
 * Holds one player's progress in memory, tells listeners about changes and writes it to the state
 * storage. ReadPlayerLocalData has to run first, since it sets the key that TutorialDone tests;
 * until the tutorial is done, most saves are skipped. Currency changes go through ChangeCurrency,
 * which updates the amount, shows it and stores it. Card changes feed the attribute sums, and
 * medal changes feed the income rate. The configuration tables must be loaded before cards, medals
 * or new tasks are worked out.
 */
#include "data/local_player_data.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/game_common.h"
#include "core/game_define.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace {

constexpr float kCountUpStep = 0.02f;
constexpr float kCountUpLength = 0.2f;

// An overflow needs two operands of the same sign, so the sign of b alone tells which end was
// passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  return sum;
}

// Moves the shown value toward the total by a growing share of the rest
// way: 11 calls 0.02 s apart, the last one with the total itself.
engine::Routine CountUp(CListenerSet<std::int64_t>::Ref listeners, std::int64_t from, std::int64_t to) {
  float t = 0;
  std::int64_t shown = from;
  // Each step starts from the value last shown, not from the start. Going from 0 to 100, the
  // shares 0.1, 0.2 and 0.3 show about 10, 28 and 49. The cap at 1 keeps the last step from
  // overshooting the total.
  do {
    t += kCountUpStep;
    const float v = static_cast<float>(shown);
    const float total = static_cast<float>(to);
    shown = static_cast<std::int64_t>(v + (total - v) * std::min(1.0f, t / kCountUpLength));
    // The listeners may be cleared while the routine waits, so this is checked at each step.
    if (!listeners.empty()) listeners.Invoke(shown);
    co_await engine::WaitForSeconds(kCountUpStep);
  } while (t <= kCountUpLength);
}

}  // namespace

CLocalPlayerData::CLocalPlayerData() : nCurMapId(GameDefine::DefaultMapID) {}

// False as long as strGuideKey is empty, so nothing guarded by this is written before the player's
// data has been read.
bool CLocalPlayerData::TutorialDone() const { return !strGuideKey.empty() && StateStorage::HasKey(strGuideKey); }

// For player 7, "{0}PlayerCoin" becomes "7PlayerCoin".
std::string CLocalPlayerData::Key(const char* format) const { return fmt::format(fmt::runtime(format), nPlayerID); }

// Each map has its own task list: player 7 on map 2 uses "7Taks2". The spelling is part of the
// stored key, so changing it would lose existing lists.
std::string CLocalPlayerData::TaskKey() const {
  return fmt::format("{0}Taks{1}", nPlayerID, static_cast<unsigned>(nCurMapId));
}

// The next id to hand out is one above the largest in the list: {5, 9, 7} gives 10. An empty list
// leaves the counter as it was, and 65535 is kept because adding one would wrap to 0.
void CLocalPlayerData::SetMaxTaskFromList() {
  if (CurTaskIdList.empty()) return;
  const std::uint16_t largest = *std::max_element(CurTaskIdList.begin(), CurTaskIdList.end());
  nCurMaxTaskID = largest == std::numeric_limits<std::uint16_t>::max() ? largest
                                                                         : static_cast<std::uint16_t>(largest + 1);
}

// --- loading and saving -------------------------------------------------------

void CLocalPlayerData::ReadPlayerLocalData() {
  // Coins are the one currency that gets a tuned starting amount when nothing is stored.
  if (!StateStorage::TryLoadData<std::int64_t>(Key("{0}PlayerCoin"), nPlayerCoin))
    nPlayerCoin = playertuning::DefaultMoneyVlaue();
  StateStorage::TryLoadData<std::uint32_t>(Key("{0}PlayerDiamond"), nPlayerDiamond);
  StateStorage::TryLoadData<std::int64_t>(Key("{0}PlayerXMoney"), nPlayerXMoney);
  StateStorage::TryLoadData<std::int64_t>(Key("{0}PlayerStar"), nPlayerStar);

  // The key contains the current map, so nCurMapId must be set before this point. A stored list
  // counts even when it is empty; the map's starting tasks are used only if there is no stored
  // list.
  const bool storedTasks = StateStorage::TryLoadData<std::vector<std::uint16_t>>(TaskKey(), CurTaskIdList);
  if (storedTasks) SetMaxTaskFromList();

  // From here on TutorialDone can answer true.
  strGuideKey = Key("{0}GuideState");

  StateStorage::TryLoadData<CardDictionary>(Key("{0}CardData"), CardDataDic);
  StateStorage::TryLoadData<std::uint32_t>(Key("{0}MedalCount"), nMedalCount);
  StateStorage::TryLoadData<std::uint8_t>(Key("{0}PassRaidLv"), nPassFireRaidLv);

  if (!storedTasks) {
    CurTaskIdList.insert(CurTaskIdList.end(), CurMapData.vCurTaskId.begin(), CurMapData.vCurTaskId.end());
    SetMaxTaskFromList();
  }

  std::int64_t leftAt = 0;
  if (StateStorage::TryLoadData<std::int64_t>(Key("{0}OfflineTime"), leftAt)) {
    // A departure before the epoch or after now (a clock that was ahead) is
    // no time away; the difference must not wrap either.
    const std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
    std::int64_t away = 0;
    if (leftAt < 0 || __builtin_sub_overflow(now, leftAt, &away)) away = 0;
    SetOfflineTime(away);
  }

  StateStorage::TryLoadData<std::vector<std::int32_t>>(Key(GuidCompleteKey.c_str()), CurGuideCompleteList);

  // Needs the cards read above, as the sums are built from them.
  RefreshAttributeData();
  // Adding zero leaves the count alone but works out the income rate and notifies the medal
  // listeners.
  AddMedalCount(0);
  nPlayerCoinMagnification = 0;
}

// Before the tutorial is done nothing is written, and that counts as success. The medal count and
// the completed guides are not in this set, because AddMedalCount and AddCompleteGuideID store
// them on each change.
bool CLocalPlayerData::SavePlayerData() {
  if (!TutorialDone()) return true;
  // The whole save model lands together or not at all.
  StateStorage::Transaction transaction;
  StateStorage::SaveData(TaskKey(), CurTaskIdList);
  StateStorage::SaveData<std::uint32_t>(Key("{0}PlayerDiamond"), nPlayerDiamond);
  StateStorage::SaveData<std::int64_t>(Key("{0}PlayerCoin"), nPlayerCoin);
  StateStorage::SaveData<std::int64_t>(Key("{0}PlayerXMoney"), nPlayerXMoney);
  StateStorage::SaveData<std::uint8_t>(Key("{0}PassRaidLv"), nPassFireRaidLv);
  StateStorage::SaveData<std::int64_t>(Key("{0}PlayerStar"), nPlayerStar);
  StateStorage::SaveData(Key("{0}CardData"), CardDataDic);
  return StateStorage::CommitOrLog(transaction, "the player data");
}

CLocalPlayerData::Snapshot CLocalPlayerData::TakeSnapshot() const {
  // The values are matched to the Snapshot fields by position, so both orders must change
  // together.
  return Snapshot{nPlayerCoin,    nPlayerDiamond, nPlayerXMoney,    nPlayerStar,    CurTaskIdList,
                  nCurMaxTaskID, CardDataDic,    nMedalCount,      fMedalIncomeRate, nPassFireRaidLv};
}

// Puts the values back in memory and updates the displays, but writes nothing to storage.
void CLocalPlayerData::RestoreSnapshot(const Snapshot& from) {
  // The amounts differ in type, so they are compared as 64-bit values and cast back. An unchanged
  // currency starts no count-up.
  const auto restore = [this](Currency& currency, auto& amount, std::int64_t value) {
    const std::int64_t was = static_cast<std::int64_t>(amount);
    amount = static_cast<std::remove_reference_t<decltype(amount)>>(value);
    if (was != value) ShowChange(currency, was, value);
  };
  restore(PlayerCoinAction, nPlayerCoin, from.Coin);
  restore(PlayerDiamondAction, nPlayerDiamond, from.Diamond);
  restore(PlayerXMoneyAction, nPlayerXMoney, from.XMoney);
  restore(PlayerStarAction, nPlayerStar, from.Star);
  CurTaskIdList = from.Tasks;
  nCurMaxTaskID = from.MaxTaskID;
  const bool cardsChanged = !(CardDataDic == from.Cards);
  // The attribute sums are not part of the snapshot, so they are rebuilt when the cards differ.
  if (cardsChanged) {
    CardDataDic = from.Cards;
    RefreshAttributeData();
  }
  // Taken from the snapshot rather than worked out again from the medal count.
  fMedalIncomeRate = from.MedalRate;
  if (nMedalCount != from.Medals) {
    nMedalCount = from.Medals;
    if (!PlayerMedalAction.empty()) PlayerMedalAction.Invoke(nMedalCount);
  }
  nPassFireRaidLv = from.PassRaidLv;
}

// Clears the lists, cards and listeners in memory. Stored data and the currency amounts are left
// as they are.
void CLocalPlayerData::DestoryPlayerData() {
  PlayerMedalAction.Clear();
  playerPropetyDictionary.clear();
  CurTaskIdList.clear();
  CardDataDic.clear();
  CurGuideCompleteList.clear();
  ClearListenerPlayerDataAction();
}

// --- currencies ----------------------------------------------------------------

void CLocalPlayerData::StopCountUps(Currency& currency) {
  for (engine::RoutineHandle h : currency.countUps) GameMain::ST(h);
  currency.countUps.clear();
}

// Up to the display limit a change is animated; above it, the total is shown at once. Several
// count-ups may overlap: 100 to 150 and then 150 to 170 run side by side, each toward its own
// total.
void CLocalPlayerData::ShowChange(Currency& currency, std::int64_t from, std::int64_t to) {
  if (to <= playertuning::DefaultMaxVlaue()) {
    auto& running = currency.countUps;
    // Finished routines are dropped first, so the list does not grow with every change.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](engine::RoutineHandle h) { return !engine::RoutineScheduler::Get().IsRunning(h); }),
                  running.end());
    if (engine::RoutineHandle h = GameMain::SC(CountUp(currency.listeners.Share(), from, to))) running.push_back(h);
    return;
  }
  // The later change wins: a count-up toward an older total would overwrite it.
  StopCountUps(currency);
  if (!currency.listeners.empty()) currency.listeners.Invoke(to);
}

// Refuses a change that would take the amount below zero: 30 with a delta of -50 returns false and
// alters nothing, while spending exactly 30 is allowed. On success the display is updated and,
// once the tutorial is done, this one amount is stored.
template <class T>
bool CLocalPlayerData::ChangeCurrency(Currency& currency, T& amount, std::int64_t delta, const char* keyFormat) {
  const std::int64_t total = SaturatingAdd(static_cast<std::int64_t>(amount), delta);
  if (total < 0) return false;
  // A narrower stored type saturates at its top.
  constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<T>::max());
  // The cap is applied in 64 bits before narrowing, which would otherwise wrap: 4294967290
  // diamonds plus 10 gives 4294967295.
  const T old = std::exchange(amount, static_cast<T>(std::min(total, limit)));
  ShowChange(currency, old, amount);
  if (TutorialDone()) StateStorage::SaveData<T>(Key(keyFormat), amount);
  return true;
}

bool CLocalPlayerData::ChangePlayerCoin(std::int64_t delta) {
  return ChangeCurrency(PlayerCoinAction, nPlayerCoin, delta, "{0}PlayerCoin");
}

bool CLocalPlayerData::ChangePlayerDiamond(std::int32_t delta) {
  return ChangeCurrency(PlayerDiamondAction, nPlayerDiamond, delta, "{0}PlayerDiamond");
}

bool CLocalPlayerData::ChangePlayerXMoney(std::int64_t delta) {
  return ChangeCurrency(PlayerXMoneyAction, nPlayerXMoney, delta, "{0}PlayerXMoney");
}

bool CLocalPlayerData::ChangePlayerStar(std::int64_t delta) {
  return ChangeCurrency(PlayerStarAction, nPlayerStar, delta, "{0}PlayerStar");
}

ListenerToken CLocalPlayerData::AddDisplayListener(Currency& currency, AmountListener listener, std::int64_t value) {
  // A count-up still running would show the new listener steps toward an
  // older total after it was told the current one.
  StopCountUps(currency);
  ListenerToken token = currency.listeners.Add(std::move(listener));
  // This reaches the earlier listeners too, which the stopped count-ups may have left at a value
  // in between.
  currency.listeners.Invoke(value);
  return token;
}

ListenerToken CLocalPlayerData::AddListenerPlayerCoinAction(AmountListener listener) {
  return AddDisplayListener(PlayerCoinAction, std::move(listener), nPlayerCoin);
}

ListenerToken CLocalPlayerData::AddListenerPlayerDiamondAction(AmountListener listener) {
  return AddDisplayListener(PlayerDiamondAction, std::move(listener), nPlayerDiamond);
}

ListenerToken CLocalPlayerData::AddListenerPlayerXMoneyAction(AmountListener listener) {
  return AddDisplayListener(PlayerXMoneyAction, std::move(listener), nPlayerXMoney);
}

ListenerToken CLocalPlayerData::AddListenerPlayerStarAction(AmountListener listener) {
  return AddDisplayListener(PlayerStarAction, std::move(listener), nPlayerStar);
}

// Medals have no count-up, so there is none to stop before the current count is sent.
ListenerToken CLocalPlayerData::AddListenerPlayerMedalAction(AmountListener listener) {
  ListenerToken token = PlayerMedalAction.Add(std::move(listener));
  PlayerMedalAction.Invoke(nMedalCount);
  return token;
}

// Covers the four currencies only; medal listeners stay registered.
void CLocalPlayerData::ClearListenerPlayerDataAction() {
  PlayerCoinAction.listeners.Clear();
  PlayerDiamondAction.listeners.Clear();
  PlayerXMoneyAction.listeners.Clear();
  PlayerStarAction.listeners.Clear();
}

// --- tasks ---------------------------------------------------------------------

void CLocalPlayerData::GetNewTaskID(std::uint16_t finished) {
  // Zero means that no next id is known yet, so it comes from the map's row, using level 1 when no
  // level source is set. If the row is missing, the list stays untouched, finished task included.
  if (nCurMaxTaskID == 0) {
    const CMapData* row = nullptr;
    if (!CGameDataMgr::Instance().MapDataMgr.GetMapData(nCurMapId, row, mapLevelSource_ ? mapLevelSource_() : 1)) {
      // Without a first task id there is nothing sound to hand out.
      engine::Log::Error(fmt::format("当前地图{0}任务初始化失败", static_cast<unsigned>(nCurMapId)));
      return;
    }
    nCurMaxTaskID = static_cast<std::uint16_t>(row->TaskStartID);
  }
  if (finished != 0) {
    auto it = std::find(CurTaskIdList.begin(), CurTaskIdList.end(), finished);
    if (it != CurTaskIdList.end()) CurTaskIdList.erase(it);
  }
  if (CurTaskIdList.size() <= 2) {
    CurTaskIdList.push_back(nCurMaxTaskID);
    // Stopping at the top keeps the counter from wrapping to 0, which would read as unset.
    if (nCurMaxTaskID < std::numeric_limits<std::uint16_t>::max()) ++nCurMaxTaskID;
  }
  if (TutorialDone()) StateStorage::SaveData(TaskKey(), CurTaskIdList);
}

// --- staff cards ---------------------------------------------------------------

std::uint8_t CLocalPlayerData::AddCardData(const RoleCardData& card) {
  auto it = CardDataDic.find(card.nCardId);
  if (it != CardDataDic.end()) {
    it->second.addCardNum(card.nCardNum);
  } else {
    it = CardDataDic
             .emplace(card.nCardId, RoleCardData(card.nCardId, 0, card.nCardNum, playertuning::CardFightInitTimes()))
             .first;
  }
  return it->second.UpdateLevel();
}

// Unlike the single-card version, a card not yet owned is copied as given. Levels are updated
// after all counts are in, for every owned card.
void CLocalPlayerData::AddCardData(CardDictionary& cards) {
  for (const auto& [id, card] : cards) {
    auto it = CardDataDic.find(id);
    if (it != CardDataDic.end()) it->second.addCardNum(card.nCardNum);
    else CardDataDic.emplace(id, card);
  }
  for (auto& [id, owned] : CardDataDic) owned.UpdateLevel();
}

// The sums are refreshed even when the tutorial gate skips the save.
void CLocalPlayerData::SaveRoleCardData() {
  if (TutorialDone()) StateStorage::SaveData(Key("{0}CardData"), CardDataDic);
  RefreshAttributeData();
}

// The result points into CardDataDic, so do not hold it across changes to the cards.
bool CLocalPlayerData::GetRoleCardData(std::uint8_t id, const RoleCardData*& out) const {
  auto it = CardDataDic.find(id);
  out = it == CardDataDic.end() ? nullptr : &it->second;
  return out != nullptr;
}

// Ids that are not owned are skipped, and an id listed twice is reduced twice. One save at the end
// covers them all.
void CLocalPlayerData::ReduceRoleCardFightTimes(const std::vector<std::uint8_t>& ids) {
  for (std::uint8_t id : ids) {
    auto it = CardDataDic.find(id);
    if (it != CardDataDic.end()) it->second.ReduceFightTimes();
  }
  SaveRoleCardData();
}

void CLocalPlayerData::ResetRoleCardFightTimes() {
  const std::uint8_t fights = playertuning::CardFightInitTimes();
  for (auto& [id, card] : CardDataDic) card.nCanFightTimes = fights;
  SaveRoleCardData();
}

// Rebuilds the sums from nothing, so repeated calls do not add up. Cards without a table row, or
// with a kind outside 1 to 11, contribute nothing. With base 10 and step 2, a level 3 card adds 14
// and a level 0 card adds 8.
void CLocalPlayerData::RefreshAttributeData() {
  playerPropetyDictionary.clear();
  const CCardDataMgr& table = CGameDataMgr::Instance().CardDataMgr;
  for (const auto& [id, card] : CardDataDic) {
    const CCardData* row = nullptr;
    if (!table.GetCardData(card.nCardId, row)) continue;
    const int kind = static_cast<int>(row->Type);
    if (kind < 1 || kind > 11) continue;
    // A level-0 card counts one level step below its base value.
    playerPropetyDictionary[row->Type] +=
        row->AttributeValue + row->AttributeAddValue * static_cast<float>(int{card.nCardLv} - 1);
  }
}

// A kind that no card contributes to counts as 0.
float CLocalPlayerData::GetAttributeValue(PropertyType_Enum kind) const {
  auto it = playerPropetyDictionary.find(kind);
  return it == playerPropetyDictionary.end() ? 0.0f : it->second;
}

// --- medals, raid, tutorial, buffs ------------------------------------------------

void CLocalPlayerData::AddMedalCount(std::uint32_t count) {
  // Summed in 64 bits so the count stops at the 32-bit maximum instead of wrapping.
  const std::uint64_t sum = std::uint64_t{nMedalCount} + count;
  nMedalCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
  if (!PlayerMedalAction.empty()) PlayerMedalAction.Invoke(nMedalCount);
  auto& tables = CGameDataMgr::Instance();
  float addition = 0;
  tables.MedalDatMgr.GetMedalAddition(nMedalCount, addition);
  // With an addition of 0.5, a ratio of 0.01 and 20 medals the rate is 0.7. PlayerMedalAction
  // listeners run before this step, medalCountChanged_ listeners after it, so only the latter can
  // rely on the new rate.
  fMedalIncomeRate = addition + playertuning::MedalCountIncomeRatio() * static_cast<float>(nMedalCount);

  medalCountChanged_.Invoke(nMedalCount);
  // Stored on every call, without waiting for the tutorial.
  StateStorage::SaveData<std::uint32_t>(Key("{0}MedalCount"), nMedalCount);
}

void CLocalPlayerData::SetPassRaidLv(std::uint8_t level) {
  nPassFireRaidLv = level;
  // The refresh may run the raid's daily reset, which sets the level again
  // through here; that inner call leaves the refresh to the outer one.
  if (!bInPassRaidLvRefresh) {
    bInPassRaidLvRefresh = true;
    PassRaidLvAction.Invoke(level);
    bInPassRaidLvRefresh = false;
  }
  // Stores the field, not the argument: if the refresh reset the level from 3 to 0, writing the
  // argument would bring 3 back.
  if (TutorialDone()) StateStorage::SaveData<std::uint8_t>(Key("{0}PassRaidLv"), nPassFireRaidLv);
}

// A repeated id is ignored; a new one is stored at once, whatever the tutorial state.
void CLocalPlayerData::AddCompleteGuideID(std::int32_t id) {
  if (IsGuideID(id)) return;
  CurGuideCompleteList.push_back(id);
  StateStorage::SaveData(Key(GuidCompleteKey.c_str()), CurGuideCompleteList);
}

bool CLocalPlayerData::IsGuideID(std::int32_t id) const {
  return std::find(CurGuideCompleteList.begin(), CurGuideCompleteList.end(), id) != CurGuideCompleteList.end();
}

bool CLocalPlayerData::IsHaveIncomeBuff(std::uint8_t buffId) const {
  // Each buff is one bit: with a flag value of 6, ids 1 and 2 are active and 0 is not. The
  // remainder keeps the shift below 32, so id 34 tests the same bit as id 2.
  return (nIncomeBuffFlagValue >> (buffId % 32)) & 1u;
}
