// The price of one furniture purchase step: the one number the building
// panel's tiles compare with, its card shows and the purchase charges.
//
//   CFurnitureStepPrice price = ComputeFurnitureStepPrice(*row, entry.UpCostPower, map.CostRate,
//                                                         building.GetBuildingUpgradeCostPercentage(),
//                                                         player.GetAttributeValue(BuildingConsumptionType));
//   if (CanPayFurnitureStep(price, player)) ...          // what the tile marks
//   if (!PayFurnitureStep(price, player)) refuse();      // what the buy charges
//
// Rules:
// - A row with a Diamond of 1 or more costs that many diamonds, as written.
// - Otherwise coins: base = ⌈UpCostPower × Money⌉, then
//   ⌈(1 + CostRate + share) × (1 − discount) × base⌉, where the share is the
//   building's upgrade-cost share and the discount the staff cards' bonus.
//   Table floats count as the decimals the table writes (1.2 is 1.2, not
//   the nearest float), so a price never rounds up by a float's error.
// - Arithmetic is 64-bit and saturates; a price is never negative (a factor
//   below zero costs nothing).
// - A diamond price beyond the 32-bit range the save model takes can never
//   be paid: it is never affordable and always refused.
#pragma once

#include <cstdint>

#include "data/currency_type.h"

struct CObjectData;
class CLocalPlayerData;

struct CFurnitureStepPrice {
  std::int64_t Amount = 0;
  CurrencyType Currency = CurrencyType::Gold;
  bool operator==(const CFurnitureStepPrice&) const = default;
};

CFurnitureStepPrice ComputeFurnitureStepPrice(const CObjectData& StepRow, float UpCostPower, float CostRate,
                                              float UpgradeCostShare, float Discount);
// The balance of the price's currency.
std::int64_t FurnitureStepBalance(const CFurnitureStepPrice& price, const CLocalPlayerData& player);
bool CanPayFurnitureStep(const CFurnitureStepPrice& price, const CLocalPlayerData& player);
// Charges the price through the save model; false, nothing changed, when
// the player has too little.
bool PayFurnitureStep(const CFurnitureStepPrice& price, CLocalPlayerData& player);
