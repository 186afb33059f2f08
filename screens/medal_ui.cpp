/*
 * Lists the medal tiers with a lock on those the player has not reached. Each opening rebuilds the
 * rows from the table through RefreshMedalUI, then slides the view in and hooks the backdrop tap
 * that closes it. MedalTransform marks the popup as open: CloseUI empties it, after which a
 * refresh or a second close does nothing.
 */
#include "screens/medal_ui.h"

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "ui/click_sound.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

std::vector<TemplateChildPaths> CMedalUI::TemplatePaths() {
  return {{"MedalPop", {"View", "BG", "View/Image/TextInfo", "View/Image/TextInfo (1)", "View/Content"}},
          {"MedalInfo", {"Text", "Text_Info", "Image_Lock"}}};
}

void CMedalUI::InitUI() {
  if (!BuildFromTemplate("MedalPop", "PromptUI")) return;
  MedalTransform = RootMainUI.Find("View");
  MaskBGTransform = RootMainUI.Find("BG");
  RecordSlidePart(MedalTransform);
}

void CMedalUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  RootMainUI.SetAsLastSibling();
  RefreshMedalUI();
  // The backdrop gets its listener from the slide's callback, not in InitUI.
  PlayOpenSlide(0.3f, engine::Ease::InOutBack, Guard([this] {
    XPointEvent::AutoAddListener(MaskBGTransform, Guard([this](GameEventTriggerType t, const std::any&,
                                                               engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) OnCloseMedalUIEvent();
                                 }));
  }));
}

void CMedalUI::RefreshMedalUI() {
  engine::Object* view = MedalTransform.Get();
  if (!view) return;
  const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  SetWidgetText(view->Find("Image/TextInfo"), TipsText(2014, {std::any(playertuning::MedalCountIncomeRatio())}));
  engine::ObjectHandle content = view->Find("Content");
  // Rows from an earlier refresh are removed first, otherwise each refresh would add the whole
  // list again.
  if (engine::Object* c = content.Get())
    for (const engine::ObjectHandle& row : c->children()) engine::World::Get().Destroy(row);
  std::vector<const CMedalData*> rows;
  CGameDataMgr::Instance().MedalDatMgr.GetMedalDataList(rows);
  for (const CMedalData* tier : rows) {
    engine::ObjectHandle row = InstantiateUI("MedalInfo", content);
    // If one row cannot be made, the rest are not tried; the total below is still written.
    if (!row) break;
    SetWidgetText(row.Find("Text"), fmt::format(">={0}", tier->Number));
    SetWidgetText(row.Find("Text_Info"), CTipsDataMgr::FormatText(tier->Description, {std::any(tier->Addition)}));
    // Both sides are widened to 64 bits so the comparison holds whatever integer types they have.
    // Equality unlocks, matching the ">=" label: a tier of 10 is locked at 9 medals and open at
    // 10.
    SetWidgetActive(row.Find("Image_Lock"), std::int64_t{player.MedalCount()} < std::int64_t{tier->Number});
  }
  SetWidgetText(view->Find("Image/TextInfo (1)"), TipsText(2015, {std::any(player.MedalIncomeRate())}));
}

void CMedalUI::OnCloseMedalUIEvent() {
  PlayClickSound();
  CloseUI();
}

void CMedalUI::CloseUI() {
  // Keeps repeated backdrop taps from starting the closing slide again.
  if (!MedalTransform) return;
  MedalTransform = {};
  PlayCloseSlide(0.1f);
}
