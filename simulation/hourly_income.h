// The station's hourly income: the revenue per game hour the map manager
// computed last (what the HUD, the wheel and the offline popup show and
// stake), and its credit at every game hour.
//
//   std::int64_t perHour = economy.HourlyIncome().Revenue();
//   std::int64_t paid = economy.HourlyIncome().CreditHour();   // 0 when refused
//
// Rules: the credit goes through the save model's coin change (saved as
// every coin change); a refused change credits nothing and answers 0.
#pragma once

#include <cstdint>

class CHourlyIncome {
 public:
  std::int64_t Revenue() const { return revenue_; }
  // The map manager, after every revenue computation.
  void SetRevenue(std::int64_t revenue) { revenue_ = revenue; }
  // Credits one game hour of revenue; the coins gained.
  std::int64_t CreditHour();

 private:
  std::int64_t revenue_ = 0;
};
