#include "ui/player_top_ui.h"

#include "engine/log/log.h"

void CPlayerTopUI::InitUI() { BuildFromTemplate("PlayerTopUI", "UI"); }

void CPlayerTopUI::AddMoneyInfoUI(std::uint64_t, glm::vec3, const std::string&, bool) {
  engine::Log::Info("coin pop-ups are not available yet");
}
