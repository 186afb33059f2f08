/*
 * Reads the raid levels into a dictionary keyed by their 8-bit id, rejecting rows whose fire HP or
 * time limit could not serve as a divisor.
 */
#include "data/fire_raid_data_mgr.h"

#include "data/table_row.h"

void CFireRaidDataMgr::LoadFireRaidDataFile() {
  LoadTableRows("FireRaidCsv.txt", "CFireRaidDataMgr::LoadFireRaidDataFile", [&](const CTableRow& row) {
    auto r = std::make_unique<CFireRaidData>();
    r->ID = row.Get<std::uint8_t>(0);
    r->MaxMemberNum = row.Get<std::uint8_t>(1);
    r->RaidHp = row.Get<std::uint32_t>(2);
    r->RewardType = row.Get<std::uint8_t>(3);
    r->RewardValue = row.Get<std::uint32_t>(4);
    r->MedalReward = row.Get<std::uint8_t>(5);
    r->LimitTime = row.Get<std::int16_t>(6);
    r->MedalAddHpRate = row.Get<float>(7);
    r->MedalAddCoinRate = row.Get<float>(8);
    // The screens divide by both.
    if (r->RaidHp == 0) row.Fail(2, "a raid level needs a fire HP above 0");
    // LimitTime is signed, so this also rejects negative values. Both checks come before the
    // record is added, so a rejected row is not stored.
    if (r->LimitTime <= 0) row.Fail(6, "a raid level needs a time limit above 0");
    const std::uint8_t id = r->ID;
    AddTableRecord(RaidDataDictionary, id, std::move(r), row, 0);
  });
}
