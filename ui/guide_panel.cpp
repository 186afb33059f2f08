/*
 * Starts a tutorial group on the registry's GuideUI panel and reports whether that was possible.
 */
#include "ui/guide_panel.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "ui/game_ui_manager.h"

bool ShowGuideGroup(int GuideID) {
  CBaseUI* panel = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::GuideUI);
  auto* guide = dynamic_cast<IGuidePanel*>(panel);
  if (!guide) {
    engine::Log::Error(fmt::format("tutorial group {0} cannot start: there is no tutorial panel", GuideID));
    return false;
  }
  // The id goes in first, so the panel already has its group when ShowUI runs.
  guide->InitGuideID(GuideID);
  panel->ShowUI(true);
  return true;
}
