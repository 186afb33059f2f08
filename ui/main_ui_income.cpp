// The HUD's hourly credit (the economy pays it), its income prompts and the money bubbles over
// visitor houses.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/game_common.h"
#include "core/game_main.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"
#include "simulation/hourly_income.h"
#include "simulation/station_economy.h"
#include "ui/canvas_point.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

// The smallest 64-bit value has no positive counterpart, and negating it would overflow, so it is
// clamped to the largest one. Other negatives simply lose their sign: -250 gives 250.
std::int64_t Magnitude(std::int64_t amount) {
  if (amount == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
  return amount < 0 ? -amount : amount;
}

// A dead handle, or an object without a RectTransform, yields a default Rect, so callers can do
// layout arithmetic without null checks.
engine::ui::Rect RectOf(engine::ObjectHandle h) {
  engine::Object* o = h.Get();
  auto* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rt ? rt->rect() : engine::ui::Rect{};
}

}  // namespace

// Stores the figure and redraws no widget.
void CMainUI::ReferedGameStatisticsText(std::int64_t revenue) { CurOnlineEarnings = revenue; }

void CMainUI::AddMoneyPrompt() {
  // CreditHour runs while the arguments are evaluated, before AddGameIncomePrompt checks for its
  // area. The hour is therefore credited even when no prompt can be shown; an early return placed
  // ahead of this call would skip the credit too.
  AddGameIncomePrompt(Economy().HourlyIncome().CreditHour(), CurrencyType::Gold, CurrencyPromptType::PerHour);
}

// The sign of the amount is dropped and "+ " is put in front, so -500 and 500 read the same.
void CMainUI::AddGameIncomePrompt(std::int64_t amount, CurrencyType type, CurrencyPromptType prompt) {
  using namespace mainui;
  engine::Object* area = IncomePromptRectTransform.Get();
  if (!area) return;
  // The prompt comes from the pool, which gets a factory for building one from the template;
  // GiveAt at the end schedules its return.
  engine::ObjectHandle h = incomePrompts_.Take(IncomePromptTemplate, IncomePromptRectTransform,
                                              [&] { return InstantiateUI(IncomePromptTemplate, IncomePromptRectTransform); });
  engine::Object* o = h.Get();
  if (!o) return;
  SetWidgetSprite(o->Find(IncomeIcon), type == CurrencyType::Diamond ? "zs 1" : "CashIcon");
  SetWidgetSprite(o->Find(IncomeKindIcon), prompt == CurrencyPromptType::FireTruck ? "165_firetruck" : "perhour");
  SetWidgetText(o->Find(IncomeText), "+ " + GameCommon::MoneyConvertUnitToText(Magnitude(amount)));

  const engine::ui::Rect own = RectOf(h);
  // Starts one area height down, from where the first tween brings it to its slot.
  o->transform().localPosition.y = -RectOf(IncomePromptRectTransform).height;
  // Prompts that arrive while others show stack downward.
  const auto& prompts = area->children();
  // Children that are switched off take no slot. With a prompt 40 high and a count of 2, the
  // target is -(40 + 5) * 2 = -90. The target is worked out once, so prompts already placed do not
  // close up when another leaves.
  const float n = static_cast<float>(
      std::count_if(prompts.begin(), prompts.end(), [](engine::ObjectHandle p) { return p.Get() && p.Get()->activeSelf(); }));
  engine::Sequence slide = engine::Tweens::NewSequence();
  // Half a second to the slot, one second at rest, then 0.3 seconds out to the left by the
  // prompt's width plus its x: 1.8 seconds in all, which is also when the pool gets it back.
  slide.Append(engine::Tweens::LocalMoveY(h, -(own.height + 5.0f) * n, 0.5f))
      .AppendInterval(1.0f)
      .Append(engine::Tweens::LocalMoveX(h, -(own.width + own.x), 0.3f));
  slide.SetTarget(h);
  // Given back when the slide is over (the HUD's frame hands it back).
  incomePrompts_.GiveAt(h, engine::Time::time() + slide.Duration());
}

void CMainUI::AddBuildingUI(int BuildingID, std::function<void()> action) {
  using namespace mainui;
  // One bubble for each building: a repeated id keeps the first bubble together with its first
  // action.
  if (BuildingDictionary.count(BuildingID) || !RootMainUI.IsValid()) return;
  engine::ObjectHandle bubble = InstantiateUI(BubbleTemplate, RootMainUI);
  engine::Object* b = bubble.Get();
  if (!b) return;
  b->SetAsFirstSibling();  // under the other HUD controls
  // Recorded after the bubble is known to exist, so a failed attempt leaves the id free for
  // another try.
  BuildingDictionary[BuildingID] = bubble;
  SetWidgetFill(b->Find(BubbleRate), 0.0f);
  XPointEvent::AutoAddListener(
      b->Find(BubbleCollect),
      Guard([action](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
        if (t == GameEventTriggerType::PointerClick && action) action();
      }));
}

void CMainUI::RefreshBuildingUI(int BuildingID, float current, float maximum) {
  using namespace mainui;
  auto it = BuildingDictionary.find(BuildingID);
  engine::Object* b = it == BuildingDictionary.end() ? nullptr : it->second.Get();
  if (!b) return;
  // At zero or below the old text stays, because the amount is hidden just after. Fractions are
  // cut off before formatting: 12.9 is formatted as 12.
  if (current > 0)
    SetWidgetText(b->Find(BubbleAmountText), GameCommon::MoneyConvertUnitToText(static_cast<std::int64_t>(current)));
  SetWidgetActive(b->Find(BubbleAmount), current > 0);
  // A maximum of zero gives an empty bar instead of a division by zero; 30 out of 120 fills 0.25.
  SetWidgetFill(b->Find(BubbleRate), maximum != 0 ? current / maximum : 0.0f);
}

void CMainUI::PlaceBuildingBubbles() {
  if (BuildingDictionary.empty()) return;
  engine::Camera* camera = CPlayerController::GetInstance().GetMainCamera();
  engine::ui::Canvas* canvas = UICanvas();
  if (!camera || !canvas) return;
  // The orthographic size is half the visible height, hence the doubling. With a reference height
  // of 1920, a size of 9.6 gives scale 1 and a size of 4.8 gives 2, so bubbles grow with the
  // buildings as the camera zooms in.
  const float scale = canvas->referenceResolution->y / (camera->orthographicSize * 2.0f * 100.0f);
  auto& map = CGameMapManager::GetInstance();
  for (const auto& [id, handle] : BuildingDictionary) {
    engine::Object* bubble = handle.Get();
    CBuildingBase* building = nullptr;
    // A bubble whose building is not found on the map is skipped and keeps its last position and
    // scale.
    if (!bubble || !map.GetBuilding(id, building)) continue;
    engine::Object* anchor = building->GetBuindingUIParentTransform().Get();
    if (!anchor) continue;
    bubble->transform().localPosition = glm::vec3(CanvasPointOfWorld(anchor->position()), 0.0f);
    bubble->transform().localScale = glm::vec3(scale);
  }
}
