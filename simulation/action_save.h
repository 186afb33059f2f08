// The save of one player action: its store transaction and what memory held
// before the action ran, so that a save the store refuses leaves both as
// they were. Every action's execute saves through one of these.
//
//   CActionSave save("the task reward");
//   save.Keep(*room);                     // a room whose items the action steps
//   ...pay, grant, write...
//   if (!save.Commit()) return Refused(result);   // memory put back, logged
//
// Rules: the save model and the progress controller are taken whole at
// construction; rooms are taken when kept (before they change); state kept
// elsewhere is put back by the undo steps an action adds, in reverse order.
// Destroyed uncommitted, it rolls back as a refused save does. Inside another
// action's save it joins that one: only the outermost commits, and a refusal
// puts back both. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "simulation/action_result.h"
#include "simulation/furniture.h"

class CBuildingBase;

class CActionSave {
 public:
  explicit CActionSave(const char* what);
  ~CActionSave();
  CActionSave(const CActionSave&) = delete;
  CActionSave& operator=(const CActionSave&) = delete;

  // Takes a room's items and sums; a room kept twice is taken once.
  void Keep(CBuildingBase& building);
  // Puts back state outside the save model, the progress and the kept rooms.
  void OnRollback(std::function<void()> undo);

  // True when everything landed; false when the store refused (memory is
  // put back and the refusal logged).
  [[nodiscard]] bool Commit();

 private:
  struct Room {
    float Level = 0;
    CFurniture::PropertyMap Sums;
    struct Item {
      int Level = 0;
      int SubLevel = 0;
      CFurniture::PropertyMap Properties;
    };
    std::map<int, Item> Items;
  };
  void RollBack();

  const char* what_;
  engine::Preferences::Transaction transaction_;
  CPlayerController::Snapshot progress_;
  std::map<CBuildingBase*, Room> rooms_;
  std::vector<std::function<void()>> undo_;
  bool done_ = false;
};

// The result with Status SaveFailed; what it would have granted is dropped.
CActionResult Refused(CActionResult result);
