// The citizen-letter generator's members of the progress controller. Least
// version: the letter screens and their rules come with the activities; until
// then no letter is released and each call says so in the run log.
#include "data/player_controller.h"

#include <string>

#include "engine/log/log.h"

bool CPlayerController::AddPlayerMailData(const std::vector<const CEmailData*>& rows) {
  if (rows.empty()) return false;
  engine::Log::Info("citizen letters are not available yet: no letter joins the inbox");
  return false;
}

bool CPlayerController::IsEmailConditionState(const CEmailData& row) const {
  engine::Log::Info("letter conditions are not available yet: letter " + std::to_string(row.ID) + " stays held");
  return false;
}

void CPlayerController::GeneratePlayerMailData() {
  engine::Log::Info("periodic citizen letters are not available yet");
}

void CPlayerController::RefreshPlayerMailData() { engine::Log::Info("the letter inbox refresh is not available yet"); }

void CPlayerController::RemoveInvalidPlayerEmailData() {
  engine::Log::Info("the letter inbox sweep is not available yet");
}
