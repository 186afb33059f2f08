/*
 * Hands a group id to the GuideUI panel and then shows it, silently giving up without an
 * IGuideStart.
 */
#include "ui/guide_start.h"

#include "ui/game_ui_manager.h"

void StartGuideGroup(int GuideID) {
  CBaseUI* panel = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::GuideUI);
  auto* guide = dynamic_cast<IGuideStart*>(panel);
  if (!guide) return;
  guide->InitGuideID(GuideID);
  panel->ShowUI(true);
}
