/*
 * Loads the staff cards and the copies needed per level, and serves both. Each card goes into the
 * dictionary by id, and its id also into one of three lists by quality. Level costs are kept in
 * file order, so a row's position is the level it starts from.
 */
#include "data/card_data_mgr.h"

#include "data/table_row.h"
#include "engine/log/log.h"

void CCardDataMgr::LoadCardDataFile() {
  LoadTableRows("CardCsv.txt", "CCardDataMgr::LoadCardDataFile", [&](const CTableRow& row) {
    auto c = std::make_unique<CCardData>();
    c->ID = row.Get<std::uint8_t>(0);
    c->Name = row.Get<std::string>(1);
    c->Quality = row.Get<std::uint8_t>(2);
    c->Prefab = row.Get<std::string>(3);
    c->Icon = row.Get<std::string>(4);
    c->Damage = row.Get<std::uint16_t>(5);
    c->AddDam = row.Get<std::uint16_t>(6);
    c->CritcalRate = row.Get<float>(7);
    c->AddCritcalRate = row.Get<float>(8);
    c->CritcalDamMul = row.Get<float>(9);
    c->AddCritcalDamMul = row.Get<float>(10);
    c->Strength = row.Get<std::uint16_t>(11);
    c->AddStrength = row.Get<std::uint16_t>(12);
    c->Speed = row.Get<float>(13);
    c->AddSpeed = row.Get<float>(14);
    c->Type = row.Get<PropertyType_Enum>(15);
    c->AttributeValue = row.Get<float>(16);
    c->AttributeAddValue = row.Get<float>(17);
    c->Description = row.Get<std::string>(18);
    // Column 19 is not read; the level-up text is in column 20.
    c->AddLvDescription = row.Get<std::string>(20);
    // Both values are needed after the record has been moved into the table.
    const std::uint8_t id = c->ID;
    const int quality = c->Quality;
    AddTableRecord(CardDataDictionary, id, std::move(c), row, 0);
    // The card is already listed by id when its quality is refused.
    if (quality < 1 || quality > static_cast<int>(CardQulityList.size()))
      row.Fail(2, "card quality " + std::to_string(quality) + " outside 1 to 3");
    // Table quality 1 to 3 becomes slot 0 to 2, which matches CardQulity_Enum: a rare card has
    // quality 2 and goes to slot 1.
    auto& ids = CardQulityList[static_cast<std::size_t>(quality - 1)];
    // A slot stays unset until its first card, which is how GetCardList can answer nullptr for a
    // quality without cards.
    if (!ids) ids.emplace();
    ids->push_back(id);
  });
  LoadTableRows("CardLevelCsv.txt", "CCardDataMgr::LoadCardDataFile", [&](const CTableRow& row) {
    // Column 0 is a note; column 1 must be a whole number of copies.
    LvUpNeedCardNumList.push_back(row.GetStrict<std::uint16_t>(1));
  });
}

bool CCardDataMgr::GetCardData(std::uint8_t ID, const CCardData*& OutcardData) const {
  OutcardData = CardDataDictionary.Find(ID);
  return OutcardData != nullptr;
}

const std::vector<std::uint8_t>* CCardDataMgr::GetCardList(CardQulity_Enum qulity) const {
  // As an unsigned number a negative value becomes huge, so the one upper bound check refuses it
  // too.
  const auto q = static_cast<unsigned>(qulity);
  if (q >= CardQulityList.size() || !CardQulityList[q]) return nullptr;
  return &*CardQulityList[q];
}

std::uint16_t CCardDataMgr::GetCardUpLvNeedNum(std::uint8_t curlv) const {
  // The level cap is tested first, so a card at level 30 or above gets 0 and no error, however
  // long the table is.
  if (curlv >= MaxCardLevel) return 0;
  // With 12 cost rows, level 11 reads the last one and level 12 is logged as missing.
  if (curlv >= LvUpNeedCardNumList.size()) {
    engine::Log::Error("CardLevelCsv.txt has no cost for card level " + std::to_string(curlv));
    return UnreachableLevelCost;
  }
  return LvUpNeedCardNumList[curlv];
}
