/*
 * Writes the tutorial-done key, the map and the player data inside one CActionSave, and answers
 * Done only if both the player save and the commit succeed.
 */
#include "simulation/tutorial_end.h"

#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "simulation/action_save.h"
#include "simulation/game_map_manager.h"

CActionResult ExecuteTutorialEnd() {
  CActionResult end;
  end.Status = ActionStatus::Done;
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  CActionSave save("the end of the first tutorial");
  StateStorage::SaveData<bool>(data.GuideKey(), true);
  CGameMapManager::GetInstance().SaveMapData();
  const bool written = data.SavePlayerData();
  if (!save.Commit() || !written) return Refused(end);
  return end;
}
