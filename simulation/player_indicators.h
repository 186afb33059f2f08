// What the characters ask of the overhead indicator layer. The layer lives
// above the simulation (ui/); it implements this and the character manager
// is told where to find it, so the simulation never includes the panel.
//
// Characters are named by id: the layer looks them up through the character
// manager each frame, so a character that is gone simply hides its widgets.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"

class IPlayerIndicators {
 public:
  virtual ~IPlayerIndicators() = default;
  // A countdown bar of `Time` seconds over a character (replaces its others).
  virtual void AddPlayerTimeIconUI(float Time, std::uint32_t PlayerID) = 0;
  // Every indicator over the character goes.
  virtual void RemovePlayerTimeIconUI(std::uint32_t PlayerID) = 0;
  // A countdown bar at a fixed world point.
  virtual void AddAcotrTimeIconUI(float Time, glm::vec3 Postion) = 0;
  // An emoji over a random idle or busy fireman without indicators.
  virtual void AddPlayerEmoji(float Time) = 0;
  // A rising coin pop-up with the coin burst.
  virtual void AddMoneyIconUI(std::uint64_t Money, glm::vec3 Postion) = 0;
  virtual void AddMoneyInfoUI(std::uint64_t Money, glm::vec3 Postion, const std::string& TemplateName,
                              bool RefreshState) = 0;
  // The fire chief's bubble with a tips text over a node, for 15 s.
  virtual void AddPlayerTalkUI(engine::ObjectHandle FireChiefTransfrom, std::uint32_t TalkID) = 0;
};
