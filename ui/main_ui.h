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
// with the timer service's teardown. The hourly credit is the revenue the
// map manager pushed last. Star-locked buttons answer a click with the star
// prompt only. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/event_data_mgr.h"
#include "data/star_unlock_data_mgr.h"
#include "engine/listeners/listener_set.h"
#include "engine/scene/handle.h"
#include "ui/base_ui.h"
#include "data/currency_type.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

class CTimerCirculateCall;
class SingleTimeBase;
class CTimerPersecondCall;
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
  // The revenue the map manager pushed: what the next game hour credits.
  void ReferedGameStatisticsText(std::int64_t revenue);
  // The game clock's hourly hook: credits CurOnlineEarnings with a prompt.
  void AddMoneyPrompt();
  void AddGameIncomePrompt(std::int64_t amount, CurrencyType type, CurrencyPromptType prompt);

  // --- money bubbles -----------------------------------------------------------------
  void AddBuildingUI(int BuildingID, std::function<void()> action);
  void RefreshBuildingUI(int BuildingID, float current, float maximum);

  // --- random events -----------------------------------------------------------------
  void InitEventTimer(EventType_Enum type);
  void RandomEventTimerCallBack(EventType_Enum type);

  // --- boosts: speed-up, fast charge, double income -----------------------------------
  // The gauge; 0 cached means not read yet (then the store or a full gauge).
  float CurEnergyValue();
  void SetCurEnergyValue(float value);
  void OnHastenButtonEvent(GameEventTriggerType type);
  void OnSueecssFastChargeWatchAdEvent(bool rewarded);
  void InitDoubleIncomeData(std::int32_t seconds, std::int32_t adCount);
  void DialogTimerCallback(float remaining);
  void OnSueecssWatchAdEvent(bool rewarded);
  bool CurEnergyState = false;
  std::int32_t nFastChargeWatchAdCount = 0;
  std::int32_t nDoubleIncomeTime = 0;
  std::int32_t nWatchAdCount = 0;

  // --- double event ------------------------------------------------------------------
  // Extends the double-event buff by `seconds`; with TimeMoveState a copy of
  // the buff icon flies in first (1 s), without it the saved end is restored.
  void AddDoubleEventIncomeTime(std::int32_t seconds, bool TimeMoveState);
  bool DoubleEventRunning() const { return doubleEventOn_; }
  std::int32_t nDoubleEventIncomeTime = 0;
  engine::ObjectHandle DoubleEventTransform;
  engine::ObjectHandle DoubleEventText;

  // True while that feature's lock image shows; with ShowTipsState the
  // currency bar then shows the stars still needed.
  bool IsStarUnlockUIState(StarUnlockType type, bool ShowTipsState);

  // --- star track ----------------------------------------------------------------------
  // Only for players whose save holds the star-track flag; without it every
  // feature is open. Steps run by id 1, 2, 3 ...; the next is the count of
  // unlocked ids + 1.
  void InitStarUnlockUI();
  // Unlocks every step the stars reach, with pop-ups when asked; true when
  // anything unlocked.
  bool CheckStarUnlockUI(bool StarUnlockState);
  void RefreshStarUnlockUI(int id);
  // Starts a tutorial group once; true when it started.
  bool ShowGuide(int GuideID);
  void OnStarUnlockClickEvent();
  // Told when a locked feature has opened (its lock is gone), for the red
  // dots the screens above keep (the raid, the free card box).
  static CListenerSet<StarUnlockType>& FeatureUnlockedAction();
  int nCurStarUnlockIndex = 1;
  bool bStarUnlockStrate = false;
  engine::ObjectHandle StarUnlockMainTransform;
  engine::ObjectHandle StarUnlockTransform;
  engine::ObjectHandle StarUnlockNumText;
  engine::ObjectHandle StarUnlockNameText;
  engine::ObjectHandle StarUnlockDesText;
  std::shared_ptr<SingleTimeBase> StarUnlockTimeCirculateCall;

  // The child paths this panel looks up, per template (the content lint).
  static std::vector<TemplateChildPaths> TemplatePaths();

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
  engine::ObjectHandle EventTransform;
  float RandomEventBtnPosX = 0;
  std::vector<EventType_Enum> CurEventTypeList;
  std::map<int, engine::ObjectHandle> BuildingDictionary;  // money bubbles by building id
  std::map<StarUnlockType, engine::ObjectHandle> StarUnlockDictionary;
  bool bTurntableCirculateState = true;
  std::shared_ptr<CTimerCirculateCall> CurTurntableCirculateTimer;

 private:
  using Handler = std::function<void(const std::any& message)>;
  // Puts a click listener on the child (logged when it is missing).
  void OnClick(const char* path, Handler handler);
  // The button of a star-locked feature: the prompt while locked, else the panel.
  void OnFeatureClick(const char* path, StarUnlockType lock, GameUIEnum panel);
  void OnTaskRewardEvent(const CTaskData* task);
  void OnLookOverTaskEvent(const CTaskData* task);
  void onClickRandomEventBtn(engine::ObjectHandle slot, CEventData* row);
  void OnEventSlotArrived(engine::ObjectHandle slot, EventType_Enum type, CEventData* row);
  engine::ObjectHandle Child(const char* path) const;
  void PlaceBuildingBubbles();

  // --- boosts ---
  void InitBoosts();
  void OpenFastCharge(bool clickSound);
  void OpenDoubleIncome();
  // One step of the energy routine; the real seconds until the next.
  float EnergyStep();
  void ShowHastenButtons();
  float nCurEnergyValue = 0;
  bool energyShown_ = false;  // the gauge and the store hold nCurEnergyValue
  std::shared_ptr<CTimerPersecondCall> CurPersecondCall;
  engine::ObjectHandle EnergyImage;
  engine::ObjectHandle HastenNeedleTransform;
  engine::ObjectHandle HastenButton;
  engine::ObjectHandle HastenAdvButton;
  engine::ObjectHandle DoubleIncomeText;
  engine::ObjectHandle DoubleIncomeTextInfo;

  // --- double event ---
  void InitDoubleEvent();
  void OnDoubleEventArrived(engine::ObjectHandle flying);
  // One countdown step; false once the buff is over.
  bool DoubleEventStep();
  void DoubleEventTick();
  void OnDoubleEventUnlockClickEvent();
  std::string DoubleEventKey() const;
  // The double income and the double event share the coin magnification:
  // 2 while either runs, 0 once both are over.
  void ApplyCoinMagnification();
  bool doubleIncomeOn_ = false;
  bool doubleEventOn_ = false;
  bool doubleEventCounting_ = false;
  std::shared_ptr<SingleTimeBase> DoubleUnlockInfoTimeCirculateCall;

  // --- star track ---
  void OnStarsChanged();
  void UnlockStarStep(const CStarUnlockData& row, bool StarUnlockState, const std::string& sprite);
  void PlaySystemUnlock(const CStarUnlockData& row, const std::string& sprite);
  void PlayRewardUnlock(const CStarUnlockData& row, const std::string& sprite);
  // What a lock-image step does once its lock is gone (red dots, letters).
  void OnFeatureUnlocked(const CStarUnlockData& row, bool announced);
  bool starListenerArmed_ = false;

  engine::ObjectHandle RaidRedDotObject;
  engine::ObjectHandle CardRedDotObject;
  engine::ObjectHandle MailRedDotObject;
};
