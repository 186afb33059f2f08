// The currency bar: template "GameInfoUI" under "MiddleUI". It shows the
// player's coins, diamonds, wood, stars and medals through the save model's
// display listeners and the station's revenue through the map manager's
// revenue listeners, and owns the reward fly-ins, which are the crediting
// step: the amount reaches the save model when the icons arrive.
//
//   auto* bar = CGameUIManager::GetInstance().Get<CInformationUI>();
//   bar->PlayCurrencyEffect(30, 50, CurrencyType::Gold, 500, {});   // 500 coins after 2 s
//   bar->PlayCurrentMedalEffect(1);                                  // once the HUD is on top
//
// Rules: a fly-in credits once, 2 s after the call (stars 0.8 s, medals at
// the end of their flight); one still under way when the map is left, the
// app pauses or quits is paid at once (CPendingRewardCredits). Icons are
// the routine's and go with it. The bar releases its listeners when it is
// destroyed; a listener whose text is gone does nothing. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "ui/base_ui.h"
#include "data/currency_type.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class CInformationUI : public CBaseUI {
 public:
  static constexpr float CurrencyFlightSeconds = 2.0f;
  static constexpr float StarFlightSeconds = 0.8f;

  CInformationUI() : CBaseUI(GameUIEnum::InformationUI) {}

  void InitUI() override;
  void ShowUI(bool activeState) override { CBaseUI::ShowUI(activeState); }
  void Update(float timedelta) override;
  void DestoryUI() override { CBaseUI::DestoryUI(); }

  void ReferedGameMoneyText(std::int64_t value);
  void ReferedGameDiamondText(std::int64_t value);
  void ReferedGameXMoneyText(std::int64_t value);
  void ReferedGameStarText(std::int64_t value);
  void ReferedGameMedalText(std::int64_t value);
  // "{0} /半分钟" with the amount text of the revenue.
  void ReferedGameStatisticsText(std::int64_t revenue);
  // The HUD's map red dot follows coins and stars.
  void RefreshMapUpgradeAction();
  // Tips 1013 with the stars needed, for 1 s.
  void ShowStarPromptText(int StarValue);

  // MinNum to MaxNum - 1 icons (one for stars) burst from StartTransform (the
  // canvas centre without one), fly to the counter, and Value is credited.
  void PlayCurrencyEffect(int MinNum, int MaxNum, CurrencyType Type, std::int64_t Value,
                          engine::ObjectHandle StartTransform);
  // The same flight for a reward that was credited already: nothing is paid.
  void PlayCurrencyShow(int MinNum, int MaxNum, CurrencyType Type, engine::ObjectHandle StartTransform);
  // One medal flies to the medal counter once the HUD is on top; then the
  // medals are added.
  void PlayCurrentMedalEffect(std::uint32_t Value);
  void OnMedalClickEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  // The "stars needed" prompt, once it has been shown.
  engine::ObjectHandle GetStarPromptObject() const { return StarPromptObject; }

  // The child paths this panel looks up, per template (the content lint).
  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  // The build, step by step: the counters and their listeners, then the
  // star counter and the "stars needed" prompt.
  void InitCounters();
  void InitStars();
  void SetCounterText(engine::ObjectHandle text, std::int64_t value);
  // The fly-in's target: a counter, in canvas units from the centre.
  engine::ObjectHandle CounterOf(CurrencyType Type) const;

  engine::ObjectHandle GameMoneyText;
  engine::ObjectHandle GameDiamondText;
  engine::ObjectHandle GameXMoneyText;
  engine::ObjectHandle StatisticsText;
  engine::ObjectHandle MedalText;
  engine::ObjectHandle StarText;

  engine::ObjectHandle StarPromptObject;
  float StarPromptTime = 0;
};
