/*
 * Runs the battle screen of a fire raid: countdown, fire health, a button that speeds up time, and
 * the win or loss dialog. InitUI registers callbacks on CPlayerController, which push raid data,
 * health, time and the result into the panel; the panel decides no outcome itself. ShowUI starts a
 * fade during which the controls are hidden, and the button needs both the end of that fade and a
 * ready crew. The dialog's buttons end the raid scene and close the panel. Dialog and raid view
 * live outside the panel's root, so they are destroyed separately.
 */
#include "activities/raid_operation_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "activities/fire_raid_ui.h"
#include "core/game_common.h"
#include "data/audio_manager.h"
#include "data/currency_type.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "screens/shop_ui.h"
#include "simulation/player_controller.h"
#include "simulation/raid_rules.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/information_ui.h"
#include "ui/player_top_ui.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

constexpr std::uint32_t kBattleMusic = 1003;

// Callers check the result, or the dynamic_cast of it, for null, so an absent panel just skips its
// part.
CBaseUI* Panel(GameUIEnum which) { return CGameUIManager::GetInstance().GetGameUIObject(which); }

// The table is keyed by a byte, so the range is checked before the cast: 256 would otherwise wrap
// to 0 and return another raid's row. Ids out of range give null.
const CFireRaidData* RaidRow(std::int32_t id) {
  return id >= 0 && id <= 0xFF ? CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidData(static_cast<std::uint8_t>(id))
                               : nullptr;
}

}  // namespace

std::vector<TemplateChildPaths> CRaidOperationUI::TemplatePaths() {
  return {
      {"FireFightUI",
       {"", "RaidView", "Top/Time/Text_Time", "Top/Fire_Hp_BG/Text_Fire_hp", "Top/Fire_Hp_BG/HpMask", "Top/FirePower/Text_Power",
        "Top/PlayerPower/Text_PlayerPower", "Button_Fire"}},
      {"Success_Dialog",
       {"ImageBG/TextTop", "ImageBG/ImageTalkBG/TextContent", "ImageBG/ImageRewardBG", "ImageBG/ButtonOk"}},
      {"Failed_Dialog",
       {"ImageBG/ButtonOk", "ImageBG/ButtonOk (1)", "ImageBG/ImageRewardBG/reward/ImageRewardIcon",
        "ImageBG/ImageRewardBG/reward2/ImageRewardIcon"}},
      {"RewardContent", {"ImageRewardIcon", "Text_Num"}},
  };
}

void CRaidOperationUI::InitUI() {
  if (!BuildFromTemplate("FireFightUI", "UI")) return;
  // The controls must be found first: hiding the fire button and adding its listener both use the
  // handle set there.
  FindBattleControls();
  InitRaidListeners();
  SetExtinguishingActive(false);
  XPointEvent::AutoAddListener(ExtinguishingTransfrom,
                               Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 OnExtinguishingClick(t);
                               }));
}

void CRaidOperationUI::FindBattleControls() {
  CurRaidTimeText = RootMainUI.Find("Top/Time/Text_Time");
  CurRaidHpText = RootMainUI.Find("Top/Fire_Hp_BG/Text_Fire_hp");
  CurRaidHpRectTransform = RootMainUI.Find("Top/Fire_Hp_BG/HpMask");
  ExtinguishingTransfrom = RootMainUI.Find("Button_Fire");
  // The raid view goes beneath the indicator layer, so the damage numbers
  // show over it; it leaves with this screen.
  RaidView = RootMainUI.Find("RaidView");
  if (engine::Object* view = RaidView.Get()) {
    view->SetParent(GetUIRootTransform("UI"), false);
    view->SetAsFirstSibling();
  }
  // The full width is measured once, before RefreshRaidHp narrows the mask. Measured later, a
  // partly empty bar would count as full.
  if (engine::Object* mask = CurRaidHpRectTransform.Get())
    if (auto* rect = mask->GetComponent<engine::ui::RectTransform>()) CurMaxHpWidth = rect->size().x;
}

// Connects the simulation to this panel. RefreshRaidData has to arrive before InitRaidHpUI,
// because the latter looks up the row by the id the former stores.
void CRaidOperationUI::InitRaidListeners() {
  auto& progress = CPlayerController::GetInstance();
  progress.SetDuplicateTimeAction(Guard([this](float t, bool s) { RefreshRaidTimeText(t, s); }));
  progress.SetRaidHpAction(Guard([this](std::int64_t hp) { RefreshRaidHp(hp); }));
  progress.SetInitRaidHpAction(Guard([this](std::int64_t hp) { InitRaidHpUI(hp); }));
  progress.SetDuplicateResultAction(Guard([this](bool win, std::int32_t id) { ShowResultUI(win, id); }));
  progress.SetDuplicateAction(
      Guard([this](std::int32_t id, const std::vector<std::uint8_t>& squad) { RefreshRaidData(id, squad); }));
  progress.SetRaidCrewReadyAction(Guard([this] { SetExtinguishingActive(true); }));
  // The win result is kept because OnReceiveAwardClick later takes the amounts to animate from it,
  // not from the table.
  progress.SetRaidWinAction(Guard([this](const CActionResult& won) {
    LastWin = won;
    ShowActionRefusal(won);
  }));
  // A number over each crew member's hit on the indicator layer, projected
  // through the raid camera.
  progress.SetRaidDamageAction([](std::int64_t damage, glm::vec3 at, bool critical) {
    if (auto* top = dynamic_cast<CPlayerTopUI*>(Panel(GameUIEnum::PlayerTopUI)))
      top->AddDamageUI(static_cast<std::uint64_t>(std::max<std::int64_t>(damage, 0)), at, critical);
  });
}

// Hiding goes no further than the base call. Showing resets the fade flag first, so a crew that
// becomes ready during the fade can't bring up the fire button early.
void CRaidOperationUI::ShowUI(std::uint8_t RaidId, std::int32_t playerpower, bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  UIAnimationState = false;
  CurRaidId = RaidId;
  SetWidgetText(RootMainUI.Find("Top/PlayerPower/Text_PlayerPower"), fmt::format("{0}", playerpower));
  RootMainUI.SetAsLastSibling();
  if (auto* image = RootMainUI.GetComponent<engine::ui::Image>()) image->SetAlpha(1.0f);
  // The order inside matters. The flag must be set before SetExtinguishingActive, which hides the
  // button without it, and that call must follow SetChildUIActive, which shows every child
  // including a button whose crew isn't ready.
  engine::Tweens::Fade(RootMainUI, 0.0f, 1.5f).OnComplete(Guard([this] {
    UIAnimationState = true;
    SetChildUIActive(true);
    // The crew may have set off during the fade.
    SetExtinguishingActive(CPlayerController::GetInstance().RaidBattleRunning() && crewReady_);
  }));
  // Hides the controls until the fade completes. The raid view is no longer a child of this root,
  // so it is not switched off with them.
  SetChildUIActive(false);
  AudioManager::PlayBGSound(kBattleMusic, true, true);
}

void CRaidOperationUI::SetChildUIActive(bool ActiveState) {
  if (engine::Object* root = RootMainUI.Get())
    for (const engine::ObjectHandle& child : root->children()) SetWidgetActive(child, ActiveState);
}

void CRaidOperationUI::RefreshRaidData(std::int32_t RaidID, const std::vector<std::uint8_t>& FiremanDataList) {
  CurRaidId = static_cast<std::uint8_t>(RaidID);
  CurFiremanDataList = FiremanDataList;
  // A new raid starts without a ready crew; a flag left from the last one would show the fire
  // button too soon.
  crewReady_ = false;
}

void CRaidOperationUI::InitRaidHpUI(std::int64_t RaidHp) {
  const CFireRaidData* row = RaidRow(CurRaidId);
  if (!row) return;
  // Set before RefreshRaidHp, which uses it as the divisor and as the second number of the text.
  CurMaxRaidHp = RaidHp;
  SetWidgetText(RootMainUI.Find("Top/FirePower/Text_Power"),
                GameCommon::MoneyConvertUnitToText(RaidRecommendedPower(RaidHp, row->LimitTime)));
  RefreshRaidTimeText(static_cast<float>(row->LimitTime), false);
  RefreshRaidHp(RaidHp);
}

// Rounds up, so 12.3 shows "13s" and the last fraction of a second still shows "1s"; zero appears
// only when the time is really up.
void CRaidOperationUI::RefreshRaidTimeText(float Time, bool) {
  SetWidgetText(CurRaidTimeText, fmt::format("{0}s", static_cast<std::int64_t>(std::ceil(Time))));
}

void CRaidOperationUI::RefreshRaidHp(std::int64_t CurRaidHP) {
  const std::int64_t shown = CurRaidHP > 0 ? CurRaidHP : 0;
  SetWidgetText(CurRaidHpText, GameCommon::MoneyConvertUnitToText(shown) + "/" +
                                   GameCommon::MoneyConvertUnitToText(CurMaxRaidHp));
  engine::Object* mask = CurRaidHpRectTransform.Get();
  auto* rect = mask ? mask->GetComponent<engine::ui::RectTransform>() : nullptr;
  // The text is already written by now; only the bar is skipped, which also avoids dividing by a
  // zero maximum.
  if (!rect || CurMaxRaidHp <= 0) return;
  // The part of the bar that is lost: with a width of 400, a maximum of 1000 and 250 left, the
  // inset is 400 * 750 / 1000 = 300, so the mask moves to x = 300 and is 100 wide. Capping the
  // health at the maximum keeps the inset from going negative.
  const float inset = CurMaxHpWidth * static_cast<float>(CurMaxRaidHp - std::min(shown, CurMaxRaidHp)) /
                      static_cast<float>(CurMaxRaidHp);
  rect->anchoredPosition = glm::vec2(inset, rect->anchoredPosition->y);
  rect->sizeDelta = glm::vec2(CurMaxHpWidth - inset, rect->sizeDelta->y);
}

// A true call is remembered even while the fade hides the button. If the crew is ready 1 s into
// the 1.5 s fade, nothing shows yet, and the fade's end reads crewReady_ and shows it. A false
// call only hides; RefreshRaidData and ShowResultUI clear the flag.
void CRaidOperationUI::SetExtinguishingActive(bool ActiveState) {
  if (ActiveState) crewReady_ = true;
  // Hidden during the opening fade; shown with the other controls after it.
  SetWidgetActive(ExtinguishingTransfrom, ActiveState && UIAnimationState);
}

void CRaidOperationUI::OnExtinguishingClick(GameEventTriggerType type) {
  // The toolkit announces a possible drag right after every press: it is
  // part of the press, not an end of it.
  if (type == GameEventTriggerType::InitializePotentialDrag) return;
  // Game time runs at double speed while the button is held; any event other than a press sets it
  // back to normal.
  engine::Time::SetTimeScale(type == GameEventTriggerType::PointerDown || type == GameEventTriggerType::Press ? 2.0f
                                                                                                            : 1.0f);
  PlayClickSound();
}

void CRaidOperationUI::ShowResultUI(bool WinState, std::int32_t RaidID) {
  // A dialog still open is destroyed first, since its handle is about to be overwritten and
  // nothing else here would remove it.
  if (DialogObject) engine::World::Get().Destroy(DialogObject);
  crewReady_ = false;
  SetExtinguishingActive(false);
  // The raid can end while the button is still held down, so normal speed is restored here and
  // doesn't depend on a release event.
  engine::Time::SetTimeScale(1.0f);
  DialogObject = InstantiateUI(WinState ? "Success_Dialog" : "Failed_Dialog", "PromptUI");
  engine::Object* dialog = DialogObject.Get();
  if (!dialog) {
    // No dialog to leave by: back to the station at once.
    EndRaidScene(true);
    CloseUI();
    return;
  }
  // The handler is copied into the listener, which lives on after this local helper is gone.
  // Events other than a click are ignored.
  const auto onClick = [this](engine::ObjectHandle control, void (CRaidOperationUI::*handler)()) {
    XPointEvent::AutoAddListener(control, Guard([this, handler](GameEventTriggerType t, const std::any&,
                                                                engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) (this->*handler)();
                                 }));
  };
  if (WinState) {
    SetWidgetText(dialog->Find("ImageBG/TextTop"), TipsText(2022));
    SetWidgetText(dialog->Find("ImageBG/ImageTalkBG/TextContent"), TipsText(2023));
    // Without a table row the dialog still opens, only with no reward lines.
    if (const CFireRaidData* row = RaidRow(RaidID))
      for (const RaidRewardShown& r : RaidRewardList(*row, CGameDataMgr::Instance().ShopDataMgr, true))
        AddRewardUI(r.Icon, r.Amount, dialog->Find("ImageBG/ImageRewardBG"));
    onClick(dialog->Find("ImageBG/ButtonOk"), &CRaidOperationUI::OnReceiveAwardClick);
  } else {
    onClick(dialog->Find("ImageBG/ButtonOk"), &CRaidOperationUI::OnRaidAgainClick);
    onClick(dialog->Find("ImageBG/ButtonOk (1)"), &CRaidOperationUI::OnRaidBackToClick);
    onClick(dialog->Find("ImageBG/ImageRewardBG/reward/ImageRewardIcon"), &CRaidOperationUI::OnGameShopClick);
    onClick(dialog->Find("ImageBG/ImageRewardBG/reward2/ImageRewardIcon"), &CRaidOperationUI::OnGameShopClick);
  }
}

// An empty icon name leaves the template's sprite in place. The layout is rebuilt last, once the
// amount is set, so it is computed with the final text.
void CRaidOperationUI::AddRewardUI(const std::string& IconName, std::int64_t RewardValue, engine::ObjectHandle parent) {
  engine::ObjectHandle row = InstantiateUI("RewardContent", parent);
  if (!row) return;
  if (!IconName.empty()) SetWidgetSprite(row.Find("ImageRewardIcon"), IconName);
  SetWidgetText(row.Find("Text_Num"), "X" + GameCommon::MoneyConvertUnitToText(RewardValue));
  engine::ui::LayoutRebuilder::ForceRebuild(*row.Get());
}

// Removes the raid scene, then brings back the HUD. The information bar returns only on request:
// the retry path leaves it out because it goes straight to the raid panel.
void CRaidOperationUI::EndRaidScene(bool showBar) {
  CPlayerController::GetInstance().DestoryDuplicate(true);
  if (showBar)
    if (CBaseUI* bar = Panel(GameUIEnum::InformationUI)) bar->ShowUI(true);
  if (CBaseUI* hud = Panel(GameUIEnum::MainUI)) hud->ShowUI(true);
}

void CRaidOperationUI::OnReceiveAwardClick() {
  const CFireRaidData* row = RaidRow(CurRaidId);
  if (!row) return;
  GuideUIClickState = true;
  EndRaidScene(true);
  // Credited when the fire went out: these only show what was paid.
  if (auto* bar = dynamic_cast<CInformationUI*>(Panel(GameUIEnum::InformationUI))) {
    const CActionGrant& paid = LastWin.Granted;
    // One currency animation at most, in the order coins, diamonds, wood; medals are separate. A
    // win of 500 coins, 20 wood and 3 medals plays the gold animation and the medal effect, and
    // the wood gets none.
    if (paid.Coins > 0) bar->PlayCurrencyShow(30, 50, CurrencyType::Gold, {});
    else if (paid.Diamonds > 0) bar->PlayCurrencyShow(30, 50, CurrencyType::Diamond, {});
    else if (paid.Wood > 0) bar->PlayCurrencyShow(30, 50, CurrencyType::XCurrency, {});
    if (paid.Medals != 0) bar->PlayCurrentMedalEffect(0);
  }
  if (!LastWin.Granted.Cards.empty())
    if (auto* shop = dynamic_cast<CShopUI*>(Panel(GameUIEnum::ShopUI))) shop->ShowDrawnCards(LastWin.Granted.Cards);
  CloseUI();
  PlayClickSound();
}

void CRaidOperationUI::OnRaidAgainClick() {
  // Copied before the scene is torn down, so the raid panel reopens on the level just lost even if
  // CurRaidId changes on the way.
  const std::uint8_t level = CurRaidId;
  EndRaidScene(false);
  if (auto* raid = dynamic_cast<CFireRaidUI*>(Panel(GameUIEnum::FireRaidUI))) {
    raid->ShowUI(true);
    raid->ShowRaidInfo(level);
  }
  CloseUI();
  PlayClickSound();
}

void CRaidOperationUI::OnRaidBackToClick() {
  EndRaidScene(true);
  CloseUI();
  PlayClickSound();
}

// Opens the shop and then leaves the raid just as the back button does, including the close and
// the click sound.
void CRaidOperationUI::OnGameShopClick() {
  if (CBaseUI* shop = Panel(GameUIEnum::ShopUI)) shop->ShowUI(true);
  OnRaidBackToClick();
}

// The dialog hangs under "PromptUI", so destroying this panel's root would not take it along.
// Clearing the handle lets DestoryUI make the same check without destroying it twice.
void CRaidOperationUI::CloseUI() {
  if (DialogObject) engine::World::Get().Destroy(DialogObject);
  DialogObject = {};
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::RaidOperationUI);
}

// Repeats the dialog clean-up for a panel that is destroyed without going through CloseUI. The
// raid view was moved out of the root in FindBattleControls, so it too has to be removed here.
void CRaidOperationUI::DestoryUI() {
  if (DialogObject) engine::World::Get().Destroy(DialogObject);
  DialogObject = {};
  if (RaidView) engine::World::Get().Destroy(RaidView);
  RaidView = {};
  CBaseUI::DestoryUI();
}
