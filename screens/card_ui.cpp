#include "screens/card_ui.h"

#include <fmt/format.h>

#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/tips_data_mgr.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "screens/card_display.h"
#include "screens/card_visuals.h"
#include "screens/shop_ui.h"
#include "simulation/card_stats.h"
#include "simulation/raid_daily_reset.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

// The bar keeps its height; its width is the fill of its background's.
void SetBar(engine::ObjectHandle bar, engine::ObjectHandle background, float fill) {
  auto* rect = bar.GetComponent<engine::ui::RectTransform>();
  auto* bgRect = background.GetComponent<engine::ui::RectTransform>();
  if (!rect || !bgRect) return;
  rect->sizeDelta = glm::vec2(bgRect->size().x * fill, rect->sizeDelta->y);
}

std::string Number(float value) { return CTipsDataMgr::FloatText(value); }

}  // namespace

std::vector<TemplateChildPaths> CCardUI::TemplatePaths() {
  std::vector<std::string> screen{"BG", "BG/Button_Close", "BG/Button_GetCard", "BG/Button_GetCard/Image_tanhao",
                                  "BG/CardGridLayout"};
  for (std::uint8_t q = 1; q <= 3; ++q) screen.push_back(std::string("BG/") + CardQualityLooks(q).Grid);
  const std::string info = "AttributeContent/CardInfo/";
  return {
      {"StaffCardPop", screen},
      {"CardInfo",
       {"Image_Lockbg", "Image/Image_lock", "Image/Text_Lev", "Image_IconBG", "Image_IconBG/Image_Icon",
        "Image_Count_Bg", "Image_Count_Bg/Image", "Image_Count_Bg/Text_Count", "Image_NameBg/Text"}},
      {"CardStatusPop", {"", info + "Image/Text_Lev"}},
  };
}

void CCardUI::InitUI() {
  if (!BuildFromTemplate("StaffCardPop", "UI")) return;
  CardTransform = RootMainUI.Find("BG");
  if (engine::Object* bg = CardTransform.Get()) CardViewY = bg->transform().localPosition.y;
  RecordSlidePart(CardTransform);
  XPointEvent::AutoAddListener(CardTransform.Find("Button_Close"),
                               Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t != GameEventTriggerType::PointerClick) return;
                                 PlayClickSound();
                                 CloseUI();
                               }));
  SetWidgetActive(CardTransform.Find("Button_GetCard/Image_tanhao"), CShopUI::RefreshFreeBoxReceiveTips());
  XPointEvent::AutoAddListener(CardTransform.Find("Button_GetCard"),
                               Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t == GameEventTriggerType::PointerClick) ShowCardShopUI();
                               }));
}

void CCardUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  InitCardUIInfo();
  PlayOpenSlide(0.2f);
  RootMainUI.SetAsLastSibling();
  engine::ObjectHandle scroll = CardTransform.Find("CardGridLayout");
  GameMain::WaitForCall(-1, Guard([scroll] {
    if (engine::Object* o = scroll.Get())
      if (auto* view = o->GetComponent<engine::ui::ScrollRect>()) view->SetNormalizedPosition({0.0f, 1.0f});
  }));
}

void CCardUI::InitCardUIInfo() {
  for (auto& [id, item] : items_)
    if (item) engine::World::Get().Destroy(item);
  items_.clear();
  const CCardDataMgr& table = CGameDataMgr::Instance().CardDataMgr;
  const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  for (const auto& [id, row] : table.GetCardDataDic()) {
    const CardQualityVisuals looks = CardQualityLooks(row.Quality);
    engine::ObjectHandle item = InstantiateUI("CardInfo", CardTransform.Find(looks.Grid));
    if (!item) return;  // no bundle: the grids stay empty
    const CardDisplay d = CardDisplayOf(player, table, id);
    SetWidgetActive(item.Find("Image_Lockbg"), !d.Owned);
    SetWidgetActive(item.Find("Image/Image_lock"), !d.Owned);
    SetWidgetActive(item.Find("Image/Text_Lev"), d.Owned);
    SetWidgetSprite(item.Find("Image_IconBG/Image_Icon"), row.Icon);
    SetBar(item.Find("Image_Count_Bg/Image"), item.Find("Image_Count_Bg"), d.Fill);
    SetWidgetText(item.Find("Image_Count_Bg/Text_Count"), d.CountText);
    SetWidgetText(item.Find("Image/Text_Lev"), fmt::format("{0}", d.Level));
    SetWidgetText(item.Find("Image_NameBg/Text"), row.Name);
    SetWidgetSprite(item.Find("Image_IconBG"), looks.Background);
    const std::uint8_t cardId = id;
    XPointEvent::AutoAddListener(
        item.Find("Image_IconBG"),
        Guard([this, cardId](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
          if (t != GameEventTriggerType::PointerClick) return;
          PlayClickSound();
          ShowCardInfo(cardId);
        }));
    items_.emplace_back(id, item);
  }
}

engine::ObjectHandle CCardUI::CardItem(std::uint8_t cardId) const {
  for (const auto& [id, item] : items_)
    if (id == cardId) return item;
  return {};
}

bool CCardUI::ShowCardInfo(std::uint8_t cardId) {
  const CCardDataMgr& table = CGameDataMgr::Instance().CardDataMgr;
  const CCardData* row = nullptr;
  if (!table.GetCardData(cardId, row)) return false;
  const CardDisplay d = CardDisplayOf(CPlayerController::GetInstance().PlayerData(), table, cardId);
  if (!CardInfoUI) {
    CardInfoUI = InstantiateUI("CardStatusPop", "PromptUI");
    if (!CardInfoUI) return false;
    XPointEvent::AutoAddListener(CardInfoUI, Guard([this](GameEventTriggerType t, const std::any&,
                                                          engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) onCloseCardInfoUI();
                                 }));
  }
  CardInfoUI.SetActive(true);
  CardInfoUI.SetAsLastSibling();
  const std::string info = "AttributeContent/CardInfo/";
  const CardQualityVisuals looks = CardQualityLooks(row->Quality);
  SetWidgetSprite(CardInfoUI.Find(info + "Image_IconBG"), looks.Background);
  SetWidgetSprite(CardInfoUI.Find(info + "Image_IconBG/Image_Icon"), row->Icon);
  SetBar(CardInfoUI.Find(info + "Image_Count_Bg/Image"), CardInfoUI.Find(info + "Image_Count_Bg"), d.Fill);
  SetWidgetText(CardInfoUI.Find(info + "Image_Count_Bg/Text_Count"), d.CountText);
  SetWidgetText(CardInfoUI.Find(info + "Image/Text_Lev"), fmt::format("{0}", d.Level));
  SetWidgetText(CardInfoUI.Find(info + "Image_NameBg/Text"), row->Name);
  SetWidgetText(CardInfoUI.Find("AttributeContent/Top/Text_Power"),
                fmt::format("{0}", ComputeCardFightPower(cardId, 0)));
  const CardStats s = CardStatsAt(*row, d.Level);
  const std::string panel = "AttributeContent/Panel/";
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_Dam/Text_Num"), fmt::format("{0}", s.Damage));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_BaoJiLu/Text_Num"), Number(s.CritRatePercent) + "%");
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_GongSu/Text_Num"), "1S");
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_BaoJiShanHai/Text_Num"), Number(s.CritDamageExact));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_LiLiang/Text_Num"), fmt::format("{0}", s.Strength));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_SuDu/Text_Num"), Number(s.Speed));
  SetWidgetText(CardInfoUI.Find("AttributeContent/SkillPanel/Panel/TextSkillInfo"),
                CTipsDataMgr::FormatText(row->Description, {std::any(s.Skill)}));
  SetWidgetActive(CardInfoUI.Find("Button_Continue"), false);
  return true;
}

void CCardUI::onCloseCardInfoUI() {
  PlayClickSound();
  if (CardInfoUI) engine::World::Get().Destroy(CardInfoUI);
  CardInfoUI = {};
}

void CCardUI::ShowCardShopUI() {
  PlayClickSound();
  CloseUI();
  if (CBaseUI* shop = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::ShopUI)) shop->ShowUI(true);
}

void CCardUI::CloseUI() {
  if (CardInfoUI) engine::World::Get().Destroy(CardInfoUI);
  CardInfoUI = {};
  if (!CardTransform) return;
  CardTransform = {};
  PlayCloseSlide(0.3f);
}

void CCardUI::DestoryUI() {
  if (CardInfoUI) engine::World::Get().Destroy(CardInfoUI);
  CardInfoUI = {};
  CardTransform = {};
  CBaseUI::DestoryUI();
}
