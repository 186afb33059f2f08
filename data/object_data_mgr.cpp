/*
 * Parses the object table into a dictionary of dictionaries, object id first and level second, and
 * looks rows up by that pair. Two cells hold small lists of their own, the properties and the
 * related role, and are split by hand.
 */
#include "data/object_data_mgr.h"

#include "data/table_row.h"

void CObjectDataMgr::LoadObjectDataFile() {
  LoadTableRows("ObjCsv.txt", "CObjectDataMgr::LoadObjectDataFile", [&](const CTableRow& row) {
    using table_cell::Parse;
    auto o = std::make_unique<CObjectData>();
    o->ID = row.Get<int>(0);
    o->Name = row.Get<std::string>(1);
    o->Level = row.Get<int>(2);
    o->SubLevel = row.Get<int>(3);
    o->Diamond = row.Get<std::int64_t>(4);
    o->Money = row.Get<std::int64_t>(5);
    o->XMoney = row.Get<std::int64_t>(6);
    o->ObjectPrefab = row.Get<std::string>(7);
    o->Icon = row.Get<std::string>(8);
    o->AName = row.Get<std::string>(9);
    o->AIcon = row.Get<std::string>(10);
    // The cell lists properties as kind#value joined by bars: "1#50|6#2" gives kind 1 the value 50
    // and kind 6 the value 2. An item without a value is skipped.
    for (const std::string& item : CReadCsvBase::Split(row.Cell(11), '|')) {
      const auto parts = CReadCsvBase::Split(item, '#');
      if (parts.size() < 2) continue;
      const int kind = Parse<int>(parts[0]);
      // try_emplace does not overwrite, so a repeated kind is noticed and reported instead of
      // replacing the first value.
      if (!o->AttributeDictionary.try_emplace(kind, Parse<float>(parts[1])).second)
        row.Fail(11, "property kind " + std::to_string(kind) + " repeated");
    }
    o->StartAction = row.Get<std::string>(12);
    o->EndAction = row.Get<std::string>(13);
    o->RelatedRoleId = 0;
    // "7|2" means role 7 with a count of 2; an empty cell leaves both at 0.
    if (const std::string& role = row.Cell(14); !role.empty()) {
      const auto parts = CReadCsvBase::Split(role, '|');
      if (parts.size() < 2) row.Fail(14, "related role \"" + role + "\" without its count");
      o->RelatedRoleId = Parse<int>(parts[0]);
      o->RelatedRoleNumber = Parse<int>(parts[1]);
    }
    o->RelatedRoleStartAction = row.Get<std::string>(15);
    o->RelatedRoleEndAction = row.Get<std::string>(16);
    o->EventType = row.Get<int>(17);
    o->ObjectType = row.Get<int>(18);
    o->bTimeUI = row.Get<bool>(19);
    o->ShadowPrefab = row.Get<std::string>(20);
    o->Describe = row.Get<std::string>(21);

    // Id and level are copied because o is moved into the dictionary before the failure text is
    // built.
    const int id = o->ID;
    const int level = o->Level;
    if (!ObjectDataDictionary.FindOrAdd(id).Add(level, std::move(o)))
      row.Fail(0, "duplicate object " + std::to_string(id) + " level " + std::to_string(level));
  });
}

bool CObjectDataMgr::GetObjectData(int ID, int Level, const CObjectData*& OutObjectData) const {
  OutObjectData = nullptr;
  if (const auto* levels = ObjectDataDictionary.Find(ID)) OutObjectData = levels->Find(Level);
  return OutObjectData != nullptr;
}

int CObjectDataMgr::GetObjectMaxLevel(int ID) const {
  const auto* levels = ObjectDataDictionary.Find(ID);
  // The row count equals the highest level as long as the levels run from 1 without a gap.
  return levels ? static_cast<int>(levels->size()) : 0;
}
