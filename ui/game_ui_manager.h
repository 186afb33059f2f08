// The panel registry. Least version: no panel classes exist yet, so every
// request is logged and answered with none.
#pragma once

#include <map>
#include <memory>

#include "ui/base_ui.h"
#include "ui/game_ui_enum.h"

class CGameUIManager {
 public:
  static CGameUIManager& GetInstance();

  CBaseUI* GetGameUIObject(GameUIEnum UIEnum);
  bool DestoryGameUIOjbect(GameUIEnum UIEnum);
  void CloseAllActiveGameUI();
  void Update(float timedelta);
  void DestoryGameUIManager();

 private:
  std::map<GameUIEnum, std::unique_ptr<CBaseUI>> GameUIObjectDictionary;
};
