// The base of every panel. Least version: the five operations, no template.
#pragma once

#include "engine/scene/handle.h"
#include "ui/game_ui_enum.h"

class CBaseUI {
 public:
  explicit CBaseUI(GameUIEnum UIEnum) : eUIEnum(UIEnum) {}
  virtual ~CBaseUI() = default;
  CBaseUI(const CBaseUI&) = delete;
  CBaseUI& operator=(const CBaseUI&) = delete;

  virtual void InitUI() {}
  virtual void ShowUI(bool activeState);
  virtual void Update(float /*timedelta*/) {}
  virtual void CloseUI() {}
  virtual void DestoryUI();

  bool IsActiveState() const;
  bool IsRootMainUI() const { return static_cast<bool>(RootMainUI); }
  GameUIEnum GetUIEnum() const { return eUIEnum; }

 protected:
  GameUIEnum eUIEnum;
  engine::ObjectHandle RootMainUI;
};
