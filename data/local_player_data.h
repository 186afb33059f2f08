// The player's save model: the player id, the four currencies (coins,
// diamonds, wood, stars), medals and their share of the income rate, the
// owned staff cards with their summed attributes, the current tasks, the
// finished tutorial groups, the highest raid level passed, the seconds the
// player was away and the map snapshot a server may send.
//
//   CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
//   if (!player.ChangePlayerCoin(-price)) offerAnAd();      // false: not enough
//   ListenerToken t = player.AddListenerPlayerCoinAction([](std::int64_t c) { show(c); });
//
// Saving: every value goes to its own key ("{0}PlayerCoin", "{0}Taks{1}", ...
// with {0} the player id and {1} the map id). Coins, diamonds, wood, stars,
// tasks, cards and the raid level are written only once the tutorial-done
// key "{0}GuideState" exists (until then they live in memory, and the login
// wipes the store); the medal count and the finished tutorial groups are
// written at once. `SavePlayerData` flushes the gated values when the
// tutorial ends.
//
// Display listeners: adding one calls the whole set at once with the current
// value. A change to a total up to GameConstant::DefaultMaxVlaue counts the
// shown value up in 11 steps over 0.2 s (a routine on the root component;
// without one nobody is told); a larger total is told once. Listeners are
// told before the value is saved. Adding a listener cancels the set's
// running count-ups, so the new listener never sees a stale step.
//
// Money never wraps: changes use 64-bit arithmetic and saturate at the
// stored type's bounds; a total below 0 is refused. A stored value that
// cannot be read is logged and treated as absent. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/serializable_dictionary.h"
#include "data/card_data_mgr.h"
#include "engine/listeners/listener_set.h"
#include "data/map_data.h"
#include "data/role_card_data.h"
#include "engine/routines/routine.h"

class UMessage;

class CLocalPlayerData {
 public:
  using AmountListener = std::function<void(std::int64_t)>;
  using CardDictionary = SerializableDictionary<std::uint8_t, RoleCardData>;

  CLocalPlayerData();
  CLocalPlayerData(const CLocalPlayerData&) = delete;
  CLocalPlayerData& operator=(const CLocalPlayerData&) = delete;

  // --- properties --------------------------------------------------------
  std::uint32_t PlayerID() const { return nPlayerID; }
  void SetPlayerID(std::uint32_t value) { nPlayerID = value; }
  const std::string& PlayerName() const { return sPlayerName; }
  void SetPlayerName(std::string value) { sPlayerName = std::move(value); }
  std::int32_t PlayerIconId() const { return nPlayerIconId; }
  void SetPlayerIconId(std::int32_t value) { nPlayerIconId = value; }
  const std::string& PlayerIconUrl() const { return sPlayerIconUrl; }
  void SetPlayerIconUrl(std::string value) { sPlayerIconUrl = std::move(value); }
  std::uint8_t PlayerSexSign() const { return nPlayerSexSign; }
  void SetPlayerSexSign(std::uint8_t value) { nPlayerSexSign = value; }
  std::int64_t PlayerCoin() const { return nPlayerCoin; }
  std::uint32_t PlayerDiamond() const { return nPlayerDiamond; }
  std::int64_t PlayerXMoney() const { return nPlayerXMoney; }
  std::int64_t PlayerStar() const { return nPlayerStar; }
  std::uint32_t PlayerIncomeBuffValue() const { return nIncomeBuffFlagValue; }
  void SetPlayerIncomeBuffValue(std::uint32_t value) { nIncomeBuffFlagValue = value; }
  std::uint8_t PlayerCurMapID() const { return nCurMapId; }
  void SetPlayerCurMapID(std::uint8_t value) { nCurMapId = value; }
  // Seconds the player was away; never negative (a clock set back gives 0).
  std::int64_t OfflineTime() const { return nOfflineTime; }
  void SetOfflineTime(std::int64_t value) { nOfflineTime = value < 0 ? 0 : value; }
  // Extra income-rate term set by the HUD (2 while double income runs).
  std::int32_t PlayerCoinMagnification() const { return nPlayerCoinMagnification; }
  void SetPlayerCoinMagnification(std::int32_t value) { nPlayerCoinMagnification = value; }
  const std::vector<std::uint16_t>& TaskIdList() const { return CurTaskIdList; }
  void SetTaskIdList(std::vector<std::uint16_t> value) { CurTaskIdList = std::move(value); }
  // "{0}GuideState" once the first load has run; empty before.
  const std::string& GuideKey() const { return strGuideKey; }
  std::uint32_t MedalCount() const { return nMedalCount; }
  std::uint32_t PassFireRaidLv() const { return nPassFireRaidLv; }
  float MedalIncomeRate() const { return fMedalIncomeRate; }
  // The next task id to hand out; 0 until the first one is.
  std::uint16_t CurMaxTaskID() const { return nCurMaxTaskID; }

  // --- loading and saving ------------------------------------------------
  void ReadPlayerLocalData();
  // Server payloads (local_player_data_server.cpp): the login-success player
  // record, then the local keys as ReadPlayerLocalData; a map snapshot. A
  // malformed body throws UMessageReadError before anything is changed.
  void ReadPlayerData(UMessage& msg);
  void ReadMapData(UMessage& msg);
  // Writes every gated value at once (after the tutorial-done key exists);
  // false when the store refused (inside an outer transaction: the whole
  // is no longer sound).
  [[nodiscard]] bool SavePlayerData();
  // Clears the loaded collections and the listeners; the currencies, medals,
  // raid level, offline seconds and the snapshot stay until the next load.
  void DestoryPlayerData();

  // --- currencies --------------------------------------------------------
  bool ChangePlayerCoin(std::int64_t delta);
  bool ChangePlayerDiamond(std::int32_t delta);
  bool ChangePlayerXMoney(std::int64_t delta);
  bool ChangePlayerStar(std::int64_t delta);

  [[nodiscard]] ListenerToken AddListenerPlayerCoinAction(AmountListener listener);
  [[nodiscard]] ListenerToken AddListenerPlayerDiamondAction(AmountListener listener);
  [[nodiscard]] ListenerToken AddListenerPlayerXMoneyAction(AmountListener listener);
  [[nodiscard]] ListenerToken AddListenerPlayerStarAction(AmountListener listener);
  [[nodiscard]] ListenerToken AddListenerPlayerMedalAction(AmountListener listener);
  void RemoveListenerPlayerCoinAction(ListenerToken& token) { token.Reset(); }
  // Drops the coin, diamond, wood and star listeners (not the medal ones).
  void ClearListenerPlayerDataAction();

  // --- tasks -------------------------------------------------------------
  // Retires `finished` (0: none) and tops the list up to three ids.
  void GetNewTaskID(std::uint16_t finished);
  // The map level whose row names the first task id; the progress controller
  // that owns this model sets it (level 1 without one).
  void SetMapLevelSource(std::function<std::int32_t()> source) { mapLevelSource_ = std::move(source); }
  // Told with the new count after every medal change, before it is saved (the
  // medal letters are offered above this layer).
  CListenerSet<std::uint32_t>& MedalCountChangedAction() { return medalCountChanged_; }

  // --- staff cards -------------------------------------------------------
  // Adds drawn copies (a new card starts at level 0 with the day's fights);
  // returns the levels the owned card gained. Nothing is saved.
  std::uint8_t AddCardData(const RoleCardData& card);
  // Merges a whole card set; nothing is saved.
  void AddCardData(CardDictionary& cards);
  // Saves the cards (gated) and recomputes the attributes.
  void SaveRoleCardData();
  CardDictionary& GetCardDic() { return CardDataDic; }
  const CardDictionary& GetCardDic() const { return CardDataDic; }
  bool GetRoleCardData(std::uint8_t id, const RoleCardData*& out) const;
  void ReduceRoleCardFightTimes(const std::vector<std::uint8_t>& ids);
  void ResetRoleCardFightTimes();
  void RefreshAttributeData();
  // The summed card bonus of that kind, 0 when none.
  float GetAttributeValue(PropertyType_Enum kind) const;

  // --- medals, raid, tutorial, buffs --------------------------------------
  void AddMedalCount(std::uint32_t count);
  void SetPassRaidLv(std::uint8_t level);
  // Told the new level whenever the passed raid level is set (the raid's red
  // dot and daily reset listen). Kept across DestoryPlayerData.
  [[nodiscard]] ListenerToken AddListenerPassRaidLvAction(std::function<void(std::uint8_t)> listener) {
    return PassRaidLvAction.Add(std::move(listener));
  }
  void AddCompleteGuideID(std::int32_t id);
  bool IsGuideID(std::int32_t id) const;
  bool IsHaveIncomeBuff(std::uint8_t buffId) const;

  // The server map snapshot; empty in local play.
  MapData CurMapData;

  // The first-run tutorial is over (its key is in the store): the one test
  // of it. Before that, the gated values are not saved.
  bool TutorialDone() const;

  // What a player action may change, taken before it runs so that a save
  // the store refuses can put memory back. Restoring writes nothing and
  // tells the displays the restored totals.
  struct Snapshot {
    std::int64_t Coin = 0;
    std::uint32_t Diamond = 0;
    std::int64_t XMoney = 0;
    std::int64_t Star = 0;
    std::vector<std::uint16_t> Tasks;
    std::uint16_t MaxTaskID = 0;
    CardDictionary Cards;
    std::uint32_t Medals = 0;
    float MedalRate = 0;
    std::uint8_t PassRaidLv = 0;
  };
  Snapshot TakeSnapshot() const;
  void RestoreSnapshot(const Snapshot& from);

 private:
  struct Currency {
    CListenerSet<std::int64_t> listeners;
    std::vector<engine::RoutineHandle> countUps;
  };

  std::string Key(const char* format) const;
  std::string TaskKey() const;
  // Tells the display of a new total: the count-up, or one call.
  void ShowChange(Currency& currency, std::int64_t from, std::int64_t to);
  // The one way a currency changes: never below zero (false, nothing
  // changes), saturating at the stored type's top, shown, then saved once
  // the tutorial is over.
  template <class T>
  bool ChangeCurrency(Currency& currency, T& amount, std::int64_t delta, const char* keyFormat);
  ListenerToken AddDisplayListener(Currency& currency, AmountListener listener, std::int64_t value);
  void StopCountUps(Currency& currency);
  void SetMaxTaskFromList();

  std::uint32_t nPlayerID = 18888;
  std::string sPlayerName;
  std::int32_t nPlayerIconId = 0;
  std::string sPlayerIconUrl;
  std::uint8_t nPlayerSexSign = 0;
  std::int64_t nPlayerCoin = 0;
  std::uint32_t nPlayerDiamond = 0;
  std::int64_t nPlayerXMoney = 0;
  std::int64_t nPlayerStar = 0;
  std::uint32_t nIncomeBuffFlagValue = 0;
  std::uint8_t nCurMapId;
  std::int64_t nOfflineTime = 0;
  std::uint16_t nCurMaxTaskID = 0;
  Currency PlayerCoinAction;
  Currency PlayerDiamondAction;
  Currency PlayerXMoneyAction;
  Currency PlayerStarAction;
  CListenerSet<std::int64_t> PlayerMedalAction;
  CListenerSet<std::uint8_t> PassRaidLvAction;
  CListenerSet<std::uint32_t> medalCountChanged_;
  std::function<std::int32_t()> mapLevelSource_;
  std::map<PropertyType_Enum, float> playerPropetyDictionary;
  std::int32_t nPlayerCoinMagnification = 0;
  std::string strGuideKey;
  std::vector<std::uint16_t> CurTaskIdList;
  CardDictionary CardDataDic;
  std::uint32_t nMedalCount = 0;
  float fMedalIncomeRate = 0;
  std::uint8_t nPassFireRaidLv = 0;
  std::string GuidCompleteKey = "-GuidCompleteKey_{0}";
  std::vector<std::int32_t> CurGuideCompleteList;
  bool bInPassRaidLvRefresh = false;
};
