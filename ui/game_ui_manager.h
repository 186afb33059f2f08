// The panel registry: at most one live panel per GameUIEnum value, made on
// first request by the factory table the wiring installs
// (panel_factory_table.h), ticked once per frame, closed or destroyed in
// bulk.
//
//   CBaseUI* shop = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::ShopUI);
//   if (shop) shop->ShowUI(true);            // builds it on the first show
//   if (CShopUI* s = CGameUIManager::GetInstance().Get<CShopUI>()) ...   // typed: no cast
//   CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::ShopUI);
//
// Rules:
// - The registry owns its panels. A removed panel is retired at once (its
//   guarded callbacks and listeners stop) and freed after the current
//   registry tick, so a panel may remove itself from its own code.
// - The tick walks a snapshot: a panel removed during the pass is not
//   ticked, one created during the pass waits for the next frame.
// - A value outside 0..23 gets no panel and an error line.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <typeindex>
#include <memory>
#include <vector>

#include "ui/base_ui.h"
#include "ui/game_ui_enum.h"
#include "ui/panel_factory_table.h"

class CGameUIManager {
 public:
  static CGameUIManager& GetInstance();
  // Tests: drops the registry and its panels.
  static void ResetInstance();

  // Replaces the factory table (kept across ResetInstance).
  static void InstallPanelFactories(CPanelFactoryTable table);

  CBaseUI* GetGameUIObject(GameUIEnum UIEnum);
  // The panel of class T (built on first request), found through the value
  // the factory table gives T; nullptr (logged) when T has no value, or when
  // the panel registered under it is of another class.
  template <class T>
  T* Get() {
    GameUIEnum which{};
    if (!PanelValueOf(std::type_index(typeid(T)), which)) return nullptr;
    return dynamic_cast<T*>(GetGameUIObject(which));
  }
  bool IsGameUIObject(GameUIEnum UIEnum) const;
  bool IsRootMainUI(GameUIEnum UIEnum) const;
  // Registers a new panel; nullptr (and an error line) when the value is
  // taken or invalid, in which case the new panel is dropped.
  CBaseUI* AddGameUIOjbect(GameUIEnum UIEnum, std::unique_ptr<CBaseUI> UIObject);
  bool DestoryGameUIOjbect(GameUIEnum UIEnum);
  void CloseAllActiveGameUI();
  // Whether a shown panel covers the station: any but the HUD, the
  // building panel, the indicator layer and the currency bar.
  bool AnyPopupOpen() const;
  void CloseAllNoGuideUI();
  void Update(float timedelta);
  void DestoryGameUIManager();

  CGameUIManager() = default;
  ~CGameUIManager();
  CGameUIManager(const CGameUIManager&) = delete;
  CGameUIManager& operator=(const CGameUIManager&) = delete;

 private:
  static CPanelFactoryTable& Factories();
  static bool PanelValueOf(std::type_index type, GameUIEnum& which);
  static std::unique_ptr<CBaseUI> CreateGameUIObject(GameUIEnum UIEnum);
  CBaseUI* Find(GameUIEnum UIEnum) const;
  void Retire(std::unique_ptr<CBaseUI> panel);

  std::map<GameUIEnum, std::unique_ptr<CBaseUI>> GameUIObjectDictionary;
  std::vector<std::unique_ptr<CBaseUI>> retired_;
  std::set<GameUIEnum> destroying_;
  std::uint64_t nextSerial_ = 1;
  int ticking_ = 0;
  std::vector<std::pair<GameUIEnum, std::uint64_t>> tickSnapshot_;
};
