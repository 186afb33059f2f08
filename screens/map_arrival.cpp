/*
 * Stages the arrival on a new map level in two steps: the card under a fading veil, then the
 * pulsing locks and toasts of the newly opened plots. ShowMapArrival starts both and pulses the
 * income line meanwhile. The tweens hold handles, not pointers, and look the object up at each
 * tick, as it may be destroyed while they run.
 */
#include "screens/map_arrival.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>
#include <string>

#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "ui/base_ui.h"
#include "ui/game_ui_manager.h"
#include "ui/roll_text_ui.h"
#include "ui/widget_access.h"

namespace {
constexpr const char* kTemplate = "MapArrival";
constexpr const char* kVeil = "Veil";
constexpr const char* kCard = "Card";
constexpr const char* kTitle = "Card/Text_Title";
constexpr const char* kIcon = "Card/Image_Icon";
constexpr const char* kName = "Card/Text_Name";
constexpr const char* kRate = "Card/Text_Rate";
// Lies in the information panel, not in this template, so MapArrivalTemplatePaths does not list
// it.
constexpr const char* kIncomeLine = "Panel/Statistics/Text_Statistics";
constexpr std::uint32_t kTitleTips = 5203;
constexpr std::uint32_t kRateTips = 2021;
constexpr std::uint32_t kNewPlotTips = 5202;
constexpr float kVeilSeconds = 0.8f;
// The veil is gone after 0.8 s, which leaves the card in clear view for 1.8 s.
constexpr float kCardSeconds = 2.6f;
constexpr float kPulseSeconds = 8.0f;

// Swells and shrinks a few times, back to its size at the end.
void Pulse(engine::ObjectHandle target, float seconds, float swell) {
  engine::Object* o = target.Get();
  if (!o) return;
  const glm::vec3 size = o->transform().localScale;
  // The value runs from 0 to the number of seconds, and the absolute sine peaks once between each
  // pair of whole numbers. With 3 seconds and a swell of 0.2 that makes three swells up to 1.2
  // times the size. Whole seconds end at the starting size.
  engine::Tweens::Value(
      0.0f, seconds, seconds,
      [target, size, swell](float t) {
        if (engine::Object* obj = target.Get())
          obj->transform().localScale = size * (1.0f + swell * std::abs(std::sin(t * std::numbers::pi_v<float>)));
      },
      target)
      .OnComplete([target, size] {
        // Writes the exact size back, free of rounding left over from the sine.
        if (engine::Object* obj = target.Get()) obj->transform().localScale = size;
      });
}

// The plots the level before this one did not offer and that are not built.
std::vector<int> NewPlots(const CMapData& row) {
  const CMapData* before = nullptr;
  // Compares with the row of the same ID one level lower; if there is none, nothing counts as new.
  // With {101, 102} before and {102, 103} now, the result is {103}. Whether a plot is built is
  // tested in PointAtNewPlots.
  if (!CGameDataMgr::Instance().MapDataMgr.GetMapData(row.ID, before, row.Level - 1) || !before) return {};
  std::vector<int> plots;
  for (int id : row.LockBuildIDList)
    if (std::find(before->LockBuildIDList.begin(), before->LockBuildIDList.end(), id) == before->LockBuildIDList.end())
      plots.push_back(id);
  return plots;
}

void PointAtNewPlots(const CMapData& row) {
  engine::Object* root = engine::World::Get().Find("BuildingRoot").Get();
  if (!root) return;
  for (int id : NewPlots(row)) {
    engine::Object* anchor = root->Find(std::to_string(id) + "/EffectLock").Get();
    // An anchor without children has no lock left to pulse, so the plot gets no toast either.
    if (!anchor || anchor->children().empty()) continue;  // built already
    Pulse(anchor->children().front(), kPulseSeconds, 0.6f);
    const CBuildingData* building = nullptr;
    // The lock pulses even without a building row; only the toast needs the name.
    if (CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(id, building) && building)
      CRollTextUI::Instance().AddVerticalRollText(TipsText(kNewPlotTips, {std::any(building->Name)}));
  }
}
}  // namespace

std::vector<TemplateChildPaths> MapArrivalTemplatePaths() {
  return {{kTemplate, {kVeil, kCard, kTitle, kIcon, kName, kRate}}};
}

void ShowMapArrival() {
  const CMapData* row = CGameMapManager::GetInstance().CurMapData();
  if (!row) return;
  engine::ObjectHandle arrival = CBaseUI::InstantiateUI(kTemplate, GameMain::PromptUIPointTransform());
  if (engine::Object* o = arrival.Get()) {
    o->SetAsLastSibling();
    SetWidgetText(o->Find(kTitle), TipsText(kTitleTips));
    SetWidgetSprite(o->Find(kIcon), row->IconPrefab);
    SetWidgetText(o->Find(kName), row->Name);
    SetWidgetText(o->Find(kRate), TipsText(kRateTips, {std::any(row->MoneyRate)}));
    engine::Tweens::Fade(o->Find(kVeil), 0.0f, kVeilSeconds);
    // The plots are pointed at once the card no longer hides them.
    engine::Tweens::DelayedCall(
        kCardSeconds,
        [arrival, row] {
          // The card goes first, so the locks start pulsing in plain view.
          engine::World::Get().Destroy(arrival);
          PointAtNewPlots(*row);
        },
        arrival);
  } else {
    // Without the card there is nothing to wait for, so the plots are shown at once.
    PointAtNewPlots(*row);
  }
  CGameUIManager& panels = CGameUIManager::GetInstance();
  // Tested first because the panel pointer is used below without a null check. This pulse starts
  // together with the card and outlasts it by 0.4 s.
  if (panels.IsGameUIObject(GameUIEnum::InformationUI))
    if (engine::ObjectHandle bar = panels.GetGameUIObject(GameUIEnum::InformationUI)->GetRootMainUI())
      Pulse(bar.Find(kIncomeLine), 3.0f, 0.2f);
}
