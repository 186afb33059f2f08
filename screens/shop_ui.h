// The card-box shop (template "BoxShop" under "UI"): the free box on its
// cooldown and the common, rare and legend boxes for diamonds or watched
// ads; and the opening show ("BoxOpen" with one "CardOpenInfo" per card)
// with its level-up panel ("CardStatusPop" under "PromptUI").
//
//   auto* shop = dynamic_cast<CShopUI*>(registry.GetGameUIObject(GameUIEnum::ShopUI));
//   shop->ShowUI(true);                                 // the shop
//   shop->ShowDrawnCards(ExecuteCardBox(102, CardBoxPayment::Reward, now).Cards);   // a reward's show
//
// Rules:
// - Opening a box is a simulation action (simulation/card_box_action.h):
//   the cards are in the collection and saved before the show starts; the
//   show only displays them, one by one. A new draw while cards wait to be
//   shown merges into them.
// - The free box opens only once its stored moment has passed on the wall
//   clock (a speed-up of the game does not open it early).
// - An ad's reward goes to the box the ad was requested for and is saved
//   even when the shop has closed in between.
// - The show works on a shop that was never built (raid and wheel rewards);
//   closing the show then leaves the shop unbuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulation/card_box_action.h"
#include "ui/base_ui.h"
#include "ui/template_paths.h"

class CTimerPersecondCall;
struct CShopData;

class CShopUI : public CBaseUI {
 public:
  CShopUI();
  ~CShopUI() override;

  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override;

  // Rewards (raid, wheel): draws the row's box at no cost, adds and saves
  // the cards, then shows them; false for an empty row.
  bool BuildBuyCardResult(const CShopData* shopdata);
  // Starts (or extends) the show with cards already added and saved.
  void ShowDrawnCards(const std::vector<CardReveal>& cards);
  // True when the free box is ready; sets the HUD's card-button dot.
  static bool RefreshFreeBoxReceiveTips();
  // The level-up panel of an owned card that just gained `addlv` levels;
  // false when the card has no row or the UI bundle is missing.
  bool ShowCardInfo(std::uint8_t cardId, std::uint8_t addlv);

  void InitShopUIInfo();
  bool InitShopBoxInfo(const std::string& uiname, std::uint8_t dataId);
  void InitFreeGetBoxTime();
  void onClickFreeGetBox(std::uint8_t DataId);
  void onClickDiamondBuy(std::uint8_t DataId);
  void onClickAdvBuy(std::uint8_t DataId);
  void RefreshAdvPrice(bool AdvertisingState);

  const std::vector<CardReveal>& CardResultDic() const { return CardResultDic_; }
  bool ShowRunning() const { return static_cast<bool>(ShowCardResultUI); }
  // The shop hides during the show, but the show itself covers the station.
  bool CoversStation() const override { return IsActiveState() || ShowRunning() || static_cast<bool>(CardInfoUI); }
  // The show's result sheet and the level-up panel, while they exist.
  engine::ObjectHandle GetShowCardResultUI() const { return ShowCardResultUI; }
  engine::ObjectHandle GetCardInfoUI() const { return CardInfoUI; }

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  void FreeBoxTimerCallBack(float RemainTime);
  void SetFreeBoxReady(engine::ObjectHandle box, bool ready, std::int64_t remaining);
  void StopFreeBoxTimer();
  void ShowBuyCardResult();
  void ShowSingleCard();
  void OnCardRevealed(const CardReveal& card, engine::ObjectHandle cardObject, engine::ObjectHandle effect);
  bool ShowLevelUp(const CardReveal& card);
  void onClickContinue();
  void EndOfShow();
  void onCloseShowCardUI();
  void DestroyShowPanels();

  float ShopViewY = 0;
  CardBoxState BoxState;
  std::vector<CardReveal> CardResultDic_;
  std::shared_ptr<CTimerPersecondCall> FreeBoxGetTimer;
  bool revealing_ = false;

  engine::ObjectHandle ShopTransform;
  engine::ObjectHandle ShowCardResultUI;
  engine::ObjectHandle CardInfoUI;
  std::uint8_t WatchAdvBoxIndex = 0;
};
