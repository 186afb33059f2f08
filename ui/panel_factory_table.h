// The panel factory table: which panel class the registry builds for each
// GameUIEnum value. The registry sits below the panels it builds, so the
// folders that hold panels fill the table (RegisterUIPanels here,
// RegisterScreenPanels, RegisterActivityPanels) and the wiring installs it
// into CGameUIManager at start.
//
//   CPanelFactoryTable table;
//   table.Add<CShopUI>(GameUIEnum::ShopUI);
//   CGameUIManager::InstallPanelFactories(std::move(table));
//
// A value may be added once; a second Add for it is refused and logged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "ui/base_ui.h"
#include "ui/game_ui_enum.h"

class CPanelFactoryTable {
 public:
  using Factory = std::function<std::unique_ptr<CBaseUI>()>;

  template <class T>
  bool Add(GameUIEnum which) {
    return Set(which, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
  }
  // A new panel for the value; nullptr when none is known.
  std::unique_ptr<CBaseUI> Create(GameUIEnum which) const;
  bool Has(GameUIEnum which) const { return factories_.count(which) != 0; }
  // The value whose panel class is `type`; false when no value has it.
  bool Find(std::type_index type, GameUIEnum& which) const;

 private:
  bool Set(GameUIEnum which, std::type_index type, Factory factory);

  std::map<GameUIEnum, Factory> factories_;
  std::map<std::type_index, GameUIEnum> values_;
};

// The HUD's own panels (main HUD, top bar, information, settings).
void RegisterUIPanels(CPanelFactoryTable& table);
