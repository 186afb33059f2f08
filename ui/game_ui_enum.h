// The panels of the game, one live panel per value.
#pragma once

#include <cstdint>
#include <string>

enum class GameUIEnum : std::int32_t {
  MainUI = 0,
  BuildingUI = 1,
  BuildConfirmUI = 2,
  OffLineRevenueUI = 3,
  TaskUI = 4,
  DoubleIncomeUI = 5,
  SettingUI = 6,
  PlayerTopUI = 7,
  EventUI = 8,
  GuideUI = 9,
  CardUI = 10,
  ShopUI = 11,
  FireRaidUI = 12,
  RaidOperationUI = 13,
  InformationUI = 14,
  MedalUI = 15,
  LoginRewardUI = 16,
  SceneUpgradeUI = 17,
  TurntableUI = 18,
  FastChargeUI = 19,
  AnswerUI = 20,
  XHouseUI = 21,
  EmailUI = 22,
  DogUI = 23,
  GameUI_Max_Enum = 24,
};

// "MainUI" ... "DogUI"; the number for a value outside the list.
std::string GameUIEnumName(GameUIEnum value);
// 0 to 23.
inline bool IsValidGameUIEnum(GameUIEnum value) {
  const auto v = static_cast<std::int32_t>(value);
  return v >= 0 && v < static_cast<std::int32_t>(GameUIEnum::GameUI_Max_Enum);
}
