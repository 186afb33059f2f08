#include "simulation/x_house.h"

#include "engine/log/log.h"
#include "simulation/game_map_manager.h"
#include "engine/scene/object.h"

CXHouse::CXHouse() = default;

engine::ObjectHandle CXHouse::GetBuindingUIParentTransform() {
  if (!CurUIParentTransform.IsValid())
    if (engine::Object* model = CurBuildingObject.Get()) CurUIParentTransform = model->Find(HeadPointName);
  return CurUIParentTransform;
}

void CXHouse::GetHousePropertyData(float& Income, float& MaxIncome) const {
  Income = 0;
  MaxIncome = 0;
  const auto& p = CurPropertyDictionary;
  if (!CurBuildingData || !p.count(ArticlePropertyType_Enum::PassengerFlow)) return;
  for (auto kind : {ArticlePropertyType_Enum::PerCapitaConsumptionM, ArticlePropertyType_Enum::PerCapitaConsumptionD,
                    ArticlePropertyType_Enum::PerCapitaConsumptionX}) {
    auto it = p.find(kind);
    if (it == p.end()) continue;
    Income = CurBuildingData->PerCapitaConsumption + it->second;
    if (auto limit = p.find(ArticlePropertyType_Enum::MoneyLimit); limit != p.end())
      MaxIncome = limit->second + static_cast<float>(CurBuildingData->MoneyUpperLimit);
    return;
  }
}

void CXHouse::ComputeOfflineIncome() {
  engine::Log::Info("visitor-house offline visits are not available yet");
}

void CXHouse::AddHoueIconUI() {
  if (!CurBuildingData) return;
  const int id = CurBuildingData->ID;
  // The bubble may outlive this house (the map is dropped before the HUD):
  // it finds the house again by id.
  auto& map = CGameMapManager::GetInstance();
  map.HouseIconAddedAction().Invoke(id, [id] {
    CBuildingBase* building = nullptr;
    if (!CGameMapManager::GetInstance().GetBuilding(id, building)) return;
    if (auto* house = dynamic_cast<CXHouse*>(building)) house->OnClickBuildingEvent();
  });
  float income = 0, cap = 0;
  GetHousePropertyData(income, cap);
  map.HouseIconRefreshAction().Invoke(id, static_cast<float>(CurXhouseMoney), cap == 0 ? 1.0f : cap);
}

void CXHouse::OnClickBuildingEvent() {
  engine::Log::Info("collecting a visitor-house purse is not available yet");
}
