/*
 * Makes one component reachable globally and fills its tuning values from a scene description. The
 * constructor publishes the object and the destructor withdraws it, so GetInstance can return null
 * and callers must allow for that. Configure then overwrites the built-in defaults, passing each
 * scalar field's current value as the fallback so that a missing key changes nothing. Lists follow
 * a similar rule as a whole: one that is present replaces the old contents, one that is absent
 * leaves them alone.
 */
#include "core/game_constant.h"

#include <limits>
#include <sstream>

#include "engine/properties/property_parse.h"

namespace {
// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it.
GameConstant*& Current() {
  static GameConstant* c = nullptr;
  return c;
}

template <class T>
void ReadInt(const engine::PropertyMap& p, const char* key, T& field) {
  // The property is read wide and then clamped to the field's own type, so it cannot wrap around.
  // For the 8-bit CardFightInitTimes, 300 becomes 255 and -1 becomes 0.
  auto v = engine::props::Int(p, key, field);
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min())) v = std::numeric_limits<T>::min();
  if (v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) v = std::numeric_limits<T>::max();
  field = static_cast<T>(v);
}

void ReadFloat(const engine::PropertyMap& p, const char* key, float& field) {
  // Unlike ReadInt, this applies no range limit.
  field = engine::props::Float(p, key, field);
}

std::vector<GameConstant::ColorData> ReadColors(const std::vector<engine::PropertyMap>& items) {
  std::vector<GameConstant::ColorData> out;
  // An item without a color becomes opaque white; it is not dropped, so positions in the list
  // match the scene's.
  for (auto& item : items)
    out.push_back({engine::props::Vec4(item, "color", glm::vec4(1.0f)), engine::props::String(item, "description")});
  return out;
}
}  // namespace

// The component constructed last wins.
GameConstant::GameConstant() { Current() = this; }

GameConstant::~GameConstant() {
  // The check matters when two objects overlap: destroying the older one must not withdraw the
  // newer.
  if (Current() == this) Current() = nullptr;
}

GameConstant* GameConstant::GetInstance() { return Current(); }

void GameConstant::Configure(const engine::ComponentDesc& spec) {
  const auto& p = spec.properties;
  ReadFloat(p, "TimeInterval", TimeInterval);
  ReadFloat(p, "FovMinValue", FovMinValue);
  ReadFloat(p, "FovMaxValue", FovMaxValue);
  ReadFloat(p, "FovSpeed", FovSpeed);
  ReadFloat(p, "FovTime", FovTime);
  CameraOffset = engine::props::Vec3(p, "CameraOffset", CameraOffset);
  ReadInt(p, "IncomeTime", IncomeTime);
  ReadInt(p, "IncomeMaxTime", IncomeMaxTime);
  ReadInt(p, "DiamondIncome", DiamondIncome);
  ReadInt(p, "WatchAdMaxCount", WatchAdMaxCount);
  ReadFloat(p, "TalkTimeInterval", TalkTimeInterval);
  ReadInt(p, "TalkMinID", TalkMinID);
  ReadInt(p, "TalkMaxID", TalkMaxID);
  ReadFloat(p, "TalkShowTime", TalkShowTime);
  ReadInt(p, "EventInterval", EventInterval);
  ReadInt(p, "DoubleEventInterval", DoubleEventInterval);
  ReadInt(p, "FreeBoxInterval", FreeBoxInterval);
  ReadInt(p, "OfflineMaxTime", OfflineMaxTime);
  ReadInt(p, "OfflineInterval", OfflineInterval);
  ReadFloat(p, "OfflineMultiple", OfflineMultiple);
  ReadFloat(p, "MedalCountIncomeRatio", MedalCountIncomeRatio);
  ReadInt(p, "CardFightInitTimes", CardFightInitTimes);
  ReadInt(p, "FireRaidMaxLevel", FireRaidMaxLevel);
  ReadInt(p, "DefaultMaxVlaue", DefaultMaxVlaue);
  ReadInt(p, "DefaultMoneyVlaue", DefaultMoneyVlaue);
  ReadFloat(p, "MaxEnergy", MaxEnergy);
  ReadFloat(p, "EnergyDropValue", EnergyDropValue);
  ReadFloat(p, "EnergyDropValueTime", EnergyDropValueTime);
  ReadFloat(p, "EnergyAddValue", EnergyAddValue);
  ReadFloat(p, "EnergyAddValueTime", EnergyAddValueTime);
  DoubleIncomeState = engine::props::Bool(p, "DoubleIncomeState", DoubleIncomeState);
  ReadFloat(p, "FireTruckPercentage", FireTruckPercentage);
  BuildingUnlockState = engine::props::Bool(p, "BuildingUnlockState", BuildingUnlockState);
  ReadInt(p, "TurntableItems", TurntableItems);
  ReadInt(p, "FireTruckRewardDiamond", FireTruckRewardDiamond);
  ReadInt(p, "MailIntervalTime", MailIntervalTime);
  ReadInt(p, "MailTodayMaxCount", MailTodayMaxCount);
  ReadInt(p, "DogIocnLifeTime", DogIocnLifeTime);
  ReadFloat(p, "DogPercentageOfRevenue", DogPercentageOfRevenue);

  // Returns null for an absent list, which differs from a present but empty one: the first keeps
  // the current contents, the second clears them. The pointer refers into spec and is used only
  // during this call.
  auto list = [&](const char* name) -> const std::vector<engine::PropertyMap>* {
    auto it = spec.lists.find(name);
    return it == spec.lists.end() ? nullptr : &it->second;
  };
  if (auto* l = list("TurntableIntervalDataList")) {
    // Cleared first so that configuring again does not pile up entries. An item without "value"
    // still adds a 0.
    TurntableIntervalDataList.clear();
    for (auto& item : *l) TurntableIntervalDataList.push_back(static_cast<std::int32_t>(engine::props::Int(item, "value", 0)));
  }
  if (auto* l = list("AnswerIntervalDataList")) {
    AnswerIntervalDataList.clear();
    for (auto& item : *l) AnswerIntervalDataList.push_back(static_cast<std::int32_t>(engine::props::Int(item, "value", 0)));
  }
  if (auto* l = list("ColorDataList")) ColorDataList = ReadColors(*l);
  if (auto* l = list("MailColorDataList")) MailColorDataList = ReadColors(*l);
  if (auto* l = list("EmojiDataList")) {
    EmojiDataList.clear();
    for (auto& item : *l)
      EmojiDataList.push_back({static_cast<std::int32_t>(engine::props::Int(item, "Type", 0)),
                               engine::props::String(item, "IconName")});
  }
  if (auto* l = list("FireChiefTalkDataList")) {
    FireChiefTalkDataList.clear();
    for (auto& item : *l) {
      TalkData t;
      // The ids come as one string separated by whitespace, so runs of blanks produce no empty
      // ids.
      std::istringstream ids(engine::props::String(item, "TalkIDList"));
      std::string id;
      while (ids >> id) {
        auto v = engine::props::ToInt(id, -1);
        // The fallback -1 lies outside the accepted range, so a piece that yields it is skipped,
        // as is anything too large for 32 unsigned bits. An id of 0 is kept.
        if (v >= 0 && v <= std::numeric_limits<std::uint32_t>::max()) t.TalkIDList.push_back(static_cast<std::uint32_t>(v));
      }
      // Added even when no id was accepted, so the index of an entry still matches its item in the
      // scene.
      FireChiefTalkDataList.push_back(std::move(t));
    }
  }
}
