/*
 * Builds the visitor-house panel and keeps its texts, progress bars and buttons in step with the
 * simulation. InitData must choose the house before InitUI builds the header and the rows, since
 * both are filled from the row it finds. Rows are kept by item id in AttributesDataDictionary, and
 * a click goes through the upgrade action before that row, the header and the buttons are
 * refreshed. The house itself is fetched again at each use, so the refresh methods do nothing once
 * it can't be found.
 */
#include "screens/x_house_ui.h"

#include <cmath>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/tips_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/ui/layout_group.h"
#include "simulation/game_map_manager.h"
#include "simulation/x_house.h"
#include "simulation/x_house_upgrade.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"

namespace {

using Kind = ArticlePropertyType_Enum;

// A missing property reads as 0, so callers that must tell "absent" from "zero" check the map
// first.
float ValueOf(const std::map<int, float>& attributes, Kind kind) {
  auto it = attributes.find(static_cast<int>(kind));
  return it == attributes.end() ? 0.0f : it->second;
}

const char* CurrencySprite(Kind kind) {
  switch (kind) {
    case Kind::PerCapitaConsumptionM: return "Money_2";
    case Kind::PerCapitaConsumptionD: return "Diamond";
    case Kind::PerCapitaConsumptionX: return "wood";
    default: return "";
  }
}

}  // namespace

std::vector<TemplateChildPaths> CXHouseUI::TemplatePaths() {
  return {{Template, {Sheet, CloseCatcher, HeaderImage, HeaderIncome, HeaderCustomer, HeaderLimit, RowParent}},
          {RowTemplate,
           {"", RowIcon, RowName, RowInfo, RowParamText, RowParamIcon, RowRate, RowLevel, RowMax, RowButton, RowCostIcon,
            RowCostText}}};
}

// The pointer is cleared first, so an unknown id leaves no row from an earlier house behind.
void CXHouseUI::InitData(int BuildingID) {
  buildingID_ = BuildingID;
  CurBuildingData = nullptr;
  const CBuildingData* row = nullptr;
  if (CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, row)) CurBuildingData = row;
}

// Creates the sheet, the header and one row per attribute item. Without a building row it stops
// after the sheet, which can still slide and close.
void CXHouseUI::InitUI() {
  if (!BuildFromTemplate(Template, "UI")) return;
  UIViewTransform = RootMainUI.Find(Sheet);
  RecordSlidePart(UIViewTransform);
  if (!CurBuildingData) return;
  if (!CurBuildingData->Icon.empty()) SetWidgetSprite(RootMainUI.Find(HeaderImage), CurBuildingData->Icon);
  StoreIncomeText = RootMainUI.Find(HeaderIncome);
  NumberOfCustomersText = RootMainUI.Find(HeaderCustomer);
  MoneyLimitText = RootMainUI.Find(HeaderLimit);
  const engine::ObjectHandle parent = RootMainUI.Find(RowParent);
  const CObjectDataMgr& objects = CGameDataMgr::Instance().ObjectDataMgr;
  for (int id : CurBuildingData->BuildingAttributesList) {
    const CObjectData* first = nullptr;
    // The id without its last two digits names the object, and its level 1 row supplies the icon
    // and texts: 10203 / 100 gives object 102. Ids without such a row get no line.
    if (!objects.GetObjectData(id / 100, 1, first) || !first) continue;
    if (AttributesDataDictionary.count(id)) continue;  // a repeated id keeps its first row
    engine::ObjectHandle rowObject = InstantiateUI(RowTemplate, parent);
    engine::Object* r = rowObject.Get();
    if (!r) continue;
    SetWidgetSprite(r->Find(RowIcon), first->Icon);
    SetWidgetText(r->Find(RowName), first->Name);
    SetWidgetText(r->Find(RowInfo), first->AName);
    SetWidgetSprite(r->Find(RowCostIcon), "wood");
    OnWidgetClick(r->Find(RowButton), Guard([this, id] { OnClickUpgradeEvent(id); }));
    AttributesDataDictionary.emplace(id, rowObject);
    // The dictionary sorts by id, so the order in which the rows were made is kept separately.
    RowOrder.push_back(id);
    // Must follow the emplace, because the refresh finds its row through the dictionary. It also
    // writes the header, whose text handles were therefore fetched before the loop.
    RefreshHouseUpgradeUI(id);
  }
  RefreshUpgradeState();
}

void CXHouseUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  RootMainUI.SetAsLastSibling();
  // The close catcher gets its click handler only when the slide has finished, so a tap during the
  // opening can't close the panel. The root is checked again because it may be gone by then.
  PlayOpenSlide(0.3f, engine::Ease::OutQuad, Guard([this] {
                  if (RootMainUI) OnWidgetClick(RootMainUI.Find(CloseCatcher), Guard([this] { OnCloseClickEvent(); }));
                }));
}

CBuildingBase* CXHouseUI::CurBuilding() const {
  CBuildingBase* building = nullptr;
  if (!CGameMapManager::GetInstance().GetBuilding(buildingID_, building)) return nullptr;
  return building;
}

// Reads the totals of the whole house. All three stay 0 when the building is gone, isn't a CXHouse
// or has no passenger flow.
CXHouseUI::Header CXHouseUI::HeaderValues() const {
  Header h;
  auto* house = dynamic_cast<CXHouse*>(CurBuilding());
  if (!house || !CurBuildingData) return h;
  const auto& p = house->PropertyDictionary();
  auto flow = p.find(Kind::PassengerFlow);
  if (flow == p.end()) return h;
  // The flow is scaled by 60 to a figure per minute: a base of 0.2 plus a property of 0.3 gives 30
  // customers. With an income of 5 each, the line for income below gives 150.
  h.Customers = (CurBuildingData->PassengerFlow + flow->second) * 60.0f;
  float income = 0, cap = 0;
  house->GetHousePropertyData(income, cap);
  h.Income = h.Customers * income;
  // The fraction is cut, not rounded: 1999.9 is shown as 1999.
  h.Limit = static_cast<std::int64_t>(std::trunc(cap));
  return h;
}

engine::ObjectHandle CXHouseUI::AttributeRow(int ID) const {
  auto rowIt = AttributesDataDictionary.find(ID);
  return rowIt == AttributesDataDictionary.end() ? engine::ObjectHandle{} : rowIt->second;
}

// Rewrites one row and the header, since a level of one item changes the totals of the house. It
// does nothing if the row, the house or the furniture is missing; the order of the checks matters,
// as the furniture is asked of the building.
void CXHouseUI::RefreshHouseUpgradeUI(int ID) {
  auto rowIt = AttributesDataDictionary.find(ID);
  CFurniture* f = nullptr;
  CBuildingBase* building = CurBuilding();
  if (rowIt == AttributesDataDictionary.end() || !building || !building->GetFurniture(ID, f) || !f) return;
  engine::Object* r = rowIt->second.Get();
  if (!r) return;

  const Header h = HeaderValues();
  SetWidgetText(MoneyLimitText, TipsText(2202, {std::any(h.Limit)}));
  SetWidgetText(NumberOfCustomersText, TipsText(2201, {std::any(h.Customers)}));
  SetWidgetText(StoreIncomeText, TipsText(2200, {std::any(h.Income)}));

  const auto& P = building->PropertyDictionary();
  const auto& own = f->ArticlePropertyDictionary;
  const CObjectData* next = CXHouseUpgrade::NextRow(*f);
  // Stands in when there is no next level, so the lookups below find nothing and no gain is shown.
  const std::map<int, float> none;
  const std::map<int, float>& nextAttributes = next ? next->AttributeDictionary : none;
  auto nextHas = [&](Kind k) { return nextAttributes.count(static_cast<int>(k)) > 0; };

  std::string icon;
  std::uint32_t tips = 2036;
  float value = 0, delta = 0;
  // A row shows one property, chosen in the order passenger flow, money limit, consumption. The
  // flow row shows the customers of the whole house, not the item's share.
  if (own.count(Kind::PassengerFlow)) {
    icon = "ren_128";
    tips = 2035;
    value = h.Customers;
    // The figure in the next level's row is itself the gain, so nothing is subtracted: 0.05 there
    // is shown as +3 a minute.
    if (nextHas(Kind::PassengerFlow)) delta = ValueOf(nextAttributes, Kind::PassengerFlow) * 60.0f;
  } else if (auto limit = own.find(Kind::MoneyLimit); limit != own.end()) {
    // A limit item doesn't carry its currency here, so the icon comes from the first consumption
    // property found on the house.
    for (Kind k : {Kind::PerCapitaConsumptionM, Kind::PerCapitaConsumptionD, Kind::PerCapitaConsumptionX})
      if (P.count(k)) {
        icon = CurrencySprite(k);
        break;
      }
    tips = 2037;
    // The building's base limit is added to the item's: 1000 and 500 are shown as 1500.
    value = limit->second + static_cast<float>(CurBuildingData ? CurBuildingData->MoneyUpperLimit : 0);
    if (nextHas(Kind::MoneyLimit)) delta = ValueOf(nextAttributes, Kind::MoneyLimit);
  } else {
    for (Kind k : {Kind::PerCapitaConsumptionM, Kind::PerCapitaConsumptionD, Kind::PerCapitaConsumptionX}) {
      auto it = own.find(k);
      if (it == own.end()) continue;
      icon = CurrencySprite(k);
      value = (CurBuildingData ? CurBuildingData->PerCapitaConsumption : 0.0f) + it->second;
      if (nextHas(k)) delta = ValueOf(nextAttributes, k);
      break;
    }
  }
  // Sign and step are separate arguments of the text, so the step is made positive: -2 becomes "-"
  // and "2". With no change both stay empty and only the value appears.
  std::string sign, step;
  if (delta != 0) {
    sign = delta > 0 ? "+" : "-";
    step = CTipsDataMgr::FloatText(std::fabs(delta));
  }
  SetWidgetText(r->Find(RowParamText), TipsText(tips, {std::any(value), std::any(sign), std::any(step)}));
  SetWidgetSprite(r->Find(RowParamIcon), icon);

  // A top level of 0 would divide by zero in the bar, so 1 takes its place there; the level text
  // still shows the real number. Level 2 of 5 fills 0.4.
  const int maxLevel = f->MaxLevel == 0 ? 1 : f->MaxLevel;
  SetWidgetFill(r->Find(RowRate), static_cast<float>(f->CurLevel) / static_cast<float>(maxLevel));
  SetWidgetText(r->Find(RowLevel), std::to_string(f->CurLevel) + "/" + std::to_string(f->MaxLevel));
  const bool top = f->CurLevel >= f->MaxLevel;
  SetWidgetActive(r->Find(RowMax), top);
  SetWidgetActive(r->Find(RowButton), !top);
  SetWidgetText(r->Find(RowCostText), std::to_string(next ? next->XMoney : 0));
  // Runs after the cost text is set, because the layout depends on the new text's width.
  if (engine::Object* cost = r->Find(RowCost).Get()) engine::ui::LayoutRebuilder::ForceRebuild(*cost);
}

// Goes through all rows, not just the upgraded one, because they are paid from the same wood and
// one purchase can put another out of reach.
void CXHouseUI::RefreshUpgradeState() {
  for (const auto& [id, rowObject] : AttributesDataDictionary) {
    engine::Object* r = rowObject.Get();
    if (!r) continue;
    SetWidgetInteractable(r->Find(RowButton), CXHouseUpgrade::Query(buildingID_, id).Allowed());
  }
}

// Execute makes its own decision, so a button state that has gone stale can still end in a
// refusal, which leaves the rows untouched. The refresh comes after it in order to read the new
// level and next price.
void CXHouseUI::OnClickUpgradeEvent(int ID) {
  auto rowIt = AttributesDataDictionary.find(ID);
  if (!CurBuilding() || rowIt == AttributesDataDictionary.end()) return;
  engine::Object* r = rowIt->second.Get();
  if (!r || !WidgetInteractable(r->Find(RowButton))) return;
  const CActionResult done = CXHouseUpgrade::Execute(buildingID_, ID);
  if (!done.Allowed()) {
    ShowActionRefusal(done);
    return;
  }
  RefreshHouseUpgradeUI(ID);
  RefreshUpgradeState();
  PlayClickSound();
}

void CXHouseUI::CloseUI() {
  if (!UIViewTransform) return;
  // Clearing the handle marks the panel as closing, so a second call returns at the top and
  // doesn't start the slide again.
  UIViewTransform = {};
  PlayCloseSlide(0.3f);
}

void CXHouseUI::OnCloseClickEvent() {
  if (!UIAnimationState) return;
  CloseUI();
  PlayClickSound();
}
