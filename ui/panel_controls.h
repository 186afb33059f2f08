// Small helpers the popups share: a click listener that only hears clicks,
// and the currency bar's fly-in for an amount already credited.
//
//   OnWidgetClick(root->Find("Button_No"), Guard([this] { CloseUI(); }));
//   ShowCreditedFlyIn(30, 50, CurrencyType::Gold);
//
// Each does nothing when its control (or the currency bar) is gone.
#pragma once

#include <functional>

#include "engine/scene/handle.h"
#include "data/currency_type.h"
#include "ui/widget_access.h"

// Replaces the control's listener with one that runs `click` on a click.
void OnWidgetClick(engine::ObjectHandle control, std::function<void()> click);
void ShowCreditedFlyIn(int MinNum, int MaxNum, CurrencyType Type, engine::ObjectHandle StartTransform = {});
