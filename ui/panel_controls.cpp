/*
 * Attaches click handlers to controls and starts the currency fly-in on the information bar. The
 * fly-in is display only: the amount must have been credited before the call.
 */
#include "ui/panel_controls.h"

#include <utility>

#include "engine/scene/object.h"
#include "ui/game_ui_manager.h"
#include "ui/information_ui.h"
#include "ui/x_point_event.h"

void OnWidgetClick(engine::ObjectHandle control, std::function<void()> click) {
  if (!control.IsValid()) return;
  XPointEvent::AutoAddListener(control, [click = std::move(click)](GameEventTriggerType t, const std::any&,
                                                                     engine::ui::PointerEventData*) {
    // The listener receives other pointer events too, and an empty function is skipped, since
    // calling one would throw.
    if (t == GameEventTriggerType::PointerClick && click) click();
  });
}

void ShowCreditedFlyIn(int MinNum, int MaxNum, CurrencyType Type, engine::ObjectHandle StartTransform) {
  auto* bar = CGameUIManager::GetInstance().Get<CInformationUI>();
  if (bar && bar->IsRootMainUI()) bar->PlayCurrencyShow(MinNum, MaxNum, Type, StartTransform);
}
