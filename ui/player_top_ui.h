// The indicator layer above characters and buildings: template "PlayerTopUI", under "UI". For now it only
// builds its template when first shown; the indicators come with the layer
// proper (the coin pop-up is logged).
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "ui/base_ui.h"

class CPlayerTopUI : public CBaseUI {
 public:
  CPlayerTopUI() : CBaseUI(GameUIEnum::PlayerTopUI) {}
  void InitUI() override;
  // A floating coin text from the named template at a world position.
  void AddMoneyInfoUI(std::uint64_t Money, glm::vec3 Postion, const std::string& TemplateName, bool RefreshState);
};
