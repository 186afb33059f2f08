// The two panels the world input opens for a room, as the panels above it
// (the task go-to) ask for them; the world input implements it.
//
//   if (IWorldPanels* world = CBaseUI::CurGameEventController) world->OnBuildConfirmClickEvent(200, {});
#pragma once

#include <functional>

class IWorldPanels {
 public:
  virtual ~IWorldPanels() = default;
  // The building panel of a built room, with a task preselected (0: none).
  virtual void OnBuildingClickEvent(int BuildID, int TaksID, std::function<void()> TaskAction) = 0;
  // The build confirmation of a locked room.
  virtual void OnBuildConfirmClickEvent(int BuildID, std::function<void()> TaskAction) = 0;
};
