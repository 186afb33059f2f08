// One owned staff card, saved inside "{0}CardData".
//
//   RoleCardData card(3, 0, 5, 5);   // card 3, level 0, 5 spare copies, 5 fights
//   card.addCardNum(2);
//   std::uint8_t gained = card.UpdateLevel();   // spends copies on levels
//
// Counts never wrap: the spare copies saturate at the 16-bit bounds and the
// fights left stop at 0. A level whose cost the card-level table lacks is
// never reached, however many copies the card holds.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/xml_value.h"

class RoleCardData {
 public:
  static constexpr std::uint8_t MaxLevel = 30;

  RoleCardData() = default;
  RoleCardData(std::uint8_t Id, std::uint8_t lv, std::int16_t num, std::uint8_t fighttimes)
      : nCardId(Id), nCardLv(lv), nCardNum(num), nCanFightTimes(fighttimes) {}

  void addCardNum(std::int16_t n);
  // One fight less, never below 0.
  void ReduceFightTimes();
  // Levels up while the spare copies cover the next level's cost, up to 30;
  // returns the levels gained.
  std::uint8_t UpdateLevel();

  std::uint8_t nCardId = 0;
  std::uint8_t nCardLv = 0;
  std::int16_t nCardNum = 0;
  std::uint8_t nCanFightTimes = 0;

  bool operator==(const RoleCardData&) const = default;
};

template <>
struct XmlValue<RoleCardData> : XmlClass<RoleCardData> {
  static std::string Name() { return "RoleCardData"; }
  static auto Members() {
    return std::tuple{XmlField("nCardId", &RoleCardData::nCardId), XmlField("nCardLv", &RoleCardData::nCardLv),
                      XmlField("nCardNum", &RoleCardData::nCardNum),
                      XmlField("nCanFightTimes", &RoleCardData::nCanFightTimes)};
  }
};
