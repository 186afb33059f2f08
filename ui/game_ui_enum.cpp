/*
 * Turns a panel value into readable text, using the value as an index.
 */
#include "ui/game_ui_enum.h"

std::string GameUIEnumName(GameUIEnum value) {
  // The order must follow the enum's numbers: 8 picks "EventUI".
  static const char* names[] = {
      "MainUI",         "BuildingUI", "BuildConfirmUI", "OffLineRevenueUI", "TaskUI",       "DoubleIncomeUI",
      "SettingUI",      "PlayerTopUI", "EventUI",       "GuideUI",          "CardUI",       "ShopUI",
      "FireRaidUI",     "RaidOperationUI", "InformationUI", "MedalUI",      "LoginRewardUI", "SceneUpgradeUI",
      "TurntableUI",    "FastChargeUI", "AnswerUI",     "XHouseUI",         "EmailUI",      "DogUI"};
  // Checked before indexing, because 24 or -1 would read outside the array; they come back as "24"
  // and "-1".
  if (!IsValidGameUIEnum(value)) return std::to_string(static_cast<std::int32_t>(value));
  return names[static_cast<std::int32_t>(value)];
}
