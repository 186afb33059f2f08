// What a card's quality looks like: its background sprite, its effect in
// the opening show and its grid in the collection.
#pragma once

#include <cstdint>

struct CardQualityVisuals {
  const char* Background;  // "Cardbg_Com", "Cardbg_Blue", "Cardbg_Epic"
  const char* Effect;      // child of "CardOpenInfo"
  const char* Grid;        // under the collection's "BG"
};

// Quality 1 common, 2 rare, anything else legend.
inline CardQualityVisuals CardQualityLooks(std::uint8_t quality) {
  if (quality == 1)
    return {"Cardbg_Com", "Effect/Common", "CardGridLayout/Viewport/Content/CardType_Common/CardGridContent"};
  if (quality == 2)
    return {"Cardbg_Blue", "Effect/Rare", "CardGridLayout/Viewport/Content/CardType_Rare/CardGridContent"};
  return {"Cardbg_Epic", "Effect/Lengend", "CardGridLayout/Viewport/Content/CardType_Legend/CardGridContent"};
}
