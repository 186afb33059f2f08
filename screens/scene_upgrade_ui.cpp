/*
 * Builds the map list and takes an unlock from the tap to the reload. InitMapData fills
 * CurMapDataDictionary with pairs of list item and table row; the later steps find an item again
 * by the address of its row. A tap reaches OnSceneUpgradeEvent, which either says what is missing
 * or opens the confirm dialog, and a yes there leads to UnlockMap. BgTransfrom doubles as the open
 * flag: CloseUI empties it, while bg_ keeps the same object for the closing slide. unlocking_
 * blocks further taps once an unlock has gone through.
 */
#include "screens/scene_upgrade_ui.h"

#include <any>
#include <optional>
#include <string>

#include "core/game_common.h"
#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "simulation/map_unlock.h"
#include "simulation/player_controller.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/custom_dialog.h"
#include "ui/game_ui_manager.h"
#include "ui/panel_controls.h"
#include "ui/roll_text_ui.h"
#include "ui/table_text.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr const char* kClose = "BG/Button_Close";
constexpr const char* kUnlock = "Unlock";
constexpr const char* kStars = "Unlock/Text_Num";
constexpr const char* kName = "Text_Name";
constexpr const char* kInfo = "Text_Info";
constexpr const char* kStatus = "Text_Status";
constexpr const char* kButton = "Button_lock";
constexpr const char* kPrice = "Button_lock/GameObject/Text";
constexpr const char* kLock = "Lock";
constexpr const char* kRate = "Image/Text";
constexpr const char* kIcon = "Image_Icon";
constexpr const char* kNew = "NewBg";
constexpr float kSlideSeconds = 0.2f;
constexpr std::uint32_t kStarsNeededTips = 1013;
constexpr std::uint32_t kCoinsNeededTips = 1017;
constexpr std::uint32_t kUnlockConfirmTips = 5201;

// A tap on a map the player cannot open yet says what is missing.
void ShowWhyLocked(const CMapData& row) {
  auto& progress = CPlayerController::GetInstance();
  const CLocalPlayerData& player = progress.PlayerData();
  const CTipsDataMgr& tips = CGameDataMgr::Instance().TipsDataMgr;
  std::optional<std::string> text;
  // Only the map right after the current one gets an answer: at map level 3, a tap on level 4 is
  // explained and one on level 5 is not. A negative price also ends here. The sum is done in 64
  // bits so that the + 1 cannot overflow.
  if (row.LockConditon < 0 || std::int64_t{row.Level} != std::int64_t{progress.MapLevel()} + 1) return;
  // Stars come first, so a player short of both hears only about the stars. The coin tip names the
  // gap, not the price: with a price of 5000 and 3200 held, it shows 1800.
  if (player.PlayerStar() < std::int64_t{row.StarConditon})
    text = tips.GetTipsText(kStarsNeededTips, {std::any(row.StarConditon)});
  else if (player.PlayerCoin() < std::int64_t{row.LockConditon})
    text = tips.GetTipsText(kCoinsNeededTips, {std::any(GameCommon::MoneyConvertUnitToText(
                                                  std::int64_t{row.LockConditon} - player.PlayerCoin()))});
  if (text) CRollTextUI::Instance().AddVerticalRollText(*text);
}
}  // namespace

std::vector<TemplateChildPaths> CSceneUpgradeUI::TemplatePaths() {
  return {{TemplateName, {"BG", kClose, List}},
          {ItemTemplate, {kStars, kName, kInfo, kStatus, kButton, kPrice, kLock, kRate, kIcon, kNew}},
          {IconTemplate, {""}}};
}

void CSceneUpgradeUI::InitUI() {
  if (!BuildFromTemplate(TemplateName, "UI")) return;
  BgTransfrom = bg_ = RootMainUI.Find("BG");
  // The template's own height is where the panel starts its opening slide and where CloseUI sends
  // it back to.
  if (engine::Object* bg = bg_.Get()) SceneUpgradeY = bg->transform().localPosition.y;
}

void CSceneUpgradeUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  // BgTransfrom is empty once CloseUI has run, so a panel that is sliding out is not filled and
  // slid in again.
  if (!activeState || !RootMainUI || !BgTransfrom.IsValid()) return;
  InitMapData();
  UIAnimationState = false;
  // The close button gets its listener only when the slide has ended, so a tap during the opening
  // does not reach OnCloseUIEvent.
  engine::Tweens::LocalMoveY(bg_, 0.0f, kSlideSeconds).OnComplete(Guard([this] {
    UIAnimationState = true;
    XPointEvent::AutoAddListener(RootMainUI.Find(kClose),
                                 Guard([this](GameEventTriggerType t, const std::any& m,
                                              engine::ui::PointerEventData* d) { OnCloseUIEvent(t, m, d); }));
  }));
}

void CSceneUpgradeUI::InitMapData() {
  engine::Object* list = RootMainUI ? RootMainUI.Find(List).Get() : nullptr;
  if (!list) return;
  for (engine::ObjectHandle child : list->children()) engine::World::Get().Destroy(child);
  // The old pairs hold handles to the items just destroyed, so they must go before new ones are
  // added.
  CurMapDataDictionary.clear();
  const CGameDataMgr& data = CGameDataMgr::Instance();
  auto& progress = CPlayerController::GetInstance();
  const std::int32_t level = progress.MapLevel();
  std::vector<const CMapData*> rows;
  data.MapDataMgr.GetAllMapData(rows);
  for (const CMapData* row : rows) {
    if (!row) continue;
    engine::ObjectHandle item = InstantiateUI(ItemTemplate, list->handle());
    engine::Object* o = item.Get();
    if (!o) return;  // logged by the template lookup
    // The stars a map asks for matter only until it is reached.
    SetWidgetActive(o->Find(kUnlock), level < row->Level);
    SetWidgetText(o->Find(kStars), std::to_string(row->StarConditon));
    SetWidgetText(o->Find(kName), row->Name);
    SetWidgetText(o->Find(kInfo), TableLineBreaks(row->Describe));
    RefreshMapText(item, *row);
    SetWidgetText(o->Find(kPrice), GameCommon::MoneyConvertUnitToText(row->LockConditon));
    // A price of -1 marks a map that cannot be bought: it shows the lock, and its button stays
    // hidden below whatever the player's level.
    SetWidgetActive(o->Find(kLock), row->LockConditon == -1);
    SetWidgetText(o->Find(kRate), TipsText(2021, {std::any(row->MoneyRate)}));
    SetWidgetSprite(o->Find(kIcon), row->IconPrefab);
    engine::ObjectHandle button = o->Find(kButton);
    // At map level 3, map 3 has no button because it is reached, map 5 with a price of 200 has
    // one, and map 5 with -1 has none.
    SetWidgetActive(button, row->LockConditon != -1 && level < row->Level);
    if (level < row->Level) {
      // A button that is off still gets the listener, since OnSceneUpgradeEvent answers a tap on
      // it with the reason. The row pointer travels as the message and must keep the exact type
      // const CMapData*, which the handler casts to.
      SetWidgetInteractable(button, QueryMapUnlock(*row).Allowed());
      XPointEvent::AutoAddListener(
          button,
          Guard([this](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) { OnSceneUpgradeEvent(t, m, d); }),
          std::any(row));
    }
    if (engine::ObjectHandle icons = o->Find(kNew))
      for (const std::string& sprite : row->MapIconList) SetWidgetSprite(InstantiateUI(IconTemplate, icons), sprite);
    CurMapDataDictionary.emplace_back(item, row);
  }
  // Registered after the loop, when the pairs that RefreshUpgradeUI walks are complete.
  KeepListener(progress.PlayerData().AddListenerPlayerCoinAction(Guard([this](std::int64_t coins) { RefreshUpgradeUI(coins); })));
}

// At map level 3, map 2 gets tip 2019, map 3 gets tip 2020, and map 4 has its status hidden. The
// level is read afresh on each call, so UnlockMap can use this to show the new state.
void CSceneUpgradeUI::RefreshMapText(engine::ObjectHandle CurMapDataObject, const CMapData& CurMapData) {
  engine::Object* item = CurMapDataObject.Get();
  if (!item) return;
  const std::int32_t level = CPlayerController::GetInstance().MapLevel();
  engine::ObjectHandle status = item->Find(kStatus);
  SetWidgetActive(status, level >= CurMapData.Level);
  SetWidgetText(status, TipsText(level == CurMapData.Level ? 2020 : 2019));
}

// Judges with the coin amount handed in by the listener, and reads stars and level once for the
// whole list.
void CSceneUpgradeUI::RefreshUpgradeUI(std::int64_t Money) {
  auto& progress = CPlayerController::GetInstance();
  const std::int64_t stars = progress.PlayerData().PlayerStar();
  const std::int32_t level = progress.MapLevel();
  for (const auto& [item, row] : CurMapDataDictionary) {
    engine::ObjectHandle button = item.Find(kButton);
    const engine::Object* b = button.Get();
    // Hidden buttons belong to maps that are reached or cannot be bought, so they need no update.
    if (!b || !b->activeSelf()) continue;
    SetWidgetInteractable(button, CanUnlockMap(*row, Money, stars, level));
  }
}

void CSceneUpgradeUI::OnSceneUpgradeEvent(GameEventTriggerType type, const std::any& message,
                                          engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || unlocking_) return;
  // The pointer form of any_cast gives null for a message of another type instead of throwing.
  const CMapData* const* row = std::any_cast<const CMapData*>(&message);
  if (!row || !*row) return;
  engine::ObjectHandle button;
  for (const auto& [item, r] : CurMapDataDictionary)
    if (r == *row) button = item.Find(kButton);
  // Also stops a tap whose row is no longer in the list, since no button is then found.
  if (!button.IsValid()) return;
  if (!WidgetInteractable(button)) {
    PlayClickSound();
    ShowWhyLocked(**row);
    return;
  }
  PlayClickSound();
  // So many coins go at one tap only once the player has said yes.
  const CMapData* target = *row;
  // The message is only a reference and the answer comes later, so the callback captures the row
  // pointer itself.
  CCustomDialog::OpenCustomDialogWithFormatParams(
      kUnlockConfirmTips,
      Guard([this, target](std::any answer) {
        // Only an int equal to 1 counts as yes; any other answer, or one of another type, spends
        // nothing.
        const int* yes = std::any_cast<int>(&answer);
        if (yes && *yes == 1) UnlockMap(*target);
      }),
      {std::any(GameCommon::MoneyConvertUnitToText(target->LockConditon)), std::any(target->Name),
       std::any(target->MoneyRate)});
}

void CSceneUpgradeUI::UnlockMap(const CMapData& row) {
  // Checked again because the dialog may be answered after this screen was closed or after another
  // unlock went through.
  if (unlocking_ || !BgTransfrom.IsValid()) return;
  engine::ObjectHandle button;
  for (const auto& [item, r] : CurMapDataDictionary)
    if (r == &row) button = item.Find(kButton);
  const CActionResult unlocked = ExecuteMapUnlock(row);
  if (!unlocked.Allowed()) {  // too few coins or stars by now, or a refused save
    ShowActionRefusal(unlocked);
    return;
  }
  // Set only after the unlock succeeded, so a refusal leaves the list usable.
  unlocking_ = true;
  SetWidgetActive(button, false);
  // All items are redrawn because two change at once: going from level 3 to 4, map 3 turns from
  // current to passed and map 4 gets its status.
  for (const auto& [item, r] : CurMapDataDictionary) RefreshMapText(item, *r);
  // If no reload starts, the screen stays and must take taps again. Otherwise the flag stays set,
  // and further taps do nothing.
  if (!GameMain::ReloadGameMap()) unlocking_ = false;
}

void CSceneUpgradeUI::OnCloseUIEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  CloseUI();
  PlayClickSound();
}

void CSceneUpgradeUI::CloseUI() {
  if (!BgTransfrom.IsValid()) return;
  // Makes a second CloseUI return at the top, and keeps a late yes from the dialog from unlocking
  // anything.
  BgTransfrom = {};
  // The coin listener goes now, not with the slide.
  DropListeners();
  auto finish = Guard([] { CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::SceneUpgradeUI); });
  if (!bg_.Get()) {
    finish();
    return;
  }
  // An opening slide may still be running; without this, two tweens would pull the panel in
  // opposite directions.
  engine::Tweens::Kill(bg_);
  engine::Tweens::LocalMoveY(bg_, SceneUpgradeY, kSlideSeconds).OnComplete(finish);
}
