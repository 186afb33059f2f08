// What the HUD asks of the double-income and fast-charge popups above it:
// the ad-result handler (which stays the HUD's) and the values to show.
#pragma once

#include <cstdint>
#include <functional>

class IBoostPopup {
 public:
  virtual ~IBoostPopup() = default;
  // Replaces the ad-result handler.
  virtual void InitData(std::function<void(bool)> SuccessAction) = 0;
  virtual void RefreshWatchAdCount(std::int32_t WtachAdCount) = 0;
  virtual void RefreshIncomeTime(std::int32_t /*IncomeTime*/) {}
};
