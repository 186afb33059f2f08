// The staff-card collection (template "StaffCardPop" under "UI"): every
// card of the card table in three grids by quality ("CardInfo" items),
// owned ones with level and progress, the others locked; a tap opens the
// detail popup "CardStatusPop" under "PromptUI"; "Button_GetCard" leads to
// the card-box shop and carries the free-box dot. Rebuilt at every opening.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/base_ui.h"
#include "ui/template_paths.h"

class CCardUI : public CBaseUI {
 public:
  CCardUI() : CBaseUI(GameUIEnum::CardUI) {}
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override;

  void InitCardUIInfo();
  // The detail popup of one card; false without a card row or the bundle.
  bool ShowCardInfo(std::uint8_t cardId);
  // The grid item of a card, once the grids are built.
  engine::ObjectHandle CardItem(std::uint8_t cardId) const;
  // The detail popup while it is open.
  engine::ObjectHandle GetCardInfoUI() const { return CardInfoUI; }

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  void ShowCardShopUI();
  void onCloseCardInfoUI();

  float CardViewY = 0;
  std::vector<std::pair<std::uint8_t, engine::ObjectHandle>> items_;

  engine::ObjectHandle CardTransform;
  engine::ObjectHandle CardInfoUI;
};
