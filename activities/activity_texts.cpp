/*
 * Turns reward codes and amounts into what the activity panels display: a short amount text, a
 * sprite name and a currency animation. The functions keep no state and credit nothing.
 */
#include "activities/activity_texts.h"

#include "core/game_common.h"
#include "data/game_data_mgr.h"
#include "engine/scene/object.h"
#include "simulation/activity_reward.h"
#include "ui/game_ui_manager.h"
#include "ui/information_ui.h"

std::string RewardAmountText(std::int64_t amount) { return "X" + GameCommon::MoneyConvertUnitToText(amount); }

std::string RewardIconName(int code) {
  switch (code) {
    case ActivityRewardCode_Coins: return "CashIcon";
    case ActivityRewardCode_Diamonds: return "zs 1";
    case ActivityRewardCode_Coupons: return "zpq";
    case ActivityRewardCode_Wood: return "wood";
    default: return "";
  }
}

void ShowRewardFlyIn(int code, int minIcons, int maxIcons, engine::ObjectHandle from) {
  CurrencyType type{};
  switch (code) {
    case ActivityRewardCode_Coins: type = CurrencyType::Gold; break;
    case ActivityRewardCode_Diamonds: type = CurrencyType::Diamond; break;
    case ActivityRewardCode_Wood: type = CurrencyType::XCurrency; break;
    // Coupons end here too, although they have an icon above, since only three codes map to a
    // CurrencyType.
    default: return;
  }
  auto& registry = CGameUIManager::GetInstance();
  // The counter bar is fetched only while its panel is registered; otherwise the animation is
  // skipped.
  if (!registry.IsGameUIObject(GameUIEnum::InformationUI)) return;
  auto* bar = registry.Get<CInformationUI>();
  if (bar) bar->PlayCurrencyShow(minIcons, maxIcons, type, from);
}
