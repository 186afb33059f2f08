// Crediting a reward the moment it is granted: the amount reaches the save
// model (and the store) at once; any fly-in only shows it afterwards.
//
//   CreditReward(RewardCurrency::Coin, TruncateToInt64(rate * revenue));
//
// Amounts never wrap: a negative or NaN amount credits nothing, a huge one
// saturates at the stored type's bound. Main thread only.
#pragma once

#include <cstdint>

enum class RewardCurrency { Coin, Diamond, Wood };

// Truncates toward zero; NaN gives 0 and values beyond the range saturate.
std::int64_t TruncateToInt64(double value);

// Adds a non-negative amount; false (nothing changed) for one below 1.
bool CreditReward(RewardCurrency currency, std::int64_t amount);

