/*
 * Builds the currency bar from its template and keeps its counters current. InitUI resolves the
 * text handles, then registers guarded listeners on the player data and the map manager; each
 * change arrives as a number, is turned into unit text and written to its widget. Coin and star
 * changes also make the main HUD refresh its map red dot. The star prompt is a separate object
 * with its own countdown, which runs in Update.
 */
#include "ui/information_ui.h"

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

constexpr const char* kTemplate = "GameInfoUI";
constexpr const char* kMoneyText = "Panel/Money/Text_Money";
constexpr const char* kDiamondText = "Panel/Diamond/Text_Diamond";
// The last node is named Text_Diamond here too; only the parent tells this path from the diamond
// counter's.
constexpr const char* kWoodText = "Panel/wood/Text_Diamond";
constexpr const char* kStatisticsText = "Panel/Statistics/Text_Statistics";
constexpr const char* kMedal = "Medal";
constexpr const char* kMedalText = "Medal/Text";
constexpr const char* kStar = "Star";
constexpr const char* kStarText = "Star/Text";
constexpr const char* kStarPromptTemplate = "Tips_TextStar";
constexpr const char* kStarPromptText = "Text";

}  // namespace

// A path newly looked up in this file has to be added here as well, or the content lint will not
// know of it.
std::vector<TemplateChildPaths> CInformationUI::TemplatePaths() {
  return {
      {kTemplate,
       {kMoneyText, kDiamondText, kWoodText, kStatisticsText, kMedal, kMedalText, kStar, kStarText}},
      {kStarPromptTemplate, {kStarPromptText}},
      {"Money", {""}},
      {"Diamond", {""}},
      {"Wood", {""}},
      {"Star", {""}},
      {"Medal", {""}},
  };
}

void CInformationUI::InitUI() {
  // InitCounters dereferences the root without a check, so a failed build has to stop here.
  if (!BuildFromTemplate(kTemplate, "MiddleUI")) return;
  InitCounters();
  // The lambda holds a bare this; Guard keeps it from running once the panel has been retired.
  XPointEvent::AutoAddListener(RootMainUI.Find(kMedal),
                               Guard([this](GameEventTriggerType t, const std::any& m,
                                            engine::ui::PointerEventData* d) { OnMedalClickEvent(t, m, d); }));
  InitStars();
}

// The handles are set before any listener is registered, so a value that arrives from then on
// finds its text.
void CInformationUI::InitCounters() {
  engine::Object* root = RootMainUI.Get();
  GameMoneyText = root->Find(kMoneyText);
  GameDiamondText = root->Find(kDiamondText);
  GameXMoneyText = root->Find(kWoodText);
  StatisticsText = root->Find(kStatisticsText);
  MedalText = root->Find(kMedalText);
  StarText = root->Find(kStarText);

  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  KeepListener(player.AddListenerPlayerCoinAction(Guard([this](std::int64_t v) { ReferedGameMoneyText(v); })));
  KeepListener(player.AddListenerPlayerDiamondAction(Guard([this](std::int64_t v) { ReferedGameDiamondText(v); })));
  KeepListener(player.AddListenerPlayerMedalAction(Guard([this](std::int64_t v) { ReferedGameMedalText(v); })));
  KeepListener(player.AddListenerPlayerXMoneyAction(Guard([this](std::int64_t v) { ReferedGameXMoneyText(v); })));
  KeepListener(CGameMapManager::GetInstance().GameRevenueUpdateAction().Add(
      Guard([this](std::int64_t v) { ReferedGameStatisticsText(v); })));
}

void CInformationUI::InitStars() {
  // Only players whose save holds the star-track flag see the star counter.
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  // Read only while the panel is built: a flag saved later has no effect on the star counter until
  // the panel is built again. Without the flag no star listener is registered either.
  const bool starTrack = StateStorage::HasKey(fmt::format("StarLockState==={0}", player.PlayerID()));
  SetWidgetActive(RootMainUI.Find(kStar), starTrack);
  if (starTrack)
    KeepListener(player.AddListenerPlayerStarAction(Guard([this](std::int64_t v) { ReferedGameStarText(v); })));

  StarPromptObject = InstantiateUI(kStarPromptTemplate, RootMainUI);
  SetWidgetActive(StarPromptObject, false);
}

// A time of zero or less means no countdown is running. From 1.0 s with ticks of 0.4 s the time
// goes 0.6, 0.2, -0.2, and the third tick hides the prompt.
void CInformationUI::Update(float timedelta) {
  engine::Object* prompt = StarPromptObject.Get();
  if (!prompt || StarPromptTime <= 0) return;
  StarPromptTime -= timedelta;
  if (StarPromptTime <= 0) prompt->SetActive(false);
}

void CInformationUI::SetCounterText(engine::ObjectHandle text, std::int64_t value) {
  SetWidgetText(text, GameCommon::MoneyConvertUnitToText(value));
}

void CInformationUI::ReferedGameMoneyText(std::int64_t value) {
  // With the text gone the red dot refresh is skipped too, not just the write.
  if (!GameMoneyText.IsValid()) return;
  SetCounterText(GameMoneyText, value);
  RefreshMapUpgradeAction();
}

void CInformationUI::ReferedGameDiamondText(std::int64_t value) { SetCounterText(GameDiamondText, value); }

void CInformationUI::ReferedGameXMoneyText(std::int64_t value) { SetCounterText(GameXMoneyText, value); }

void CInformationUI::ReferedGameStarText(std::int64_t value) {
  if (!StarText.IsValid()) return;
  SetCounterText(StarText, value);
  RefreshMapUpgradeAction();
}

void CInformationUI::ReferedGameMedalText(std::int64_t value) { SetCounterText(MedalText, value); }

void CInformationUI::ReferedGameStatisticsText(std::int64_t revenue) {
  SetWidgetText(StatisticsText, fmt::format("{0} /半分钟", GameCommon::MoneyConvertUnitToText(revenue)));
}

// Get makes the HUD panel if none is registered, so a coin or star change alone can create it.
void CInformationUI::RefreshMapUpgradeAction() {
  // Looked up at each call rather than bound once: the HUD panel is made
  // anew with every map.
  if (auto* hud = CGameUIManager::GetInstance().Get<CMainUI>())
    hud->RefreshMapRedDotObjectActive();
}

void CInformationUI::ShowStarPromptText(int StarValue) {
  engine::Object* prompt = StarPromptObject.Get();
  if (!prompt) return;
  // Set rather than added: a second call while the prompt is up shows the new number and starts a
  // full second again.
  StarPromptTime = 1.0f;
  SetWidgetText(prompt->Find(kStarPromptText), TipsText(1013, {std::any(StarValue)}));
  prompt->SetActive(true);
}

void CInformationUI::OnMedalClickEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  // The listener also receives other pointer kinds, such as down and up; without this test a
  // single tap could open the panel more than once.
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  if (CBaseUI* medal = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MedalUI)) medal->ShowUI(true);
}

// A type without its own case, Gold among them, gets the coin counter.
engine::ObjectHandle CInformationUI::CounterOf(CurrencyType Type) const {
  switch (Type) {
    case CurrencyType::Diamond: return GameDiamondText;
    case CurrencyType::XCurrency: return GameXMoneyText;
    case CurrencyType::Star: return StarText;
    default: return GameMoneyText;
  }
}
