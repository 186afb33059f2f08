/*
 * Builds the daily login reward popup, pays one claim and then closes the popup. InitUI picks one
 * of two templates from the number of days claimed, fills it from the reward table and wires the
 * claim buttons and the backdrop. The plain tap and the end of a rewarded ad meet in
 * OnWatchAdEvent, which only records the choice; the next Update passes it to ReceiveLoginAward,
 * which pays and schedules the close. RewardAdvertiseState marks a claim waiting for that Update,
 * and claimed_ stays set once it has run, so a late second result is dropped.
 */
#include "activities/login_reward_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "activities/fire_raid_ui.h"
#include "screens/shop_ui.h"
#include "core/game_common.h"
#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/login_reward_claim.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/panel_controls.h"
#include "ui/table_text.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
// This path starts at the popup's root and {0} takes the day counted from 1, so day 3 is
// "ImageBG/RewardGrid/3". The five paths after it start at a cell, the rest at the root again.
constexpr const char* kCell = "ImageBG/RewardGrid/{0}";
constexpr const char* kCellAmount = "RewardNumBG/Text_Num";
constexpr const char* kCellIcon = "RewardNumBG/Image_icon";
constexpr const char* kCellMask = "ImageMask";
constexpr const char* kCellToday = "Image_Today";
constexpr const char* kCellCard = "Text_Card";
constexpr const char* kOneAmount = "ImageBG/ImageRewardBG/Text_Num";
constexpr const char* kButtons = "ImageBG/ButtonGroup";
constexpr const char* kSingle = "ImageBG/ButtonGroup/Button_NoAdv";
constexpr const char* kDouble = "ImageBG/ButtonGroup/Button_Double";
constexpr const char* kDoublePanel = "ImageBG/ButtonGroup/DoublePanel/Bg";
constexpr const char* kFinished = "Text_Finished";
constexpr const char* kBackdrop = "UiRootBG";

std::string Times(std::int64_t amount) { return "X" + GameCommon::MoneyConvertUnitToText(amount); }

// The callback is taken by value because the routine outlives the statement that starts it: the
// copy lives in the coroutine frame across the wait, where a reference would dangle.
engine::Routine CloseAfter(float seconds, std::function<void()> close) {
  co_await engine::WaitForSeconds(seconds);
  close();
}
}  // namespace

// The paths share their constants with the fill code, but the tails under the double panel are
// literals and must be changed in both places. The grid's doubled amount is "Text", the one-reward
// card's is "Text_Num".
std::vector<TemplateChildPaths> CLoginRewardUI::TemplatePaths() {
  TemplateChildPaths grid{GridTemplate, {kButtons, kSingle, kDouble, std::string(kDoublePanel) + "/ImageiCON",
                                         std::string(kDoublePanel) + "/Text", kFinished, kBackdrop}};
  for (int i = 1; i <= GridCells; ++i) {
    const std::string cell = fmt::format(kCell, i) + "/";
    for (const char* p : {kCellAmount, kCellIcon, kCellMask}) grid.paths.push_back(cell + p);
  }
  TemplateChildPaths one{OneTemplate, {kOneAmount, kButtons, kSingle, kDouble, std::string(kDoublePanel) + "/Text_Num",
                                       kFinished, kBackdrop}};
  return {grid, one};
}

void CLoginRewardUI::InitUI() {
  auto& progress = CPlayerController::GetInstance();
  const std::uint32_t count = std::min(progress.LoginRewardTotalCount(), CPlayerController::MaxLoginRewardCount);
  const bool open = progress.IsLoginRewardUIActive();
  // An open claim shows the day to come, a closed one the day last taken, hence the two limits.
  // With 8 days claimed, an open claim is for day 9 and gets the one-reward card, while a closed
  // one still gets the grid with day 8 as today.
  LoginRewardUI = open ? count >= 8 : count >= 9;
  if (!BuildFromTemplate(LoginRewardUI ? OneTemplate : GridTemplate, "PromptUI")) return;
  engine::Object* root = RootMainUI.Get();
  SetWidgetActive(root->Find(kButtons), open);
  SetWidgetActive(root->Find(kFinished), !open);
  CurNoAdvButton = root->Find(kSingle);
  CurDoubleButton = root->Find(kDouble);
  if (LoginRewardUI) FillOne(count, open);
  else FillGrid(count);
  // Also called when the ad ends without its reward; the false it then passes on becomes a single
  // claim.
  RewardAdCallback = Guard([this](bool earned) { OnWatchAdEvent(earned); });
  auto handler = [this](void (CLoginRewardUI::*f)(GameEventTriggerType, const std::any&, engine::ui::PointerEventData*)) {
    return Guard([this, f](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) { (this->*f)(t, m, d); });
  };
  XPointEvent::AutoAddListener(CurNoAdvButton, handler(&CLoginRewardUI::OnLoginRewardEvent), std::any(false));
  XPointEvent::AutoAddListener(CurDoubleButton, handler(&CLoginRewardUI::OnLoginDoubleRewardEvent), std::any(true));
  XPointEvent::AutoAddListener(root->Find(kBackdrop), handler(&CLoginRewardUI::OnCloseEvent));
}

// Rows are matched to cells by position, not by a day stored in the row. With 3 days claimed,
// cells 1 to 3 are masked, and today is cell 4 while a claim is open or cell 3 once it is taken.
void CLoginRewardUI::FillGrid(std::uint32_t count) {
  engine::Object* root = RootMainUI.Get();
  // Today is the day to claim, or the one claimed today once it is taken.
  const std::uint32_t today = CPlayerController::GetInstance().IsLoginRewardUIActive() ? count + 1 : count;
  std::vector<const CLoginRewardData*> rows;
  CGameDataMgr::Instance().LoginRwardDataMgr.GetAllLoginRewardData(rows);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const CLoginRewardData* row = rows[k];
    const std::uint32_t i = static_cast<std::uint32_t>(k + 1);
    engine::ObjectHandle cell = root->Find(fmt::format(kCell, i));
    // A missing cell or null row skips that day without shifting the later ones, since i comes
    // from the index.
    if (!cell || !row) continue;
    SetWidgetText(cell.Find(kCellAmount), Times(row->RewardNum));
    engine::ObjectHandle mask = cell.Find(kCellMask);
    SetWidgetActive(mask, i <= count);
    SetWidgetActive(cell.Find(kCellToday), i == today);
    SetWidgetText(cell.Find(kCellCard), TableLineBreaks(row->TipsData));
    // The first unclaimed cell is the one the next claim pays. Its mask is kept for
    // ReceiveLoginAward to switch on, and the double panel borrows its icon and twice its amount.
    // The one-reward card never sets this handle.
    if (i > count && !CurSelectObject) {
      CurSelectObject = mask;
      engine::ObjectHandle panel = root->Find(kDoublePanel);
      if (panel) {
        if (auto* from = cell.Find(kCellIcon).Get())
          if (auto* icon = from->GetComponent<engine::ui::Image>())
            SetWidgetSprite(panel.Find("ImageiCON"), icon->sprite);
        SetWidgetText(panel.Find("Text"), Times(std::int64_t{row->RewardNum} * 2));
      }
    }
  }
}

// An open claim reads the next day's row, held at MaxLoginRewardCount so that the count can grow
// past it; a closed one reads the last day claimed. Without a row the template's own texts stay.
void CLoginRewardUI::FillOne(std::uint32_t count, bool open) {
  const int day = open ? static_cast<int>(std::min<std::uint32_t>(count + 1, CPlayerController::MaxLoginRewardCount))
                       : static_cast<int>(count);
  const CLoginRewardData* row = nullptr;
  if (!CGameDataMgr::Instance().LoginRwardDataMgr.GetLoginRewardData(day, row) || !row) return;
  engine::Object* root = RootMainUI.Get();
  SetWidgetText(root->Find(kOneAmount), "X" + std::to_string(row->RewardNum));
  SetWidgetText(root->Find(std::string(kDoublePanel) + "/Text_Num"), Times(std::int64_t{row->RewardNum} * 2));
}

void CLoginRewardUI::OnLoginRewardEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !WidgetInteractable(CurNoAdvButton)) return;
  OnWatchAdEvent(false);
  PlayClickSound();
}

void CLoginRewardUI::OnLoginDoubleRewardEvent(GameEventTriggerType type, const std::any&,
                                              engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !CurDoubleButton.IsValid() || !WidgetInteractable(CurDoubleButton))
    return;
  PlayClickSound();
  const bool started = CIntergrateADSDK::PlayRewardVideoAd(RewardAdCallback);
  // The button locks only if the ad started, so a failed start can be tried again. The single
  // button stays usable meanwhile.
  SetWidgetInteractable(CurDoubleButton, !started);
  if (started) CIntergrateADSDK::ReportEvent(EventEnum_SigninRewardAd, 0);
}

void CLoginRewardUI::OnWatchAdEvent(bool RewardState) {
  if (!CPlayerController::GetInstance().IsLoginRewardUIActive()) return;
  // Only the first of the two paths queues a claim.
  if (RewardAdvertiseState || claimed_) return;
  // Refuses only when both buttons are locked. While an ad runs the double button is already
  // locked, so testing that one alone would throw away the ad's result.
  if (!WidgetInteractable(CurNoAdvButton) && !WidgetInteractable(CurDoubleButton)) return;
  SetWidgetInteractable(CurNoAdvButton, false);
  SetWidgetInteractable(CurDoubleButton, false);
  RewardDoubleState = RewardState;
  RewardAdvertiseState = true;
}

void CLoginRewardUI::Update(float) {
  if (!RewardAdvertiseState) return;
  RewardAdvertiseState = false;
  ReceiveLoginAward();
}

void CLoginRewardUI::ReceiveLoginAward() {
  if (claimed_) return;
  // Set before paying and not reset on a refusal, so this popup makes one attempt and then closes
  // whatever the outcome.
  claimed_ = true;
  const CActionResult claim = ExecuteLoginReward(RewardDoubleState);
  auto close = Guard([] { CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::LoginRewardUI); });
  if (claim.Status == ActionStatus::NotFound) {
    engine::Log::Error(fmt::format("the login-reward table has no row for day {0}: nothing is paid", claim.Row));
    // If the routine can't be started, the panel closes at once; otherwise it would stay open with
    // both claim buttons locked.
    if (!GameMain::SC(CloseAfter(0.0f, close))) close();
    return;
  }
  if (claim.Allowed()) {
    if (claim.Granted.Coins > 0) ShowCreditedFlyIn(10, 20, CurrencyType::Gold);
    else if (claim.Granted.Diamonds > 0) ShowCreditedFlyIn(10, 20, CurrencyType::Diamond);
    // A card going from level 2 to 4 opens its info with a gain of 2. The raid panel's tips are
    // refreshed for each card, levelled or not.
    for (const CardReveal& card : claim.Granted.Cards) {
      // The cards are saved already; a card that gained levels shows them.
      if (card.LevelAfter > card.LevelBefore)
        if (auto* shop = CGameUIManager::GetInstance().Get<CShopUI>())
          shop->ShowCardInfo(card.CardId, static_cast<std::uint8_t>(card.LevelAfter - card.LevelBefore));
      CFireRaidUI::RefreshFireRaidRedDianTips();
    }
  } else {
    ShowActionRefusal(claim);
  }
  SetWidgetActive(CurSelectObject, true);
  if (!GameMain::SC(CloseAfter(1.0f, close))) close();
}

// The backdrop closes the popup without queuing a claim, so an unclaimed day stays open.
void CLoginRewardUI::OnCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  CloseUI();
}

void CLoginRewardUI::CloseUI() { CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::LoginRewardUI); }

void CLoginRewardUI::DestoryUI() {
  CBaseUI::DestoryUI();
  auto& registry = CGameUIManager::GetInstance();
  if (!registry.IsRootMainUI(GameUIEnum::MainUI)) return;
  if (auto* hud = registry.Get<CMainUI>())
    hud->RefreshSignInRedDotObjectActive();
}
