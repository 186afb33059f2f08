/*
 * Tests furniture step prices from two tables, one for computing a price and one for paying it.
 * The first fills a step row with a coin and a diamond price, passes it through the factors and
 * compares amount and currency. The second starts from ready-made prices, so a pricing error can't
 * hide a payment error. It gives a new player the row's balances, asks whether the price can be
 * paid, then pays it and compares both balances.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "data/local_player_data.h"
#include "data/object_data_mgr.h"
#include "engine/prefs/preferences.h"
#include "simulation/furniture_step_price.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(FurnitureStepPrice, PriceAndCurrency) {
  struct Row {
    const char* what;
    std::int64_t money;
    // Above 0 it decides the currency and is the whole price; the coin price and all factors are
    // then ignored.
    std::int64_t diamond;
    float power;
    float costRate;
    float share;
    float discount;
    std::int64_t price;
    CurrencyType currency;
  };
  // The exact rows guard against floating-point error under a round-up. As a float, 1.2 lies
  // slightly above 1.2, so a plain product with 100 would round up to 121. Above 2^52 a double has
  // no room for half a coin, so 4503599627370497 x 1.5 needs exact arithmetic to end in 746.
  const Row rows[] = {
      {"the table price", 140, 0, 1.0f, 0.0f, 0, 0, 140, CurrencyType::Gold},
      {"cost rate 0.5 on 7 rounds up", 7, 0, 1.0f, 0.5f, 0, 0, 11, CurrencyType::Gold},
      {"the item's factor rounds up first", 7, 0, 1.5f, 0.0f, 0, 0, 11, CurrencyType::Gold},
      {"factor then cost rate", 7, 0, 1.5f, 0.5f, 0, 0, 17, CurrencyType::Gold},
      {"1.2 × 100 is 120, not 121", 100, 0, 1.2f, 0.0f, 0, 0, 120, CurrencyType::Gold},
      {"cost rate 0.1 on 1000 is 1100", 1000, 0, 1.0f, 0.1f, 0, 0, 1100, CurrencyType::Gold},
      {"the staff-card discount", 1000, 0, 1.0f, 0.0f, 0, 0.1f, 900, CurrencyType::Gold},
      {"discount with cost rate rounds up", 333, 0, 1.0f, 0.5f, 0, 0.05f, 475, CurrencyType::Gold},
      {"the room's upgrade-cost share", 1000, 0, 1.0f, 0.5f, 0.25f, 0, 1750, CurrencyType::Gold},
      {"a diamond step ignores every factor", 5000, 12, 1.5f, 0.5f, 0.25f, 0.3f, 12, CurrencyType::Diamond},
      {"one diamond is a diamond step", 0, 1, 1.0f, 0.0f, 0, 0, 1, CurrencyType::Diamond},
      {"a free step", 0, 0, 1.0f, 0.5f, 0, 0, 0, CurrencyType::Gold},
      {"a negative table price costs nothing", -50, 0, 1.0f, 0.0f, 0, 0, 0, CurrencyType::Gold},
      {"a negative factor costs nothing", 100, 0, -2.0f, 0.0f, 0, 0, 0, CurrencyType::Gold},
      {"a discount of more than all costs nothing", 100, 0, 1.0f, 0.0f, 0, 1.5f, 0, CurrencyType::Gold},
      {"a huge price saturates", kMax / 2, 0, 3.0f, 1.0f, 0, 0, kMax, CurrencyType::Gold},
      {"a whole 10^13 price loses no coin", 10000000000000, 0, 1.0f, 0.0f, 0, 0, 10000000000000, CurrencyType::Gold},
      {"cost rate 0.1 on 10^13 loses no coin", 10000000000000, 0, 1.0f, 0.1f, 0, 0, 11000000000000,
       CurrencyType::Gold},
      {"one coin more than 10^13 stays", 10000000000001, 0, 1.0f, 0.0f, 0, 0, 10000000000001, CurrencyType::Gold},
      {"a fraction above 10^13 rounds up", 10000000000001, 0, 1.0f, 0.5f, 0, 0, 15000000000002, CurrencyType::Gold},
      {"half a coin above 2^52 still rounds up", 4503599627370497, 0, 1.0f, 0.5f, 0, 0, 6755399441055746,
       CurrencyType::Gold},
      {"a tenth above 2^50 is exact", 1125899906842625, 0, 1.0f, 0.1f, 0, 0, 1238489897526888, CurrencyType::Gold},
      {"every factor on a price near 2^61", 1537228672809129301, 0, 1.2f, 0.1f, 0.25f, 0.05f, 2365794927453249996,
       CurrencyType::Gold},
      {"both roundings up near 10^15", 999999999999999, 0, 1.1f, 0.0f, 0, 0.3f, 770000000000000, CurrencyType::Gold},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CObjectData step;
    step.Money = r.money;
    step.Diamond = r.diamond;
    const CFurnitureStepPrice p = ComputeFurnitureStepPrice(step, r.power, r.costRate, r.share, r.discount);
    EXPECT_EQ(p.Amount, r.price);
    EXPECT_EQ(p.Currency, r.currency);
  }
}

// What a tile marks as affordable is exactly what the purchase accepts.
TEST(FurnitureStepPrice, AffordableIsWhatThePaymentAccepts) {
  // The balances below are reached by changes on a new player, so stored values must not add to
  // them.
  engine::Preferences::DeleteAll();
  struct Row {
    const char* what;
    CFurnitureStepPrice price;
    std::int64_t coins;
    std::uint32_t diamonds;
    bool pays;
  };
  const Row rows[] = {
      {"exact coins", {140, CurrencyType::Gold}, 140, 0, true},
      {"one coin short", {140, CurrencyType::Gold}, 139, 500, false},
      {"coins to spare", {140, CurrencyType::Gold}, 5000, 0, true},
      {"exact diamonds", {12, CurrencyType::Diamond}, 0, 12, true},
      {"one diamond short", {12, CurrencyType::Diamond}, 100000, 11, false},
      {"a free step with nothing", {0, CurrencyType::Gold}, 0, 0, true},
      {"a diamond price beyond what a change can take",
       {std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1, CurrencyType::Diamond}, 0,
       0x7fffffffu, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CLocalPlayerData player;
    player.ChangePlayerCoin(r.coins);
    // The change takes a signed 32-bit amount; the largest balance in the table, 0x7fffffff, just
    // fits.
    player.ChangePlayerDiamond(static_cast<std::int32_t>(r.diamonds));
    // A wrong starting balance ends the test here, before it can distort the payment checks.
    ASSERT_EQ(player.PlayerCoin(), r.coins);
    ASSERT_EQ(player.PlayerDiamond(), r.diamonds);
    // Must be asked before paying: after 140 of 140 coins are spent, the same question would get
    // the opposite answer.
    EXPECT_EQ(CanPayFurnitureStep(r.price, player), r.pays);
    EXPECT_EQ(PayFurnitureStep(r.price, player), r.pays);
    const bool gold = r.price.Currency == CurrencyType::Gold;
    // A refused payment takes nothing, and a paid one leaves the other currency alone: 5000 coins
    // less 140 leaves 4860, diamonds unchanged.
    EXPECT_EQ(player.PlayerCoin(), r.pays && gold ? r.coins - r.price.Amount : r.coins);
    EXPECT_EQ(player.PlayerDiamond(), r.pays && !gold ? r.diamonds - r.price.Amount : r.diamonds);
  }
}

}  // namespace
