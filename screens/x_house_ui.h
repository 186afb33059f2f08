// The visitor-house panel: a sheet ("HousePop", under "UI") with a header
// (income and customers per minute, purse limit) and one wood-priced level
// row ("HouseUp") per attribute item of the house. A fresh panel is built
// at every opening and destroyed after every close.
//
//   auto* p = CGameUIManager::GetInstance().Get<CXHouseUI>();
//   p->InitData(108);
//   p->ShowUI(true);
//
// A level-up is the simulation's CXHouseUpgrade action (one store
// transaction); refused ones are silent. Buttons are re-evaluated when the
// panel is built and after an upgrade. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/building_data_mgr.h"
#include "ui/base_ui.h"
#include "ui/template_paths.h"

class CBuildingBase;

class CXHouseUI : public CBaseUI {
 public:
  static constexpr const char* Template = "HousePop";
  static constexpr const char* RowTemplate = "HouseUp";
  static constexpr const char* Sheet = "Bg";
  static constexpr const char* CloseCatcher = "Bg_Close";
  static constexpr const char* HeaderImage = "Bg/BuildingContent/ObjInfo/ObjImage";
  static constexpr const char* HeaderIncome = "Bg/BuildingContent/ObjInfo/ObjIncom";
  static constexpr const char* HeaderCustomer = "Bg/BuildingContent/ObjInfo/ObjCustomer";
  static constexpr const char* HeaderLimit = "Bg/BuildingContent/ObjInfo/ObjLimit";
  static constexpr const char* RowParent = "Bg/BuildingContent/BuildLayout/Viewport/Content";
  static constexpr const char* RowIcon = "UpIcon";
  static constexpr const char* RowName = "UpTextName";
  static constexpr const char* RowInfo = "UpTextInfo";
  static constexpr const char* RowParamText = "UpTextParam/Text";
  static constexpr const char* RowParamIcon = "UpTextParam/ImageIcon";
  static constexpr const char* RowRate = "Image/ImageRate";
  static constexpr const char* RowLevel = "UpLv";
  static constexpr const char* RowMax = "ImageMax_Lev";
  static constexpr const char* RowButton = "Button";
  static constexpr const char* RowCostIcon = "Button/UpCost/Image";
  static constexpr const char* RowCostText = "Button/UpCost/Text";
  static constexpr const char* RowCost = "Button/UpCost";

  static std::vector<TemplateChildPaths> TemplatePaths();

  CXHouseUI() : CBaseUI(GameUIEnum::XHouseUI) {}
  void InitData(int BuildingID);
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void RefreshHouseUpgradeUI(int ID);
  void RefreshUpgradeState();
  void OnClickUpgradeEvent(int ID);
  void OnCloseClickEvent();

  // The header's values: customers per minute, income per minute, limit.
  struct Header {
    float Customers = 0;
    float Income = 0;
    std::int64_t Limit = 0;
  };
  Header HeaderValues() const;
  // The house the panel was opened for.
  int BuildingID() const { return buildingID_; }
  // The item ids of the rows, in the order they were made.
  const std::vector<int>& GetRowOrder() const { return RowOrder; }
  // The row of an item; empty when it has none.
  engine::ObjectHandle AttributeRow(int ID) const;

 private:
  int buildingID_ = 0;

  // The house, looked up by id at each use: it may be gone while the panel
  // is open (the map torn down), and then the panel does nothing.
  CBuildingBase* CurBuilding() const;

  const CBuildingData* CurBuildingData = nullptr;
  engine::ObjectHandle StoreIncomeText, NumberOfCustomersText, MoneyLimitText;
  engine::ObjectHandle UIViewTransform;
  std::map<int, engine::ObjectHandle> AttributesDataDictionary;

  std::vector<int> RowOrder;  // the rows in the order they were made
};
