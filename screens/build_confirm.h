// The build confirmation: template "BuildConfirm" under "UI". A card with a
// locked room's name, description, icon and coin price; the build button
// builds the room and pays for it, then the tasks, the revenue and, for the
// training ground, its tutorial group follow.
//
// Rules: a fresh card per opening; whether the build button answers is
// decided once, when the card has arrived. Taps while the card closes do
// nothing. Too few coins at the tap offer the coin event instead.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class CBuildConfirm : public CBaseUI {
 public:
  static constexpr const char* TemplateName = "BuildConfirm";

  CBuildConfirm() : CBaseUI(GameUIEnum::BuildConfirmUI) {}
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void SetBuildingID(int BuildID, std::function<void()> TaskAction);
  void RefreshBuildConfirmUI();
  void OnCloseUIEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnBuildBuildingEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  static std::vector<TemplateChildPaths> TemplatePaths();

  int GetCurSelectBuildingID() const { return CurSelectBuildingID; }
  // The room's price; -1 until a room is set.
  std::int64_t GetCurBuildMoney() const { return CurBuildMoney; }

 private:
  engine::ObjectHandle card_;  // kept for the closing slide

  int CurSelectBuildingID = 0;
  float MoveFormYValue = 0;
  std::int64_t CurBuildMoney = -1;
  std::function<void()> CurTaskAction;
  engine::ObjectHandle MoveBgTransform;
  engine::ObjectHandle BgImageObject;
  engine::ObjectHandle BuildButtonImage;
};
