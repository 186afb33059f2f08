#include "ui/player_top_ui.h"

#include "engine/log/log.h"
#include "simulation/game_map_manager.h"

void CPlayerTopUI::InitUI() {
  if (!BuildFromTemplate("PlayerTopUI", "UI")) return;
  KeepListener(CGameMapManager::GetInstance().FountainMoneyAction().Add(
      Guard([this](std::uint64_t money, glm::vec3 position) { AddMoneyInfoUI(money, position, "MoneyText", true); })));
}

void CPlayerTopUI::AddMoneyInfoUI(std::uint64_t, glm::vec3, const std::string&, bool) {
  engine::Log::Info("coin pop-ups are not available yet");
}
