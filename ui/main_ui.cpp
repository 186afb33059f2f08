/*
 * Builds the HUD from its template, connects its buttons to the screens they open and subscribes
 * to changes in the player's progress, the map and the star track. InitUI fixes the order: widget
 * handles are stored first, then the locks are shown, and after that come the progress listeners
 * that refresh those widgets. Callbacks that use the HUD itself are wrapped in Guard, and
 * subscriptions made through the Add calls are handed to KeepListener. ShowUI brings the task
 * shortcut and the mail up to date, while Update drives the wheel icon, the building bubbles and
 * the income prompts.
 */
#include "ui/main_ui.h"

#include "ui/panel_controls.h"

#include <glm/gtc/quaternion.hpp>

#include "data/audio_manager.h"
#include "core/game_time_manger.h"
#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "simulation/game_map_manager.h"
#include "simulation/star_track.h"
#include "simulation/station_economy.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/information_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/task_list_panel.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

// A screen that the registry cannot supply is skipped without a message.
void OpenPanel(GameUIEnum panel) {
  if (CBaseUI* ui = CGameUIManager::GetInstance().GetGameUIObject(panel)) ui->ShowUI(true);
}

}  // namespace

std::vector<TemplateChildPaths> CMainUI::TemplatePaths() {
  using namespace mainui;
  // Joins a parent's path and a child's name, so "A" and "B" give "A/B". It is needed for names
  // that are stored relative to their parent and not to the HUD's root.
  const auto under = [](const char* parent, const char* child) { return std::string(parent) + "/" + child; };
  return {
      {Template,
       {"",
        TaskButton, TaskRedDot, CardButton, CardRedDot, CardLock, RaidButton, RaidRedDot, RaidLock, MailButton,
        under(MailButton, MailRedDot), MailLock, TaskShortcut, under(TaskShortcut, TaskReward),
        under(TaskShortcut, TaskRewardText), under(TaskShortcut, TaskTarget), under(TaskShortcut, TaskTargetNum),
        under(TaskShortcut, TaskTargetFinish), DoubleIncomeGroup, DoubleIncomePeople, DoubleIncomeImage, Hasten,
        HastenAdv, SettingButton, MapButton, MapRedDot, Login, LoginButton, LoginRedDot, Turntable, TurntableIcon,
        TurntableRedDot, TurntableTime, TurntableLock, AnswerButton, AnswerRedDot, AnswerTime, AnswerLock, Gift,
        GiftTime, DoubleBuff, IncomePrompt, EventRight, EventButton, under(EventButton, EventSlotEffect), StarPanel,
        StarPanelNum, StarPanelInfo, StarPanelName, StarPanelDes}},
      {SystemUnlockTemplate, {"", SystemUnlockIcon}},
      {RewardUnlockTemplate, {"", RewardUnlockView, RewardUnlockIcon, RewardUnlockText}},
      {IncomePromptTemplate, {"", IncomeIcon, IncomeKindIcon, IncomeText}},
      {BubbleTemplate, {BubbleRate, BubbleCollect, BubbleAmount, BubbleAmountText}},
  };
}

// Looks a widget up from the HUD's root. A missing one is logged and gives an empty handle, so
// callers can carry on but must test before they use the object.
engine::ObjectHandle CMainUI::Child(const char* path) const {
  engine::Object* root = RootMainUI.Get();
  engine::ObjectHandle h = root ? root->Find(path) : engine::ObjectHandle{};
  if (!h) engine::Log::Error(std::string("MainUI has no ") + path);
  return h;
}

// Without the control no listener is added and the rest of the HUD still works.
void CMainUI::OnClick(const char* path, Handler handler) {
  engine::ObjectHandle control = Child(path);
  if (!control) return;
  XPointEvent::AutoAddListener(
      control, Guard([handler](GameEventTriggerType t, const std::any& message, engine::ui::PointerEventData*) {
        // The listener is told of other pointer events too; just the click is passed on, with the
        // message attached to it.
        if (t == GameEventTriggerType::PointerClick) handler(message);
      }));
}

void CMainUI::OnFeatureClick(const char* path, StarUnlockType lock, GameUIEnum panel) {
  OnClick(path, [this, lock, panel](const std::any&) {
    // The lock is asked at the moment of the tap, so a feature opened later needs no new listener.
    // A locked one gives neither the click sound nor the panel.
    if (IsStarUnlockUIState(lock, true)) return;
    PlayClickSound();
    OpenPanel(panel);
  });
}

void CMainUI::InitUI() {
  // Without the template none of the widgets, timers and listeners below are set up.
  if (!BuildFromTemplate(mainui::Template, "UI")) return;
  InitTaskShortcut();
  InitIncome();
  InitSettingAndMapButtons();
  InitEventSlots();
  InitFeatureButtons();
  InitBoosts();
  InitDoubleEvent();
  InitTurntableSpin();
  // The locks show before any red dot is decided: a locked feature calls for nothing.
  RegisterStarLocks();
  InitStarUnlockUI();
  // Must run before InitProgressListeners, which refreshes the sign-in dot and the gift icon
  // through handles stored here.
  InitLoginAndDog();
  InitProgressListeners();
  CheckStarUnlockUI(false);
  ShowAnswerRedDianTips(true, false);
  InitStarListener();
}

void CMainUI::InitTaskShortcut() {
  using namespace mainui;
  // The task button and shortcut; the progress rebuild fills the shortcut.
  OnClick(TaskButton, [this](const std::any&) {
    PlayClickSound();
    CBaseUI* panel = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::TaskUI);
    // The list gets its refresh callback before it is shown. The cast gives null both for a
    // missing panel and for one that is no task list.
    if (auto* list = dynamic_cast<ITaskListPanel*>(panel)) list->InitTaskData(Guard([this] { RefreshGameTaskUI(); }));
    if (panel) panel->ShowUI(true);
  });
  TaskTransform = Child(TaskShortcut);
  TaskRedDotObject = Child(TaskRedDot);
  auto& progress = CPlayerController::GetInstance();
  // Set before CheckTaskState, and after the two handles are stored, so a refresh raised by that
  // check finds its widgets.
  progress.SetTaskAction(Guard([this] { RefreshGameTaskUI(); }));
  progress.CheckTaskState();
}

void CMainUI::InitIncome() {
  IncomePromptRectTransform = Child(mainui::IncomePrompt);
  CGameTimeManger::GetInstance().SetFixedIncomeUpdateAction(Guard([this] { AddMoneyPrompt(); }));
  auto& map = CGameMapManager::GetInstance();
  KeepListener(map.GameRevenueUpdateAction().Add(Guard([this](std::int64_t r) { ReferedGameStatisticsText(r); })));
  KeepListener(map.FireTruckIncomeAction().Add(Guard([this](std::int64_t amount, bool diamonds) {
    AddGameIncomePrompt(amount, diamonds ? CurrencyType::Diamond : CurrencyType::Gold, CurrencyPromptType::FireTruck);
  })));
  KeepListener(map.HouseIconAddedAction().Add(
      Guard([this](int id, const std::function<CActionResult()>& collect) {
        // The collect action is copied into the tap handler because the reference received here
        // need not outlive this call. What it returns goes to ShowActionRefusal.
        AddBuildingUI(id, [collect] { ShowActionRefusal(collect()); });
      })));
  KeepListener(map.HouseIconRefreshAction().Add(
      Guard([this](int id, float current, float maximum) { RefreshBuildingUI(id, current, maximum); })));
  // Needs no Guard since it captures nothing. The amount is ignored: this shows the icons for a
  // collection and credits nothing itself.
  KeepListener(map.HouseCollectedAction().Add([](int, RewardCurrency currency, std::int64_t) {
    ShowCreditedFlyIn(30, 50, currency == RewardCurrency::Diamond ? CurrencyType::Diamond : CurrencyType::Gold);
  }));
  // Comes last so that a revenue update raised by the calculation reaches the listener added
  // above.
  map.CalculationGameRevenue();
}

void CMainUI::InitSettingAndMapButtons() {
  OnClick(mainui::SettingButton, [](const std::any&) {
    PlayClickSound();
    OpenPanel(GameUIEnum::SettingUI);
  });
  OnClick(mainui::MapButton, [](const std::any&) {
    PlayClickSound();
    OpenPanel(GameUIEnum::SceneUpgradeUI);
  });
}

void CMainUI::InitEventSlots() {
  InitEventTimer(EventType_Enum::EventType_Random);
  EventTransform = Child(mainui::EventRight);
  // Remembers the x position of the event button as the template laid it out.
  if (engine::Object* first = Child(mainui::EventButton).Get()) RandomEventBtnPosX = first->transform().localPosition.x;
  if (engine::Object* slots = EventTransform.Get())
    for (engine::ObjectHandle slot : slots->children()) {
      // Slots start hidden, whatever the template says.
      SetWidgetActive(slot, false);
      // One listener per slot for all its offers: an offer that arrives puts
      // its row in the message, the tap that opens it takes it out again.
      XPointEvent::AutoAddListener(
          slot, Guard([this, slot](GameEventTriggerType t, const std::any& message, engine::ui::PointerEventData*) {
            // The pointer form of any_cast gives null for a message of another type and does not
            // throw. A tap on a slot without an offer therefore does nothing, and a null row is
            // caught by the second test.
            CEventData* const* row = std::any_cast<CEventData*>(&message);
            if (t == GameEventTriggerType::PointerClick && row && *row) onClickRandomEventBtn(slot, *row);
          }));
    }
}

void CMainUI::InitFeatureButtons() {
  using namespace mainui;
  OnFeatureClick(CardButton, StarUnlockType::RecruitTheCaptain, GameUIEnum::CardUI);
  OnFeatureClick(RaidButton, StarUnlockType::UrgentTask, GameUIEnum::FireRaidUI);
  SetWidgetActive(Child(Turntable), true);
  TurntableRotatorTransform = Child(TurntableIcon);
  TurntableMark = Child(TurntableRedDot);
  TurntableTimeText = Child(TurntableTime);
  OnClick(Turntable, [this](const std::any&) {
    // The same lock test as in OnFeatureClick, written out here because this button plays its
    // sound after the panel has opened.
    if (IsStarUnlockUIState(StarUnlockType::WheelOfFortune, true)) return;
    // The wheel takes the hourly revenue as its stake once it exists.
    OpenPanel(GameUIEnum::TurntableUI);
    PlayClickSound();
  });
  OnFeatureClick(AnswerButton, StarUnlockType::KingOfMind, GameUIEnum::AnswerUI);
  AnswerTimeText = Child(AnswerTime);
  SetWidgetActive(AnswerTimeText, false);
  AnswerMark = Child(AnswerRedDot);
  CurEmailTransform = Child(MailButton);
  // The dot's name is relative to the mail button, so it is searched from there. Child is not
  // used, so a missing dot is not logged.
  if (engine::Object* mail = CurEmailTransform.Get()) MailRedDotObject = mail->Find(MailRedDot);
  OnFeatureClick(MailButton, StarUnlockType::LettersFromCitizens, GameUIEnum::EmailUI);
}

// Each tick flips the flag that Update reads: with a period of 2 s the icon turns for 2 s and then
// rests for 2 s.
void CMainUI::InitTurntableSpin() {
  // The wheel icon spins and rests by turns, with one period drawn per HUD.
  CurTurntableCirculateTimer = std::make_shared<CTimerCirculateCall>(
      engine::Random::Range(1.0f, 3.0f),
      Guard([this](const std::vector<std::any>&) { bTurntableCirculateState = !bTurntableCirculateState; }));
  CTimerManager::Instance().RegisterTimer(CurTurntableCirculateTimer);
}

// Ties each star unlock to its padlock widget. The same unlock types are tested by the feature
// buttons, so a new locked feature needs an entry here as well as its click handler.
void CMainUI::RegisterStarLocks() {
  using namespace mainui;
  StarUnlockDictionary[StarUnlockType::RecruitTheCaptain] = Child(CardLock);
  StarUnlockDictionary[StarUnlockType::UrgentTask] = Child(RaidLock);
  StarUnlockDictionary[StarUnlockType::WheelOfFortune] = Child(TurntableLock);
  StarUnlockDictionary[StarUnlockType::KingOfMind] = Child(AnswerLock);
  StarUnlockDictionary[StarUnlockType::LettersFromCitizens] = Child(MailLock);
}

void CMainUI::InitLoginAndDog() {
  using namespace mainui;
  // Decided once, when the HUD is built.
  const bool loginOpen = CPlayerController::GetInstance().LoginRewardTotalCount() < 8;
  // The login button shows for counts up to 7. From 8 on it is hidden and gets no click listener.
  SetWidgetActive(Child(Login), loginOpen);
  if (loginOpen)
    OnClick(LoginButton, [](const std::any&) {
      PlayClickSound();
      OpenPanel(GameUIEnum::LoginRewardUI);
    });
  SignInRedDotObject = Child(LoginRedDot);
  MapRedDotObject = Child(MapRedDot);
  RaidRedDotObject = Child(RaidRedDot);
  CardRedDotObject = Child(CardRedDot);
  DogObject = Child(Gift);
  DogTimeText = Child(GiftTime);
  OnClick(Gift, [](const std::any&) {
    PlayClickSound();
    OpenPanel(GameUIEnum::DogUI);
  });
}

void CMainUI::InitProgressListeners() {
  auto& progress = CPlayerController::GetInstance();
  // Sets the sign-in dot to its first state, using the handle stored by InitLoginAndDog.
  RefreshSignInRedDotObjectActive();
  KeepListener(progress.AddAnswerTimeAction(Guard([this](std::int32_t s) { RefreshAnswerTime(s); })));
  KeepListener(progress.AddTurntableCountdownAction(Guard([this](std::int64_t s) { RefreshTurntableCountText(s); })));
  progress.SetTurntableMarkAvtion(Guard([this] { RefeshTurntableMark(); }));
  progress.SetPlayerDogIconTimeAction(Guard([this](std::int32_t s) { RefreshDogIconTime(s); }));
  // The result of the registration decides whether the gift icon shows. The time callback is set
  // just before, so it is in place when the registration is made.
  SetWidgetActive(DogObject, progress.RegisterDogIconTimePersencond());
  // The letters' red dot follows the inbox; their timer runs once the star
  // track has opened them.
  KeepListener(progress.AddMailChangedAction(Guard([this] { RefreshMailUI(); })));
}

void CMainUI::InitStarListener() {
  // The steps an action unlocked, shown with their pop-ups.
  KeepListener(Economy().StarTrack().AddStepsUnlockedAction(
      Guard([this](const CStarTrackCheck& check) { OnStarStepsUnlocked(check); })));
}

void CMainUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  // Hiding needs no refresh, and without a built root there is nothing to refresh.
  if (!activeState || !RootMainUI.IsValid()) return;
  AudioManager::PlayBGSound(1002, true, false);
  UIAnimationState = true;
  // Tasks and letters are brought up to date at every showing, and not just when a listener fires.
  RefreshGameTaskUI();
  RefreshMailUI();
}

void CMainUI::Update(float timedelta) {
  // The speed is 30 degrees a second whatever the frame rate: a frame of 0.02 s turns the icon by
  // 0.6 degrees, and a full turn takes 12 s. At rest the icon keeps the angle it has reached.
  if (bTurntableCirculateState)
    if (engine::Object* icon = TurntableRotatorTransform.Get())
      icon->transform().localRotation =
          icon->transform().localRotation * glm::angleAxis(glm::radians(-30.0f * timedelta), glm::vec3(0, 0, 1));
  PlaceBuildingBubbles();
  // Prompts are judged by the engine's clock and not by the time step passed in.
  incomePrompts_.GiveDue(engine::Time::time());
}
