// The save model's server payloads: the login-success player record and the
// map snapshot. Both read every field before changing anything, so a short
// or malformed message (UMessageReadError) leaves the save model as it was.
#include "data/local_player_data.h"

#include <memory>

#include "core/state_storage.h"
#include "core/u_message.h"

// The fields are read in message order into locals, and the members change once the last read has
// succeeded. A negative coin total becomes 0. The player id is set before ReadPlayerLocalData
// runs, because the storage keys are built from it.
void CLocalPlayerData::ReadPlayerData(UMessage& msg) {
  std::string name = msg.ReadString();
  const std::uint32_t id = msg.ReadUInt();
  const std::uint8_t sex = msg.ReadByte();
  const std::int64_t coin = msg.ReadLong();
  const std::uint32_t diamond = msg.ReadUInt();
  const std::uint32_t buffs = msg.ReadUInt();
  const std::uint8_t map = msg.ReadByte();
  const std::int64_t offline = msg.ReadLong();
  sPlayerName = std::move(name);
  nPlayerID = id;
  nPlayerSexSign = sex;
  nPlayerCoin = coin < 0 ? 0 : coin;
  nPlayerDiamond = diamond;
  nIncomeBuffFlagValue = buffs;
  nCurMapId = map;
  SetOfflineTime(offline);
  ReadPlayerLocalData();
}

void CLocalPlayerData::ReadMapData(UMessage& msg) {
  const std::uint8_t mapId = msg.ReadByte();
  // Map id 0 means there is no snapshot: the rest of the body stays unread and nothing changes.
  if (mapId == 0) return;
  std::vector<std::uint16_t> tasks(msg.ReadByte());
  for (auto& t : tasks) t = msg.ReaduShort();
  std::vector<std::shared_ptr<ConstructData>> constructs(msg.ReadByte());
  for (auto& c : constructs) {
    c = std::make_shared<ConstructData>();
    c->nCstId = msg.ReadByte();
    const std::uint8_t k = msg.ReadByte();
    for (std::uint8_t i = 0; i < k; ++i) {
      const std::uint16_t item = msg.ReaduShort();
      // An item id that comes twice keeps the level read last.
      c->WidgetDataMap[item] = msg.ReadByte();
    }
  }
  CurMapData.nMapID = mapId;
  CurMapData.vCurTaskId.insert(CurMapData.vCurTaskId.end(), tasks.begin(), tasks.end());
  // Tasks already in the store win over the server's; the snapshot fills the current list just
  // when the task key is absent.
  if (!StateStorage::HasKey(TaskKey())) {
    CurTaskIdList.insert(CurTaskIdList.end(), CurMapData.vCurTaskId.begin(), CurMapData.vCurTaskId.end());
    SetMaxTaskFromList();
  }
  // A construction replaces the one held under the same id.
  for (auto& c : constructs) CurMapData.CstDataMap[c->nCstId] = c;
}
