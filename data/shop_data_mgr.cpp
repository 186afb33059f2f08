#include "data/shop_data_mgr.h"

#include "data/table_row.h"

void CShopDataMgr::LoadShopDataFile() {
  LoadTableRows("ShopCsv.txt", "CShopDataMgr::LoadShopDataFile", [&](const CTableRow& row) {
    auto s = std::make_unique<CShopData>();
    s->ID = row.Get<std::uint8_t>(0);
    s->Name = row.Get<std::string>(1);
    s->CardTotalNum = row.Get<std::uint8_t>(2);
    s->BlueCarNum = row.Get<std::uint8_t>(3);
    s->PurpleCarNum = row.Get<std::uint8_t>(4);
    s->BlueWeight = row.Get<std::int16_t>(5);
    s->PurpleWeight = row.Get<std::int16_t>(6);
    s->CommonWeight = row.Get<std::int16_t>(7);
    s->DiamondPrice = row.Get<std::int16_t>(8);
    s->AdvPrice = row.Get<std::int16_t>(9);
    s->Icon = row.Get<std::string>(10);
    const std::uint8_t id = s->ID;
    AddTableRecord(ShopDataDictionary, id, std::move(s), row, 0);
  });
}

bool CShopDataMgr::GetShopData(std::uint8_t ID, const CShopData*& OutshopData) const {
  OutshopData = ShopDataDictionary.Find(ID);
  return OutshopData != nullptr;
}
