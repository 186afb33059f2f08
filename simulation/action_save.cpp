#include "simulation/action_save.h"

#include <string>
#include <utility>

#include "engine/log/log.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"

CActionSave::CActionSave(const char* what) : what_(what), progress_(CPlayerController::GetInstance().TakeSnapshot()) {}

CActionSave::~CActionSave() {
  if (!done_) RollBack();
}

void CActionSave::Keep(CBuildingBase& building) {
  if (rooms_.count(&building)) return;
  Room& room = rooms_[&building];
  room.Level = building.CurBuildingLevel();
  room.Sums = building.PropertyDictionary();
  for (const auto& [id, item] : building.FurnitureDictionary)
    if (item) room.Items[id] = Room::Item{item->CurLevel, item->CurSubLevel, item->ArticlePropertyDictionary};
}

void CActionSave::OnRollback(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

bool CActionSave::Commit() {
  if (done_) return true;
  done_ = true;
  if (transaction_.Commit()) return true;
  engine::Log::Error(std::string("the store could not save ") + what_ + "; it holds the values from before");
  RollBack();
  return false;
}

void CActionSave::RollBack() {
  done_ = true;
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
  for (auto& [building, room] : rooms_) {
    for (const auto& [id, was] : room.Items) {
      auto found = building->FurnitureDictionary.find(id);
      if (found == building->FurnitureDictionary.end() || !found->second) continue;
      CFurniture& item = *found->second;
      item.CurLevel = was.Level;
      item.CurSubLevel = was.SubLevel;
      item.ArticlePropertyDictionary = was.Properties;
    }
    building->SetCurBuildingLevel(room.Level);
    building->RestorePropertyDictionary(room.Sums);
  }
  CPlayerController& progress = CPlayerController::GetInstance();
  progress.RestoreSnapshot(progress_);
  progress.CheckTaskState();
  if (!rooms_.empty()) CGameMapManager::GetInstance().CalculationGameRevenue();
}

CActionResult Refused(CActionResult result) {
  result.Status = ActionStatus::SaveFailed;
  result.Granted = CActionGrant{};
  return result;
}
