// The random-event popup: template "EventPop" under "UI". One row of the
// event table with its title, text, portrait and reward; the player takes
// it for free (only before the tutorial is done), by watching a rewarded
// ad, or refuses it. The reward is coins, diamonds or minutes of the HUD's
// double-event buff.
//
//   auto* ev = dynamic_cast<CEventUI*>(CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::EventUI));
//   ev->AdvertisingContribution(EventType_Enum::EventType_Coin);   // offered for a refused payment
//
// Rules: a reward is credited and saved when it is granted; the ad's result
// works on what it was handed (the row and the amount), never on the panel,
// which is gone by then, and pays once. A show request while the popup
// slides out waits for it and then builds a fresh popup.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "data/event_data_mgr.h"
#include "ui/base_ui.h"
#include "ui/event_offer.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class CEventUI : public CBaseUI, public IEventOffer {
 public:
  static constexpr const char* TemplateName = "EventPop";

  CEventUI() : CBaseUI(GameUIEnum::EventUI) {}
  void InitUI() override;
  using CBaseUI::ShowUI;
  void ShowUI(CEventData* evdata, bool activeState) override;
  void CloseUI() override;

  void AdvertisingContribution(EventType_Enum evtp) override;
  void OnCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnClickEventAdv(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnClickFreeEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnWatchAdCallBack(bool SueecssState);

  static std::vector<TemplateChildPaths> TemplatePaths();
  // Grants a shown row's reward: the free claim and the ad's result.
  static void GrantEventReward(const CEventData& row, std::int64_t value);

  // The row on show and its reward; nullptr and 0 before one is shown.
  const CEventData* GetCurEventData() const { return CurEventData; }
  std::int64_t GetCurValue() const { return CurValue; }

 private:
  void InitEventUIInfo();
  // Slides out, then the registry destroys the panel (and a waiting show runs).
  void SlideOut();

  engine::ObjectHandle view_;  // kept while closing, for the slide
  CEventData* waitingRow_ = nullptr;

  float EventViewY = 0;
  std::int64_t CurValue = 0;
  engine::ObjectHandle EventTransform;
  engine::ObjectHandle FreeButton;
  engine::ObjectHandle WatchButton;
  CEventData* CurEventData = nullptr;
};
