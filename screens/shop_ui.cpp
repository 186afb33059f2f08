// The card-box shop's panel: the four boxes, the free box's countdown and
// the buttons that open a box.
#include "screens/shop_ui.h"

#include "data/tips_text.h"
#include "ui/table_text.h"

#include <cmath>

#include <fmt/format.h>

#include "data/audio_manager.h"
#include "core/game_common.h"
#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "services/intergrate_ad_sdk.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/roll_text_ui.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

constexpr std::uint32_t kGuaranteedCardsTips = 2040;
constexpr const char* kFreeBoxReadySprite = "Button_Yellow";
constexpr const char* kFreeBoxWaitingSprite = "Button_Grey";

// Each pair is a box's node name under Content and its shop id as text. InitShopUIInfo turns the
// id into a number with std::stoi and narrows it to std::uint8_t, so it must be numeric and at
// most 255. TemplatePaths builds its paths from the same names.
constexpr const char* kBoxes[4][2] = {
    {"Box_Free", "100"}, {"Box_Common", "101"}, {"Box_Rare", "102"}, {"Box_Legend", "103"}};

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

// Gives null for an id the shop table does not have, which the callers take as a reason to stop.
const CShopData* ShopRow(std::uint8_t id) {
  const CShopData* row = nullptr;
  return CGameDataMgr::Instance().ShopDataMgr.GetShopData(id, row) ? row : nullptr;
}

// Index 0, 1 and 2 stand for shop ids 101, 102 and 103, the same numbering as WatchAdvBoxIndex.
// Anything above 1 gives the last box.
const char* AdvertBoxName(std::uint8_t index) {
  return index == 0 ? "Content/Box_Common" : index == 1 ? "Content/Box_Rare" : "Content/Box_Legend";
}

}  // namespace

CShopUI::CShopUI() : CBaseUI(GameUIEnum::ShopUI) {}

// The timer manager was handed the timer too, so the countdown has to be stopped explicitly and
// not just released with the panel.
CShopUI::~CShopUI() { StopFreeBoxTimer(); }

std::vector<TemplateChildPaths> CShopUI::TemplatePaths() {
  std::vector<std::string> shop{"BG", "BG/Button_Close"};
  for (const auto& box : kBoxes) {
    const std::string b = std::string("BG/Content/") + box[0] + "/";
    for (const char* p : {"CardTotal/Text_CardNum", "CardSpecial/Image_Blue/Text_CardNum",
                          "CardSpecial/Image_purple/Text_CardNum", "CardSpecial/Text_Guaranteed", "Button_Adv",
                          "Button_Adv/Image"})
      shop.push_back(b + p);
    // The free box has a countdown text where the other three have an advert count and a diamond
    // button with its price. InitShopBoxInfo makes the same split, so both must change together.
    if (std::string(box[0]) == "Box_Free") shop.push_back(b + "Text_Time");
    else for (const char* p : {"Button_Adv/Text_Num", "Button_Diamond", "Button_Diamond/Text_Num"}) shop.push_back(b + p);
  }
  const std::string info = "AttributeContent/CardInfo/";
  const std::string panel = "AttributeContent/Panel/";
  return {
      {"BoxShop", shop},
      {"BoxOpen", {"BG", "BG/Button_Close", "BG/Gridlayout/ViewPort/Content"}},
      {"CardOpenInfo", {"Effect/Common", "Effect/Rare", "Effect/Lengend", "Cardbord", "Cardbord/Image/Text_Num",
                        "Cardbord/Image_Icon"}},
      {"CardStatusPop",
       {info + "Image_IconBG", info + "Image_IconBG/Image_Icon", info + "Image_Count_Bg",
        info + "Image_Count_Bg/Image", info + "Image_Count_Bg/Text_Count", info + "Image", info + "Image/Text_Lev",
        info + "Image_NameBg/Text", "AttributeContent/Top/Text_Power", panel + "Attribute_Dam/Text_Num",
        panel + "Attribute_BaoJiLu/Text_Num", panel + "Attribute_GongSu/Text_Num",
        panel + "Attribute_BaoJiShanHai/Text_Num", panel + "Attribute_LiLiang/Text_Num",
        panel + "Attribute_SuDu/Text_Num", "AttributeContent/SkillPanel/Panel/TextSkillInfo", "Button_Continue"}},
  };
}

void CShopUI::InitUI() {
  if (!BuildFromTemplate("BoxShop", "UI")) return;
  ShopTransform = RootMainUI.Find("BG");
  RootMainUI.SetAsLastSibling();
  if (engine::Object* bg = ShopTransform.Get()) ShopViewY = bg->transform().localPosition.y;
  RecordSlidePart(ShopTransform);
  XPointEvent::AutoAddListener(ShopTransform.Find("Button_Close"),
                               Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t != GameEventTriggerType::PointerClick) return;
                                 PlayClickSound();
                                 CloseUI();
                               }));
  BoxState = CardBoxState::Load(Player().PlayerID());
}

void CShopUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  // The boxes are filled before the slide starts, so the panel does not come in with the
  // template's texts.
  InitShopUIInfo();
  PlayOpenSlide(0.3f);
  RootMainUI.SetAsLastSibling();
}

void CShopUI::InitShopUIInfo() {
  // Loaded again at each showing, because adverts can be counted and boxes opened after InitUI
  // took its copy.
  BoxState = CardBoxState::Load(Player().PlayerID());
  for (const auto& box : kBoxes) InitShopBoxInfo(box[0], static_cast<std::uint8_t>(std::stoi(box[1])));
}

// Returns false when the box's node or its table row is missing. InitShopUIInfo ignores the
// result, so one broken box does not keep the others from being filled.
bool CShopUI::InitShopBoxInfo(const std::string& uiname, std::uint8_t dataId) {
  engine::ObjectHandle box = ShopTransform.Find("Content/" + uiname);
  const CShopData* row = ShopRow(dataId);
  if (!box || !row) return false;
  SetWidgetText(box.Find("CardTotal/Text_CardNum"), fmt::format("X{0}", row->CardTotalNum));
  SetWidgetText(box.Find("CardSpecial/Image_Blue/Text_CardNum"), fmt::format("X{0}", row->BlueCarNum));
  SetWidgetText(box.Find("CardSpecial/Image_purple/Text_CardNum"), fmt::format("X{0}", row->PurpleCarNum));
  // The two counts are the box's floor: its other cards roll their quality.
  SetWidgetText(box.Find("CardSpecial/Text_Guaranteed"), TipsText(kGuaranteedCardsTips));
  // Leaves before the diamond and advert texts below, since this box has neither. Its handler
  // captures the id directly instead of reading it from the message.
  if (uiname == "Box_Free") {
    InitFreeGetBoxTime();
    XPointEvent::AutoAddListener(box.Find("Button_Adv"), Guard([this, dataId](GameEventTriggerType t, const std::any&,
                                                                              engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) onClickFreeGetBox(dataId);
                                 }));
    return true;
  }
  SetWidgetText(box.Find("Button_Diamond/Text_Num"), fmt::format("{0}", row->DiamondPrice));
  // Advert counts are kept per box, starting at FirstAdvertBoxShopId; the remainder keeps the
  // index within 0 to 2.
  const std::uint8_t c = BoxState.WatchAdvCount[static_cast<std::size_t>(dataId - FirstAdvertBoxShopId) % 3];
  // With 2 of 3 adverts watched, the advert image stays and the text gets the values 2 and 3. At 3
  // of 3 the image goes and tip 2007 takes over.
  const bool needAds = c < row->AdvPrice;
  SetWidgetActive(box.Find("Button_Adv/Image"), needAds);
  SetWidgetText(box.Find("Button_Adv/Text_Num"),
                TableLineBreaks(needAds ? TipsText(2006, {std::any(int{c}), std::any(int{row->AdvPrice})}) : TipsText(2007)));
  // Builds the listener for both buttons, differing only in the member function it calls. The id
  // arrives as the message and is read as std::uint8_t, so a message holding a plain int would be
  // ignored without a sound.
  const auto onClick = [this](void (CShopUI::*handler)(std::uint8_t)) {
    return Guard([this, handler](GameEventTriggerType t, const std::any& message, engine::ui::PointerEventData*) {
      if (t != GameEventTriggerType::PointerClick) return;
      if (const auto* id = std::any_cast<std::uint8_t>(&message)) (this->*handler)(*id);
    });
  };
  XPointEvent::AutoAddListener(box.Find("Button_Diamond"), onClick(&CShopUI::onClickDiamondBuy), std::any(dataId));
  XPointEvent::AutoAddListener(box.Find("Button_Adv"), onClick(&CShopUI::onClickAdvBuy), std::any(dataId));
  return true;
}

// Sets every part of the free box that depends on the wait, so the first draw and the countdown's
// ticks cannot disagree. remaining is in seconds and is used only while the box is not ready.
void CShopUI::SetFreeBoxReady(engine::ObjectHandle box, bool ready, std::int64_t remaining) {
  SetWidgetActive(box.Find("Text_Time"), !ready);
  SetWidgetActive(box.Find("Button_Adv/Image"), ready);
  // While it waits the button is off and looks it.
  engine::ObjectHandle take = box.Find("Button_Adv");
  SetWidgetInteractable(take, ready);
  SetWidgetSprite(take, ready ? kFreeBoxReadySprite : kFreeBoxWaitingSprite);
  if (!ready) SetWidgetText(box.Find("Text_Time"), GameCommon::FormatTime(static_cast<float>(remaining)));
}

void CShopUI::InitFreeGetBoxTime() {
  engine::ObjectHandle box = ShopTransform.Find("Content/Box_Free");
  if (!box) return;
  // Takes only the free box's moment from the stored state and leaves the advert counts in
  // BoxState as they are.
  BoxState.FreeBoxGetTime = CardBoxState::Load(Player().PlayerID()).FreeBoxGetTime;
  // Zero or less means the moment has come: a stored moment of 1000 at time 940 leaves 60 seconds,
  // and at time 1000 the box is ready.
  const std::int64_t remaining = BoxState.FreeBoxGetTime - CardBoxNow();
  SetFreeBoxReady(box, remaining <= 0, remaining);
  // A countdown that is already running is kept, so showing the shop again does not register a
  // second one.
  if (remaining <= 0 || FreeBoxGetTimer) return;
  FreeBoxGetTimer = std::make_shared<CTimerPersecondCall>(
      static_cast<float>(remaining), Guard([this](const std::vector<std::any>& args) {
        // The first argument is the time left as a float. If it is missing or of another type, 0
        // is used, which shows the box as ready.
        const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
        FreeBoxTimerCallBack(left ? *left : 0.0f);
      }));
  CTimerManager::Instance().RegisterTimer(FreeBoxGetTimer);
}

void CShopUI::FreeBoxTimerCallBack(float RemainTime) {
  engine::ObjectHandle box = ShopTransform.Find("Content/Box_Free");
  if (!box) return;
  // Rounded up, so 0.4 seconds left still counts as 1 and the box turns ready only when nothing is
  // left.
  const auto s = static_cast<std::int64_t>(std::ceil(RemainTime));
  SetFreeBoxReady(box, s <= 0, s);
  // Letting go of the finished timer allows InitFreeGetBoxTime to start a new one for the next
  // wait.
  if (s <= 0) FreeBoxGetTimer.reset();
}

void CShopUI::StopFreeBoxTimer() {
  // The flag is for the timer manager, which holds the timer as well; dropping only this pointer
  // would not end the countdown there. A call with no timer does nothing.
  if (FreeBoxGetTimer) FreeBoxGetTimer->SetDeleteFlag(true);
  FreeBoxGetTimer.reset();
}

// Reads the stored state and not BoxState, so the answer does not depend on when the panel last
// loaded. The main screen's mark is updated only if that screen exists; the result is returned
// either way.
bool CShopUI::RefreshFreeBoxReceiveTips() {
  const bool ready = CardBoxState::Load(Player().PlayerID()).FreeBoxGetTime <= CardBoxNow();
  if (auto* hud = CGameUIManager::GetInstance().Get<CMainUI>())
    hud->ShowFreeBoxReceiveRedTips(ready);
  return ready;
}

void CShopUI::onClickFreeGetBox(std::uint8_t DataId) {
  PlayClickSound();
  if (!ShopRow(DataId)) return;
  // The stored moment decides, not the countdown: the wall clock is the truth.
  const std::int64_t now = CardBoxNow();
  // The same moment goes to the query and to the execution, so the two cannot disagree because a
  // second passed between them.
  if (!QueryCardBox(DataId, CardBoxPayment::FreeBox, now).Allowed()) return;
  XPointEvent::ExcuteCallBackState = true;
  const CActionResult result = ExecuteCardBox(DataId, CardBoxPayment::FreeBox, now);
  if (!result.Allowed()) {
    ShowActionRefusal(result);
    return;
  }
  RefreshFreeBoxReceiveTips();
  // The old timer has to go first: InitFreeGetBoxTime returns early while one is set, and the new
  // wait would then get no countdown.
  StopFreeBoxTimer();
  InitFreeGetBoxTime();
  ShowDrawnCards(result.Granted.Cards);
}

void CShopUI::onClickDiamondBuy(std::uint8_t DataId) {
  PlayClickSound();
  if (!ShopRow(DataId)) return;
  const std::int64_t now = CardBoxNow();
  // Asked first so that a plain refusal, such as too few diamonds, ends in its own tip; a tip id
  // of 0 shows nothing. The execution can still refuse, and that goes through ShowActionRefusal.
  const CActionResult q = QueryCardBox(DataId, CardBoxPayment::Diamonds, now);
  if (!q.Allowed()) {
    if (q.RefusalTipsId != 0) CRollTextUI::Instance().AddVerticalRollText(q.RefusalTipsId);
    return;
  }
  const CActionResult result = ExecuteCardBox(DataId, CardBoxPayment::Diamonds, now);
  if (result.Allowed()) ShowDrawnCards(result.Granted.Cards);
  else ShowActionRefusal(result);
}

void CShopUI::onClickAdvBuy(std::uint8_t DataId) {
  PlayClickSound();
  const CShopData* row = ShopRow(DataId);
  if (!row) return;
  // Shop id 102 gives index 1, which selects the advert count, the box node and the ad event
  // below.
  if (DataId >= 101 && DataId <= 103) WatchAdvBoxIndex = static_cast<std::uint8_t>(DataId - 101);
  // The count decides between another advert and opening the box, so it is read from the stored
  // state and not from the copy made when the panel was filled.
  BoxState = CardBoxState::Load(Player().PlayerID());
  if (BoxState.WatchAdvCount[WatchAdvBoxIndex] < row->AdvPrice) {
    // The reward belongs to this box whatever happens to the panel meanwhile.
    const std::uint8_t index = WatchAdvBoxIndex;
    // The player may tap another box before the ad reports back, so the index is put back to this
    // ad's box before its texts are redrawn.
    auto refresh = Guard([this, index] {
      WatchAdvBoxIndex = index;
      RefreshAdvPrice(true);
    });
    // This callback is not wrapped in Guard and captures no panel pointer, only the index and the
    // guarded refresh. The advert is counted first, because refresh loads the stored count again.
    if (CIntergrateADSDK::PlayRewardVideoAd([index, refresh](bool earned) {
          if (!earned) return;
          AddCardBoxAdvert(index);
          refresh();
        }))
      CIntergrateADSDK::ReportEvent(static_cast<EventEnum>(EventEnum_BoxShopAd_Com + WatchAdvBoxIndex), 0);
    return;
  }
  // Reached when enough adverts are counted, so this tap opens the box without playing another
  // one.
  const std::uint8_t shopId = static_cast<std::uint8_t>(FirstAdvertBoxShopId + WatchAdvBoxIndex);
  const CActionResult result = ExecuteCardBox(shopId, CardBoxPayment::Adverts, CardBoxNow());
  // Runs after the execution and whether or not it was allowed, so the button shows the count as
  // it is stored now. No toast, because no advert was watched on this tap.
  RefreshAdvPrice(false);
  if (result.Allowed()) ShowDrawnCards(result.Granted.Cards);
  else ShowActionRefusal(result);
}

// Redraws one box, the one WatchAdvBoxIndex names, from freshly loaded counts. AdvertisingState
// only decides whether the toast appears as well.
void CShopUI::RefreshAdvPrice(bool AdvertisingState) {
  engine::ObjectHandle box = ShopTransform.Find(AdvertBoxName(WatchAdvBoxIndex));
  const CShopData* row = ShopRow(static_cast<std::uint8_t>(FirstAdvertBoxShopId + WatchAdvBoxIndex));
  BoxState = CardBoxState::Load(Player().PlayerID());
  if (!row) return;
  const std::uint8_t c = BoxState.WatchAdvCount[WatchAdvBoxIndex];
  std::string toast;
  std::string button;
  if (c < row->AdvPrice) {
    // With a price of 3 and 1 advert watched, the toast names the 2 still to go, while the button
    // shows 1 and 3.
    toast = TipsText(1011, {std::any(int{row->AdvPrice} - c), std::any(row->Name)});
    button = TipsText(2006, {std::any(int{c}), std::any(int{row->AdvPrice})});
  } else {
    toast = TipsText(1012, {std::any(row->Name)});
    button = TipsText(2007);
  }
  if (box) {
    SetWidgetActive(box.Find("Button_Adv/Image"), c < row->AdvPrice);
    SetWidgetText(box.Find("Button_Adv/Text_Num"), TableLineBreaks(button));
  }
  if (AdvertisingState && !toast.empty()) CRollTextUI::Instance().CreateVerticalRollTextObj(toast);
}

// Opens a box as a reward, so neither diamonds nor adverts are the payment. The result tells the
// caller whether cards were drawn; a refusal is shown to the player here.
bool CShopUI::BuildBuyCardResult(const CShopData* shopdata) {
  if (!shopdata) return false;
  const CActionResult result = ExecuteCardBox(shopdata->ID, CardBoxPayment::Reward, CardBoxNow());
  if (!result.Allowed()) {
    ShowActionRefusal(result);
    return false;
  }
  ShowDrawnCards(result.Granted.Cards);
  return true;
}

void CShopUI::CloseUI() {
  // ShopTransform serves as the open flag: it is emptied below, so a second call during the slide
  // returns here. The slide therefore cannot rely on it.
  if (!ShopTransform) return;
  DestroyShowPanels();
  ShopTransform = {};
  StopFreeBoxTimer();
  PlayCloseSlide(0.3f);
}

// Removes the panel at once, without the slide. It repeats the cleanup of CloseUI because it may
// run without it; after a close, the handles and the timer are already empty and the repeated
// steps do nothing.
void CShopUI::DestoryUI() {
  DestroyShowPanels();
  StopFreeBoxTimer();
  ShopTransform = {};
  CBaseUI::DestoryUI();
}

void CShopUI::DestroyShowPanels() {
  auto& world = engine::World::Get();
  if (ShowCardResultUI) world.Destroy(ShowCardResultUI);
  if (CardInfoUI) world.Destroy(CardInfoUI);
  // Emptied so that a later call does not destroy the same objects again.
  ShowCardResultUI = {};
  CardInfoUI = {};
  revealing_ = false;
}
