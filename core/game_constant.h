// The game's tuning values. A component placed in the launcher scene on the
// persistent root: the defaults below are replaced by the scene's values.
// Nothing changes them at run time except the two interval lists, which
// star unlocks append to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

class GameConstant : public engine::Component, public engine::Configurable {
 public:
  struct ColorData {
    glm::vec4 color{1.0f};
    std::string description;
  };
  struct EmojiDataData {
    std::int32_t Type = 0;
    std::string IconName;
  };
  struct TalkData {
    std::vector<std::uint32_t> TalkIDList;
  };

  GameConstant();
  ~GameConstant() override;

  // The live component; nullptr before the launcher scene is loaded.
  static GameConstant* GetInstance();

  void Configure(const engine::ComponentDesc& spec) override;

  float TimeInterval = 1;
  float FovMinValue = 30;
  float FovMaxValue = 60;
  float FovSpeed = 10;
  float FovTime = 0.1f;
  glm::vec3 CameraOffset{0.0f};
  std::int32_t IncomeTime = 15;
  std::int32_t IncomeMaxTime = 240;
  std::int32_t DiamondIncome = 40;
  std::int32_t WatchAdMaxCount = 5;
  float TalkTimeInterval = 10;
  std::int32_t TalkMinID = 2100;
  std::int32_t TalkMaxID = 2104;
  float TalkShowTime = 2;
  std::int32_t EventInterval = 30;
  std::int32_t DoubleEventInterval = 10;
  std::int32_t FreeBoxInterval = 14400;  // seconds between free boxes: four hours
  std::int32_t OfflineMaxTime = 120;
  std::int32_t OfflineInterval = 10;
  float OfflineMultiple = 1;
  float MedalCountIncomeRatio = 0.01f;
  std::uint8_t CardFightInitTimes = 5;
  std::int32_t FireRaidMaxLevel = 9;
  std::int32_t DefaultMaxVlaue = 100000;
  std::int32_t DefaultMoneyVlaue = 5000;
  float MaxEnergy = 30;
  float EnergyDropValue = 1;
  float EnergyDropValueTime = 1;
  float EnergyAddValue = 0.1f;
  float EnergyAddValueTime = 0.5f;
  bool DoubleIncomeState = false;
  float FireTruckPercentage = 0.5f;
  bool BuildingUnlockState = false;
  std::int32_t TurntableItems = 4;
  std::int32_t FireTruckRewardDiamond = 5;
  std::int32_t MailIntervalTime = 5;
  std::int32_t MailTodayMaxCount = 5;
  std::int32_t DogIocnLifeTime = 1440;
  float DogPercentageOfRevenue = 0.2f;
  std::vector<std::int32_t> TurntableIntervalDataList;
  std::vector<std::int32_t> AnswerIntervalDataList;
  std::vector<ColorData> ColorDataList;
  std::vector<EmojiDataData> EmojiDataList;
  std::vector<ColorData> MailColorDataList;
  std::vector<TalkData> FireChiefTalkDataList;
};
