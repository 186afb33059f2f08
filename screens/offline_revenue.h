// The offline-income popup: template "OffLineMoney" under "PromptUI". Shown
// at entry into a map after more than 600 s away: the time away, the cap,
// and the coins earned meanwhile. Continue pays them, a rewarded ad pays
// them twice; closing hands over to the daily login reward when a claim is
// open.
//
// Rules: the amount is computed once, when the popup is shown, and paid once
// (credited and saved at the tap; the fly-in only shows it). An ad result
// that arrives after the popup was paid or closed pays nothing.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "simulation/offline_income.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class COfflineRevenue : public CBaseUI {
 public:
  static constexpr const char* TemplateName = "OffLineMoney";

  COfflineRevenue() : CBaseUI(GameUIEnum::OffLineRevenueUI) {}
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override { CBaseUI::DestoryUI(); }

  std::int64_t GetOfflineMaxTime() const;
  void RefreshOfflineRevenueUI();
  void OnOfflineContinueEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnWatchAdEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnSueecssWatchAdEvent(bool SueecssState);

  static std::vector<TemplateChildPaths> TemplatePaths();

  const COfflineIncome& Income() const { return income_; }

 private:
  void Pay(bool doubled);
  // The collection itself: credited and saved, or the refusal shown.
  void Collect(bool doubled);

  engine::ObjectHandle OfflineTimeImage;
  engine::ObjectHandle OfflineRevenueText;
  engine::ObjectHandle OfflineDescriptionText;
  engine::ObjectHandle OfflineMaxTimeText;
  engine::ObjectHandle DoubleText;
  engine::ObjectHandle WatchAdButton;
  COfflineIncome income_;
  bool paid_ = false;
  bool closed_ = false;
  std::int64_t credited_ = 0;

  std::int64_t CurOfflineGameRevenue = 0;
};
