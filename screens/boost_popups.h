// The double-income popup ("Double_Income") and the fast-charge popup
// ("SupplementSPD"), under "UI": views of the HUD's boosts. Each shows its
// numbers and asks for the rewarded ad; the HUD's handler gets the result.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/base_ui.h"
#include "ui/boost_popup.h"
#include "ui/template_paths.h"

// Holds the opening, closing, ad count and result handler that both popups share. A derived class
// adds its own InitUI and must supply OnWathAdEvent before it can be created.
class CBoostPopupBase : public CBaseUI, public IBoostPopup {
 public:
  using CBaseUI::CBaseUI;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  // The new handler replaces the earlier one, so a popup holds one result handler at a time.
  void InitData(std::function<void(bool)> SuccessAction) override { CurSuccessAction = std::move(SuccessAction); }
  void RefreshWatchAdCount(std::int32_t WtachAdCount) override;

 protected:
  bool Build(const char* templateName);
  // Pure virtual, so the base cannot stand alone and each popup decides for itself how its ad is
  // asked for.
  virtual void OnWathAdEvent() = 0;
  engine::ObjectHandle view_;

  float fViewY = 0;
  std::function<void(bool)> CurSuccessAction;
  engine::ObjectHandle CurIncomeWatchAdImage;
  engine::ObjectHandle CurIncomeWatchAdText;
  engine::ObjectHandle BgTransform;
  engine::ObjectHandle ViewTransform;
};

class CDoubleIncomeUI : public CBoostPopupBase {
 public:
  static constexpr const char* TemplateName = "Double_Income";
  CDoubleIncomeUI() : CBoostPopupBase(GameUIEnum::DoubleIncomeUI) {}
  void InitUI() override;
  // Only this popup overrides the time refresh; CFastChargeUI keeps what IBoostPopup gives it.
  void RefreshIncomeTime(std::int32_t IncomeTime) override;
  // Static, so the paths can be read without creating a popup.
  static std::vector<TemplateChildPaths> TemplatePaths();

 protected:
  void OnWathAdEvent() override;

 private:
  engine::ObjectHandle CurIncomeTimeImage;
  engine::ObjectHandle CurIncomeTimeText;
};

class CFastChargeUI : public CBoostPopupBase {
 public:
  static constexpr const char* TemplateName = "SupplementSPD";
  CFastChargeUI() : CBoostPopupBase(GameUIEnum::FastChargeUI) {}
  void InitUI() override;
  static std::vector<TemplateChildPaths> TemplatePaths();

 protected:
  void OnWathAdEvent() override;
};
