// The four currencies of the reward fly-in and the income prompts.
#pragma once

enum class CurrencyType : int {
  Gold = 0,
  Diamond = 1,
  XCurrency = 2,  // wood
  Star = 3,
};
