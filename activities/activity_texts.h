// Small helpers the activity panels share: the amount texts of rewards and
// the fly-in that shows a reward already credited.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"

// "X{0}" with the money text of the amount.
std::string RewardAmountText(std::int64_t amount);
// The reward sprites by reward code: 1 "CashIcon", 2 "zs 1", 4 "zpq",
// 5 "wood"; "" for the others.
std::string RewardIconName(int code);
// Coins, diamonds and wood fly to their counter (nothing is paid: the
// reward was credited when granted); other codes show nothing.
void ShowRewardFlyIn(int code, int minIcons, int maxIcons, engine::ObjectHandle from = {});
