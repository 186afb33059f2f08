/*
 * Lists the raid levels, lets the player pick a squad for the open one and hands that squad to the
 * raid. The list is rebuilt from the player's progress at each show, while the squad popup is
 * created once, refilled by ShowRaidInfo and hidden between uses. Both lead through CurFireRaidId
 * and GoToFireRaidCardList, whose order of picking also decides where each model stands on the
 * stage. A countdown to the daily reset runs beside them and refreshes the list when it ends.
 * Starting the raid destroys this screen before the battle screen is shown, so the squad is copied
 * first.
 */
#include "activities/fire_raid_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "activities/raid_operation_ui.h"
#include "core/date_time.h"
#include "core/game_common.h"
#include "core/game_constant.h"
#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/card_visuals.h"
#include "simulation/building_assets.h"
#include "simulation/raid_daily_reset.h"
#include "simulation/raid_rules.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/raid_red_dot.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

// An index into the ColorDataList of the game constants, so the list needs at least nine entries
// for the tint to apply.
constexpr std::size_t kFinishedColour = 8;
constexpr std::uint32_t kSquadHintTips = 5205;

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

const CFireRaidData* RaidRow(std::uint8_t id) { return CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidData(id); }

// Does nothing when the registry returns no panel.
void ShowPanel(GameUIEnum which, bool shown) {
  if (CBaseUI* panel = CGameUIManager::GetInstance().GetGameUIObject(which)) panel->ShowUI(shown);
}

}  // namespace

void CFireRaidUI::RefreshFireRaidRedDianTips() { RefreshFireRaidRedDot(); }

std::int32_t CFireRaidUI::ComputeCardFightPower(std::uint8_t CardId, std::uint8_t cardLv) {
  // The leading :: picks the free function; without it the method would call itself without end.
  return ::ComputeCardFightPower(CardId, cardLv);
}

// Covers a screen that goes away without CloseUI or DestoryUI having stopped the countdown.
CFireRaidUI::~CFireRaidUI() { StopResetTimer(); }

std::vector<TemplateChildPaths> CFireRaidUI::TemplatePaths() {
  return {
      {"FireRaidPop",
       {"Bg", "Bg/Bg_Close", "Bg/BuildingContent/ObjInfo/Image_help", "Bg/BuildingContent/ObjInfo/Image/Text",
        "Bg/BuildingContent/ObjInfo/Image/Medal/Medal_Text", "Bg/BuildingContent/BuildLayout/Viewport/Content"}},
      {"FireRaidInfo",
       {"", "Text_Level", "FireFight/Text", "Power/Text_Power", "Image_lock", "Image_lock/Text", "Image_Finish",
        "Reward"}},
      {"FireUI",
       {"FireFightContent/BtnClose", "Button_Go", "Top/Fire_Hp_BG/Text_Fire_hp", "Top/Time/Text_Time",
        "Top/FirePower/Text_Power", "Top/PlayerPower/Text_PlayerPower", "TeamSelectEmpty/1", "TeamSelectEmpty/5",
        "FireFightContent/Viewport/Content", "Stage/Text_Hint"}},
      {"CardFireRaidSelectInfo",
       {"Image_IconBG", "Image_IconBG/Image_Icon", "Image/Text_Lev", "Image_Power_Bg/Text_Power", "Image_power/Text",
        "Image_NoPower", "Image_Select"}},
  };
}

void CFireRaidUI::InitUI() {
  if (!BuildFromTemplate("FireRaidPop", "UI")) return;
  // Later lookups start from Bg, so their paths leave out the "Bg/" that the template list above
  // carries.
  RaidTransform = RootMainUI.Find("Bg");
  if (engine::Object* bg = RaidTransform.Get()) RaidViewY = bg->transform().localPosition.y;
  RecordSlidePart(RaidTransform);
  XPointEvent::AutoAddListener(RaidTransform.Find("Bg_Close"),
                               Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t != GameEventTriggerType::PointerClick) return;
                                 PlayClickSound();
                                 CloseUI();
                               }));
  XPointEvent::AutoAddListener(RaidTransform.Find("BuildingContent/ObjInfo/Image_help"),
                               Guard([](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t == GameEventTriggerType::PointerClick) ShowPanel(GameUIEnum::MedalUI, true);
                               }));
  InitFireRaidResetTime();
}

void CFireRaidUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  // Refilled at each show, so medals, passed levels and owned cards are those of this moment.
  InitFireRaidInfo();
  PlayOpenSlide(0.2f);
  RootMainUI.SetAsLastSibling();
}

void CFireRaidUI::InitFireRaidResetTime() {
  const DateTime reset = ComputeRaidResetTime();
  // The difference of the two converted times is the length of the countdown.
  FireRaidResetTime = GameCommon::ConvertDataTimeToLong(reset) - GameCommon::ConvertDataTimeToLong(DateTime::Now());
  // The old timer is retired before a new one is made; otherwise two would write the same label.
  StopResetTimer();
  FireRaidResetTimer = std::make_shared<CTimerPersecondCall>(
      static_cast<float>(FireRaidResetTime), Guard([this](const std::vector<std::any>& args) {
        // The cast by pointer yields null when the argument is not a float. A missing or foreign
        // argument thus counts as 0 and restarts the countdown.
        const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
        FireRaidResetTimerCall(left ? *left : 0.0f);
      }));
  CTimerManager::Instance().RegisterTimer(FireRaidResetTimer);
  // Written here as well, so the label does not keep its template text until the first tick.
  SetWidgetText(RaidTransform.Find("BuildingContent/ObjInfo/Image/Text"),
                GameCommon::FormatTime(static_cast<float>(FireRaidResetTime)) + "后重置");
}

void CFireRaidUI::FireRaidResetTimerCall(float RemainTime) {
  // Rounded up, so the label reaches 1 and not 0 in the last second: 59.2 shows as 60 and 0.3 as
  // 1, and the restart comes at 0.
  const auto s = static_cast<std::int64_t>(std::ceil(RemainTime));
  if (s <= 0) {
    // Midnight: the check resets the day, and the list shows the new day.
    InitFireRaidResetTime();
    InitFireRaidInfo();
    return;
  }
  SetWidgetText(RaidTransform.Find("BuildingContent/ObjInfo/Image/Text"),
                GameCommon::FormatTime(static_cast<float>(s)) + "后重置");
}

void CFireRaidUI::StopResetTimer() {
  // The flag tells the timer manager to drop the timer; the reset by itself would only give up
  // this screen's pointer. Calling this with no timer, or twice, does nothing.
  if (FireRaidResetTimer) FireRaidResetTimer->SetDeleteFlag(true);
  FireRaidResetTimer.reset();
}

void CFireRaidUI::InitFireRaidInfo() {
  engine::ObjectHandle content = RaidTransform.Find("BuildingContent/BuildLayout/Viewport/Content");
  auto& world = engine::World::Get();
  // Removes the items this method made, known from LevelItems, before it builds new ones; without
  // this a second show would list the levels twice.
  for (engine::ObjectHandle& item : LevelItems)
    if (item) world.Destroy(item);
  LevelItems.clear();
  const CLocalPlayerData& player = Player();
  SetWidgetText(RaidTransform.Find("BuildingContent/ObjInfo/Image/Medal/Medal_Text"),
                fmt::format("{0}", player.MedalCount()));
  const std::uint32_t passed = player.PassFireRaidLv();
  // Exactly one level is open, the one after the last passed. With 3 passed, levels 1 to 3 are
  // finished, 4 is open and 5 onwards are locked.
  const std::uint32_t open = passed + 1;
  const std::uint32_t grade = RaidMedalGrade(player.MedalCount());
  const GameConstant* tuning = GameConstant::GetInstance();
  for (const auto& [id, row] : CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidDataDic()) {
    engine::ObjectHandle item = InstantiateUI("FireRaidInfo", content);
    // Without the item template the list ends here; items already made stay and are tracked for
    // the next rebuild.
    if (!item) return;
    LevelItems.push_back(item);
    // The grade counts from 0 and is shown from 1: grade 0 with row 3 reads "Level:1-3".
    SetWidgetText(item.Find("Text_Level"), fmt::format("Level:{0}-{1}", grade + 1, row.ID));
    SetWidgetText(item.Find("FireFight/Text"), fmt::format("X{0}", row.MaxMemberNum));
    // The recommendation follows from the health at the current medal count and the time limit,
    // the same sum the squad popup shows.
    SetWidgetText(item.Find("Power/Text_Power"), GameCommon::MoneyConvertUnitToText(RaidRecommendedPower(
                                                     RaidShownHp(row, player.MedalCount()), row.LimitTime)));
    // Both marks start hidden, and the branches below switch on the one that applies.
    SetWidgetActive(item.Find("Image_lock"), false);
    SetWidgetActive(item.Find("Image_Finish"), false);
    if (row.ID == open) {
      // The very first raid also asks for two different cards. Until then its item looks locked,
      // says why, and gets no click listener.
      if (passed == 0 && player.GetCardDic().size() < 2) {
        SetWidgetActive(item.Find("Image_lock"), true);
        SetWidgetText(item.Find("Image_lock/Text"), "拥有两种卡牌后解锁");
      } else {
        // Copied for the listener, which runs long after this loop. Finished and locked levels get
        // no listener, so a click there opens nothing.
        const std::uint8_t level = row.ID;
        XPointEvent::AutoAddListener(item, Guard([this, level](GameEventTriggerType t, const std::any&,
                                                                engine::ui::PointerEventData*) {
                                       if (t != GameEventTriggerType::PointerClick) return;
                                       // Hidden while the squad popup is open;
                                       // onCloseRaidHeroSelectUI shows it again.
                                       ShowPanel(GameUIEnum::InformationUI, false);
                                       PlayClickSound();
                                       ShowRaidInfo(level);
                                     }));
      }
    } else if (row.ID > open) {
      SetWidgetActive(item.Find("Image_lock"), true);
    } else if (row.ID <= passed) {
      if (auto* image = item.GetComponent<engine::ui::Image>();
          image && tuning && tuning->ColorDataList.size() > kFinishedColour)
        image->color = tuning->ColorDataList[kFinishedColour].color;
      SetWidgetActive(item.Find("Image_Finish"), true);
    }
    // A passed level gets an empty list, so all its reward slots are hidden below.
    const std::vector<RaidRewardShown> rewards =
        row.ID > passed ? RaidRewardList(row, CGameDataMgr::Instance().ShopDataMgr, false) : std::vector<RaidRewardShown>{};
    if (engine::Object* slots = item.Find("Reward").Get())
      for (std::size_t i = 0; i < slots->childCount(); ++i) {
        engine::ObjectHandle slot = slots->child(i)->handle();
        // The template fixes the number of slots: with 3 slots and 2 rewards the third is hidden,
        // and a reward beyond the last slot is not shown.
        const bool used = i < rewards.size();
        SetWidgetActive(slot, used);
        if (!used) continue;
        SetWidgetSprite(slot.Find("Image"), rewards[i].Icon);
        SetWidgetText(slot.Find("Text"), fmt::format("X{0}", rewards[i].Amount));
      }
  }
}

// Opens the squad popup for a level with an empty squad. Returns false when the level has no row
// or the popup cannot be created.
bool CFireRaidUI::ShowRaidInfo(std::uint8_t raidId) {
  const CFireRaidData* row = RaidRow(raidId);
  if (!row) return false;
  CurFireRaidId = raidId;
  // Created and wired on first use only. Adding the listeners again at each opening would run them
  // several times per click.
  if (!RaidHeroSelectUI) {
    RaidHeroSelectUI = InstantiateUI("FireUI", "UI");
    if (!RaidHeroSelectUI) return false;
    XPointEvent::AutoAddListener(RaidHeroSelectUI.Find("FireFightContent/BtnClose"),
                                 Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) onCloseRaidHeroSelectUI();
                                 }));
    // The listener reads CurFireRaidId when clicked, so the reused popup starts the level opened
    // last. goToken_ keeps the registration until DestoryUI.
    if (engine::Object* go = RaidHeroSelectUI.Find("Button_Go").Get())
      if (auto* button = go->GetComponent<engine::ui::Button>())
        goToken_ = std::make_shared<ListenerToken>(
            button->onClick.AddListener(Guard([this] { onGoToFireRaid(CurFireRaidId); })));
  }
  engine::Object* popup = RaidHeroSelectUI.Get();
  // Off until a card is picked; onSelectHeroFightFire switches it with the squad.
  if (auto* go = popup->Find("Button_Go").Get())
    if (auto* button = go->GetComponent<engine::ui::Button>()) button->interactable = false;
  const std::uint32_t medals = Player().MedalCount();
  const std::uint32_t hp = RaidShownHp(*row, medals);
  SetWidgetText(popup->Find("Top/Fire_Hp_BG/Text_Fire_hp"), fmt::format("{0}", hp));
  SetWidgetText(popup->Find("Top/Time/Text_Time"), fmt::format("{0}s", row->LimitTime));
  SetWidgetText(popup->Find("Top/FirePower/Text_Power"),
                GameCommon::MoneyConvertUnitToText(RaidRecommendedPower(hp, row->LimitTime)));
  SetWidgetText(popup->Find("Top/PlayerPower/Text_PlayerPower"), "0");
  // A place the level does not have shows no marker (the popup is reused across levels).
  if (engine::Object* places = popup->Find("TeamSelectEmpty").Get())
    for (engine::ObjectHandle place : places->children()) SetWidgetActive(place, false);
  for (int i = 1; i <= row->MaxMemberNum; ++i) SetWidgetActive(popup->Find(fmt::format("TeamSelectEmpty/{0}", i)), true);

  // The owned cards by power, strongest first; equal powers keep their order.
  engine::ObjectHandle content = popup->Find("FireFightContent/Viewport/Content");
  if (engine::Object* c = content.Get())
    for (const engine::ObjectHandle& old : c->children()) engine::World::Get().Destroy(old);
  std::vector<std::pair<std::int32_t, const RoleCardData*>> cards;
  // The same call, with level 0, feeds SquadPower, so the order of the cards and the squad's total
  // rest on the same figures.
  for (const auto& [id, card] : Player().GetCardDic()) cards.emplace_back(::ComputeCardFightPower(id, 0), &card);
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [power, card] : cards) {
    const CCardData* cardRow = nullptr;
    // An owned card without a row in the card table is left out of the choice.
    if (!CGameDataMgr::Instance().CardDataMgr.GetCardData(card->nCardId, cardRow)) continue;
    engine::ObjectHandle item = InstantiateUI("CardFireRaidSelectInfo", content);
    engine::Object* itemObject = item.Get();
    if (!itemObject) break;
    // The name is part of a path: the tick of card 12 is found later as "Content/12/Image_Select".
    // Another name here would leave the ticks dead.
    itemObject->SetName(fmt::format("{0}", card->nCardId));
    SetWidgetSprite(item.Find("Image_IconBG"), CardQualityLooks(cardRow->Quality).Background);
    SetWidgetSprite(item.Find("Image_IconBG/Image_Icon"), cardRow->Icon);
    SetWidgetText(item.Find("Image/Text_Lev"), fmt::format("{0}", card->nCardLv));
    SetWidgetText(item.Find("Image_Power_Bg/Text_Power"), fmt::format("{0}", power));
    SetWidgetText(item.Find("Image_power/Text"), fmt::format("{0}", card->nCanFightTimes));
    SetWidgetActive(item.Find("Image_Select"), false);
    SetWidgetActive(item.Find("Image_NoPower"), card->nCanFightTimes == 0);
    // A card with no fights left stays visible with its mark but gets no listener, so it cannot
    // join the squad.
    if (card->nCanFightTimes == 0) continue;
    const std::uint8_t cardId = card->nCardId;
    XPointEvent::AutoAddListener(
        item.Find("Image_IconBG"),
        Guard([this, cardId](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
          if (t == GameEventTriggerType::PointerClick) onSelectHeroFightFire(cardId);
        }));
  }
  popup->SetActive(true);
  popup->SetAsLastSibling();
  UnloadFightRoleModel();
  // The popup may still hold the squad of its last use; emptying it matches the "0" power and the
  // disabled button set above.
  GoToFireRaidCardList.clear();
  ShowFightRoleModel();
  ShowSquadHint();
  return true;
}

void CFireRaidUI::ShowSquadHint() {
  engine::ObjectHandle hint = RaidHeroSelectUI.Find("Stage/Text_Hint");
  SetWidgetText(hint, TipsText(kSquadHintTips));
  // The hint is visible only while no card is picked.
  SetWidgetActive(hint, GoToFireRaidCardList.empty());
}

// Toggles a card in the squad and tells the caller what happened: 1 added, 2 taken out, 3 no row
// for the current level.
std::uint8_t CFireRaidUI::AddCardToGoList(std::uint8_t cardId) {
  const CFireRaidData* row = RaidRow(CurFireRaidId);
  if (!row) return 3;
  auto it = std::find(GoToFireRaidCardList.begin(), GoToFireRaidCardList.end(), cardId);
  if (it != GoToFireRaidCardList.end()) {
    GoToFireRaidCardList.erase(it);
    return 2;
  }
  // A full squad drops its oldest pick to make room. With two places and cards 4 and 7 chosen,
  // picking 9 leaves 7 and 9. The check for an empty list protects front().
  if (!GoToFireRaidCardList.empty() && GoToFireRaidCardList.size() >= row->MaxMemberNum) {
    // The caller updates the tick of the clicked card only, so the tick of the card pushed out is
    // cleared here.
    SetWidgetActive(RaidHeroSelectUI.Find(fmt::format("FireFightContent/Viewport/Content/{0}/Image_Select",
                                                      GoToFireRaidCardList.front())),
                    false);
    GoToFireRaidCardList.erase(GoToFireRaidCardList.begin());
  }
  GoToFireRaidCardList.push_back(cardId);
  return 1;
}

std::int64_t CFireRaidUI::SquadPower() const {
  // Summed in 64 bits, so several strong cards cannot overflow; onGoToFireRaid narrows the total.
  std::int64_t power = 0;
  for (std::uint8_t id : GoToFireRaidCardList) power += ::ComputeCardFightPower(id, 0);
  return power;
}

void CFireRaidUI::onSelectHeroFightFire(std::uint8_t cardId) {
  PlayClickSound();
  const std::uint8_t result = AddCardToGoList(cardId);
  engine::ObjectHandle tick =
      RaidHeroSelectUI.Find(fmt::format("FireFightContent/Viewport/Content/{0}/Image_Select", cardId));
  // Result 3 changes no tick, as the squad is unchanged.
  if (result == 1) SetWidgetActive(tick, true);
  else if (result == 2) SetWidgetActive(tick, false);
  SetWidgetText(RaidHeroSelectUI.Find("Top/PlayerPower/Text_PlayerPower"), fmt::format("{0}", SquadPower()));
  ShowFightRoleNumIcon();
  // The whole stage is rebuilt, since taking out one card moves those after it: with 4, 7 and 9
  // picked, removing 4 puts 7 on the first place.
  UnloadFightRoleModel();
  ShowFightRoleModel();
  ShowSquadHint();
  if (engine::Object* go = RaidHeroSelectUI.Find("Button_Go").Get())
    if (auto* button = go->GetComponent<engine::ui::Button>()) button->interactable = !GoToFireRaidCardList.empty();
}

void CFireRaidUI::ShowFightRoleNumIcon() {
  const CFireRaidData* row = RaidRow(CurFireRaidId);
  if (!row) return;
  // First shows the markers of all places, then hides those now taken. With 3 places and 2 cards
  // only marker 3 stays, and a removed card gets its marker back.
  for (int i = 1; i <= row->MaxMemberNum; ++i)
    SetWidgetActive(RaidHeroSelectUI.Find(fmt::format("TeamSelectEmpty/{0}", i)), true);
  for (std::size_t i = 1; i <= GoToFireRaidCardList.size(); ++i)
    SetWidgetActive(RaidHeroSelectUI.Find(fmt::format("TeamSelectEmpty/{0}", i)), false);
}

void CFireRaidUI::ShowFightRoleModel() {
  // Looked up by name in the world when the handle is empty, then kept; without a stage the popup
  // works but shows no models.
  if (!ShowFightRoleObj) ShowFightRoleObj = engine::World::Get().Find("CameraRoleShow");
  if (!ShowFightRoleObj) return;
  for (std::size_t p = 0; p < GoToFireRaidCardList.size(); ++p) {
    const CCardData* row = nullptr;
    if (!CGameDataMgr::Instance().CardDataMgr.GetCardData(GoToFireRaidCardList[p], row)) continue;
    // Places are named from 1 while the squad is indexed from 0, so the first pick stands on "1".
    // A card without a row leaves its place empty.
    engine::ObjectHandle place = ShowFightRoleObj.Find(fmt::format("{0}", p + 1));
    if (place) InstantiateBuildingAsset(row->Prefab, place);
  }
}

void CFireRaidUI::UnloadFightRoleModel() {
  if (!ShowFightRoleObj) ShowFightRoleObj = engine::World::Get().Find("CameraRoleShow");
  engine::Object* stage = ShowFightRoleObj.Get();
  if (!stage) return;
  // Goes by the places, not by the squad, so it also clears models whose cards have already left
  // the list. One child per place is removed, matching the single model ShowFightRoleModel puts
  // there.
  for (std::size_t p = 1; p <= stage->childCount(); ++p) {
    engine::Object* place = stage->Find(fmt::format("{0}", p)).Get();
    if (place && place->childCount() > 0) engine::World::Get().Destroy(place->child(0)->handle());
  }
}

void CFireRaidUI::onCloseRaidHeroSelectUI() {
  // The stage lies outside the popup, so hiding the popup would leave the models standing.
  UnloadFightRoleModel();
  ShowPanel(GameUIEnum::InformationUI, true);
  PlayClickSound();
  engine::Object* popup = RaidHeroSelectUI.Get();
  if (!popup) return;
  if (engine::Object* c = popup->Find("FireFightContent/Viewport/Content").Get())
    for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) engine::World::Get().Destroy(*it);
  // Hidden, not destroyed: the next ShowRaidInfo reuses it with its listeners and clears the old
  // squad.
  popup->SetActive(false);
}

void CFireRaidUI::onGoToFireRaid(std::uint8_t RaidId) {
  PlayClickSound();
  if (GoToFireRaidCardList.empty()) return;
  XPointEvent::ExcuteCallBackState = true;
  // Copied because the list belongs to this screen, which is destroyed below while the raid still
  // needs the squad.
  const std::vector<std::uint8_t> squad = GoToFireRaidCardList;
  // The battle screen takes 32 bits, so a larger total is capped: 3000000000 becomes 2147483647
  // instead of wrapping to a negative number.
  const auto power = static_cast<std::int32_t>(std::min<std::int64_t>(SquadPower(), INT32_MAX));
  UnloadFightRoleModel();
  // From here on only locals and parameters are used, as the members may be gone.
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::FireRaidUI);
  if (auto* battle = dynamic_cast<CRaidOperationUI*>(
          CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::RaidOperationUI)))
    battle->ShowUI(RaidId, power, true);
  ShowPanel(GameUIEnum::MainUI, false);
  // Comes last, after the battle screen is shown and the main UI hidden.
  CPlayerController::GetInstance().ExecutionDuplicateLogic(RaidId, squad);
}

void CFireRaidUI::CloseUI() {
  // An empty RaidTransform means the screen is closing already, so a second click does not start
  // the slide again.
  if (!RaidTransform) return;
  RaidTransform = {};
  // Stopped before the slide, so no tick rewrites the label or rebuilds the list while the screen
  // leaves.
  StopResetTimer();
  UnloadFightRoleModel();
  PlayCloseSlide(0.3f);
}

void CFireRaidUI::DestoryUI() {
  StopResetTimer();
  goToken_.reset();
  // The popup was created under "UI" beside this panel, not inside it, so it has to be destroyed
  // separately.
  if (RaidHeroSelectUI) engine::World::Get().Destroy(RaidHeroSelectUI);
  RaidHeroSelectUI = {};
  RaidTransform = {};
  // Only the handles are dropped; the items themselves sit inside the panel's own content.
  LevelItems.clear();
  CBaseUI::DestoryUI();
}
