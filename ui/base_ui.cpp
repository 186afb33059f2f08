#include "ui/base_ui.h"

#include "engine/scene/world.h"

void CBaseUI::ShowUI(bool activeState) {
  if (!RootMainUI) InitUI();
  if (auto* o = RootMainUI.Get()) o->SetActive(activeState);
}

void CBaseUI::DestoryUI() {
  if (RootMainUI) engine::World::Get().Destroy(RootMainUI);
  RootMainUI = {};
}

bool CBaseUI::IsActiveState() const {
  auto* o = RootMainUI.Get();
  return o && o->activeSelf();
}
