// The HUD over the station: template "MainUI" under "UI". Its buttons open
// the screens through the panel registry, its red dots tell where something
// waits, its task shortcut shows (and claims) the current task, it credits
// the station's revenue every game hour with an income prompt, places the
// money bubbles of visitor houses over them and offers random events in
// its event slots.
//
//   auto* hud = CGameUIManager::GetInstance().Get<CMainUI>();
//   hud->ShowUI(true);                          // builds it on the first show
//   hud->AddGameIncomePrompt(30, CurrencyType::Gold, CurrencyPromptType::FireTruck);
//
// Rules: the HUD lives from its first show until the registry destroys all
// panels when the map is left; its listeners go with it and its timers
// with the timer service's teardown. The money rules (the hourly credit,
// the boosts, the speed-up energy, the star track) run in the station's
// economy (simulation/station_economy.h); the members of those names here
// call it and mirror its state through its listener sets. Star-locked
// buttons answer a click with the star prompt only. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/currency_type.h"
#include "data/event_data_mgr.h"
#include "data/star_unlock_data_mgr.h"
#include "engine/listeners/listener_set.h"
#include "engine/scene/handle.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"
#include "ui/widget_spares.h"

class CTimerCirculateCall;
class SingleTimeBase;
class CStationEconomy;
struct CStarTrackCheck;
namespace engine::ui {
struct PointerEventData;
}

enum class CurrencyPromptType : int {
  PerHour = 0,
  FireTruck = 1,
};

class CMainUI : public CBaseUI {
 public:
  CMainUI() : CBaseUI(GameUIEnum::MainUI) {}

  void InitUI() override;
  void ShowUI(bool activeState) override;
  void Update(float timedelta) override;
  void DestoryUI() override { CBaseUI::DestoryUI(); }

  // --- red dots ------------------------------------------------------------------
  void RefreshMapRedDotObjectActive();
  void RefreshSignInRedDotObjectActive();
  void ShowTaskRedDotObjectActive(bool active);
  void ShowRaidRedDianTips(bool show);
  void ShowFreeBoxReceiveRedTips(bool show);
  void ShowAnswerRedDianTips(bool bInit, bool showRedDian);
  void RefreshMailUI();
  void RefeshTurntableMark();
  void RefreshTurntableCountText(std::int64_t seconds);
  void RefreshAnswerTime(std::int32_t seconds);
  void RefreshDogIconTime(std::int32_t seconds);

  // --- task shortcut ---------------------------------------------------------------
  void RefreshGameTaskUI();

  // --- income ----------------------------------------------------------------------
  // The revenue the map manager pushed (the display mirror of the hourly income).
  void ReferedGameStatisticsText(std::int64_t revenue);
  std::int64_t GetCurOnlineEarnings() const { return CurOnlineEarnings; }
  // The game clock's hourly hook: the economy credits the hour, the prompt shows it.
  void AddMoneyPrompt();
  void AddGameIncomePrompt(std::int64_t amount, CurrencyType type, CurrencyPromptType prompt);

  // --- money bubbles -----------------------------------------------------------------
  void AddBuildingUI(int BuildingID, std::function<void()> action);
  void RefreshBuildingUI(int BuildingID, float current, float maximum);

  // --- random events -----------------------------------------------------------------
  void InitEventTimer(EventType_Enum type);
  void RandomEventTimerCallBack(EventType_Enum type);
  // The event types whose icon sits in a slot; tests set which count as shown.
  const std::vector<EventType_Enum>& GetCurEventTypeList() const { return CurEventTypeList; }
  void SetCurEventTypeList(std::vector<EventType_Enum> types) { CurEventTypeList = std::move(types); }

  // --- boosts: speed-up, fast charge, double income -----------------------------------
  // The economy's gauge; 0 there means not read yet (then the store or a full gauge).
  float CurEnergyValue();
  void SetCurEnergyValue(float value);
  bool GetCurEnergyState() const { return CurEnergyState; }
  void OnHastenButtonEvent(GameEventTriggerType type);
  void OnHastenAdvButtonEvent();
  // Starts the economy's drain-and-refill routine on the root component.
  void UpdateHastenDataIEnumerator();
  void OnSueecssFastChargeWatchAdEvent(bool rewarded);
  std::int32_t GetFastChargeWatchAdCount() const { return nFastChargeWatchAdCount; }
  void InitDoubleIncomeData(std::int32_t seconds, std::int32_t adCount);
  void DialogTimerCallback(float remaining);
  void OnDoubleIncomeEvent();
  void OnSueecssWatchAdEvent(bool rewarded);
  std::int32_t GetDoubleIncomeTime() const { return nDoubleIncomeTime; }
  std::int32_t GetWatchAdCount() const { return nWatchAdCount; }

  // --- double event ------------------------------------------------------------------
  // Extends the double-event buff by `seconds`; with TimeMoveState a copy of
  // the buff icon flies in first (1 s), without it the saved end is restored.
  void AddDoubleEventIncomeTime(std::int32_t seconds, bool TimeMoveState);
  // The buff has landed: the economy runs it from the saved end.
  void RefreshDoubleEventIncomeTime();
  void OnDoubleEventUnlockClickEvent();
  bool DoubleEventRunning() const;
  std::int32_t GetDoubleEventIncomeTime() const { return nDoubleEventIncomeTime; }

  // True while that feature's lock image shows; with ShowTipsState the
  // currency bar then shows the stars still needed.
  bool IsStarUnlockUIState(StarUnlockType type, bool ShowTipsState);

  // --- star track ----------------------------------------------------------------------
  // Only for players whose save holds the star-track flag; without it every
  // feature is open. The economy's track unlocks and saves the steps; this
  // panel shows them.
  void InitStarUnlockUI();
  // Shows the steps the stars reach (the track unlocks any an action left),
  // with pop-ups when asked; true when anything unlocked.
  bool CheckStarUnlockUI(bool StarUnlockState);
  void RefreshStarUnlockUI(int id);
  // Starts a tutorial group once; true when it started.
  bool ShowGuide(int GuideID);
  void OnStarUnlockClickEvent();
  // Told when a locked feature has opened (its lock is gone), for the red
  // dots the screens above keep (the raid, the free card box).
  static CListenerSet<StarUnlockType>& FeatureUnlockedAction();

  // The child paths this panel looks up, per template (the content lint).
  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  using Handler = std::function<void(const std::any& message)>;
  static CStationEconomy& Economy();
  // Puts a click listener on the child (logged when it is missing).
  void OnClick(const char* path, Handler handler);
  // The button of a star-locked feature: the prompt while locked, else the panel.
  void OnFeatureClick(const char* path, StarUnlockType lock, GameUIEnum panel);
  // The red dot of a star-locked feature: shown when asked, never while its lock shows.
  void ShowFeatureRedDot(engine::ObjectHandle dot, StarUnlockType lock, bool show);
  void OnTaskRewardEvent(const CTaskData* task);
  void OnLookOverTaskEvent(const CTaskData* task);
  void onClickRandomEventBtn(engine::ObjectHandle slot, CEventData* row);
  void OnEventSlotArrived(engine::ObjectHandle slot, EventType_Enum type, CEventData* row);
  engine::ObjectHandle Child(const char* path) const;
  void PlaceBuildingBubbles();

  // --- the build, step by step ---
  void InitTaskShortcut();
  void InitIncome();
  void InitSettingAndMapButtons();
  void InitEventSlots();
  void InitFeatureButtons();
  void InitTurntableSpin();
  void RegisterStarLocks();
  void InitLoginAndDog();
  void InitProgressListeners();
  void InitStarListener();

  // --- boosts ---
  void InitBoosts();
  void InitDoubleIncomeControls();
  void InitHastenControls();
  void OpenFastCharge(bool clickSound);
  void ShowHastenButtons();
  void ShowEnergy(float value);
  void OnEnergyExhausted(bool paceBack);
  void OnEnergyRefilled(float energy);
  void ShowDoubleIncome();
  float nCurEnergyValue = 0;
  bool CurEnergyState = false;
  std::int32_t nFastChargeWatchAdCount = 0;
  std::int32_t nDoubleIncomeTime = 0;
  std::int32_t nWatchAdCount = 0;
  engine::ObjectHandle EnergyImage;
  engine::ObjectHandle HastenNeedleTransform;
  engine::ObjectHandle HastenButton;
  engine::ObjectHandle HastenAdvButton;
  engine::ObjectHandle DoubleIncomeText;
  engine::ObjectHandle DoubleIncomeTextInfo;

  // --- double event ---
  void InitDoubleEvent();
  void ShowDoubleEvent();
  void OnDoubleEventEnded();
  std::int32_t nDoubleEventIncomeTime = 0;
  engine::ObjectHandle DoubleEventTransform;
  engine::ObjectHandle DoubleEventText;
  std::shared_ptr<SingleTimeBase> DoubleUnlockInfoTimeCirculateCall;

  // --- star track ---
  void OnStarStepsUnlocked(const CStarTrackCheck& check);
  bool ShowStarTrackCheck(const CStarTrackCheck& check, bool StarUnlockState);
  void UnlockStarStep(const CStarUnlockData& row, bool StarUnlockState, const std::string& sprite);
  void PlaySystemUnlock(const CStarUnlockData& row, const std::string& sprite);
  void PlayRewardUnlock(const CStarUnlockData& row, const std::string& sprite);
  // What a lock-image step does once its lock is gone (red dots, letters).
  void OnFeatureUnlocked(const CStarUnlockData& row, bool announced);
  int nCurStarUnlockIndex = 1;
  bool bStarUnlockStrate = false;
  std::map<StarUnlockType, engine::ObjectHandle> StarUnlockDictionary;
  engine::ObjectHandle StarUnlockMainTransform;
  engine::ObjectHandle StarUnlockTransform;
  engine::ObjectHandle StarUnlockNumText;
  engine::ObjectHandle StarUnlockNameText;
  engine::ObjectHandle StarUnlockDesText;
  std::shared_ptr<SingleTimeBase> StarUnlockTimeCirculateCall;

  std::int64_t CurOnlineEarnings = 0;
  engine::ObjectHandle TaskTransform;
  engine::ObjectHandle TaskRedDotObject;
  engine::ObjectHandle MapRedDotObject;
  engine::ObjectHandle SignInRedDotObject;
  engine::ObjectHandle CurEmailTransform;
  engine::ObjectHandle TurntableRotatorTransform;
  engine::ObjectHandle TurntableMark;
  engine::ObjectHandle TurntableTimeText;
  engine::ObjectHandle AnswerMark;
  engine::ObjectHandle AnswerTimeText;
  engine::ObjectHandle DogObject;
  engine::ObjectHandle DogTimeText;
  engine::ObjectHandle IncomePromptRectTransform;
  CWidgetSpares incomePrompts_;  // a prompt that slid out shows the next income
  engine::ObjectHandle EventTransform;
  float RandomEventBtnPosX = 0;
  std::vector<EventType_Enum> CurEventTypeList;
  std::map<int, engine::ObjectHandle> BuildingDictionary;  // money bubbles by building id
  bool bTurntableCirculateState = true;
  std::shared_ptr<CTimerCirculateCall> CurTurntableCirculateTimer;
  engine::ObjectHandle RaidRedDotObject;
  engine::ObjectHandle CardRedDotObject;
  engine::ObjectHandle MailRedDotObject;
};
