// The card opening show: the drawn cards revealed one by one on "BoxOpen",
// with the level-up panel for a card that gained levels. The cards were
// added and saved by the draw; the show only displays them.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/audio_manager.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "screens/card_visuals.h"
#include "screens/shop_ui.h"
#include "simulation/card_stats.h"
#include "simulation/player_controller.h"
#include "ui/click_sound.h"
#include "ui/raid_red_dot.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

// Figures with a fraction show two decimals at most, so a difference of two
// floats never reads 0.1999998.
double Shown(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// Text 2012 takes the old figure and the gain, not the old and the new total: damage going from 40
// to 55 is passed as 40 and 15.
std::string Pair(std::int64_t before, std::int64_t increase) {
  return TipsText(2012, {std::any(before), std::any(increase)});
}

}  // namespace

// Entry point of the show. It only fills the queue CardResultDic_; the cards leave it one at a
// time in ShowSingleCard. A card drawn twice within the same list merges just like one that was
// already waiting.
void CShopUI::ShowDrawnCards(const std::vector<CardReveal>& cards) {
  for (const CardReveal& card : cards) {
    auto it = std::find_if(CardResultDic_.begin(), CardResultDic_.end(),
                           [&](const CardReveal& waiting) { return waiting.CardId == card.CardId; });
    if (it == CardResultDic_.end()) {
      CardResultDic_.push_back(card);
    } else {
      // The sum is made in int and capped at 65535, because Count has 16 bits and would otherwise
      // wrap round to a small number.
      it->Count = static_cast<std::uint16_t>(std::min(int{it->Count} + card.Count, 0xFFFF));
      // LevelBefore keeps its first value, so the merged entry spans both draws: 3 to 4 followed
      // by 4 to 6 is shown once as 3 to 6.
      it->LevelAfter = card.LevelAfter;
    }
  }
  StopFreeBoxTimer();
  if (engine::Object* shop = RootMainUI.Get()) shop->SetActive(false);
  // A show under way picks the new cards up after its current card.
  if (!revealing_) ShowBuyCardResult();
}

// Slides the result sheet in and starts the chain of reveals. The sheet is created once and reused
// while it exists, so its close listener is added only at creation. If it can't be created,
// revealing_ stays false and the cards stay queued, so the next ShowDrawnCards tries again.
void CShopUI::ShowBuyCardResult() {
  if (CardResultDic_.empty()) return;
  if (!ShowCardResultUI) {
    ShowCardResultUI = InstantiateUI("BoxOpen", "UI");
    if (!ShowCardResultUI) return;
    XPointEvent::AutoAddListener(ShowCardResultUI.Find("BG/Button_Close"),
                                 Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) onCloseShowCardUI();
                                 }));
  }
  // Hidden until EndOfShow, so the player can't leave while cards are still being turned over.
  SetWidgetActive(ShowCardResultUI.Find("BG/Button_Close"), false);
  ShowCardResultUI.SetActive(true);
  ShowCardResultUI.SetAsLastSibling();
  UIAnimationState = false;
  // Set before the slide starts: a draw arriving during these 0.5 seconds must only join the
  // queue, not start a second chain.
  revealing_ = true;
  engine::Tweens::LocalMoveY(ShowCardResultUI.Find("BG"), 0.0f, 0.5f).OnComplete(Guard([this] {
    UIAnimationState = true;
    ShowSingleCard();
  }));
}

// Reveals the next card that has a table row and returns; the end of its animation calls
// OnCardRevealed, which continues the chain. With the queue empty it ends the show.
void CShopUI::ShowSingleCard() {
  while (!CardResultDic_.empty()) {
    // Taken by value, since the erase below destroys the queue's element and the callback needs
    // the card 0.6 seconds later. As it leaves the queue before its reveal, the same card drawn
    // meanwhile becomes a new entry instead of changing the one on display.
    const CardReveal card = CardResultDic_.front();
    CardResultDic_.erase(CardResultDic_.begin());
    const CCardData* row = nullptr;
    if (!CGameDataMgr::Instance().CardDataMgr.GetCardData(card.CardId, row)) {
      engine::Log::Error(fmt::format("the show skips card {0}, which the card table does not have", card.CardId));
      continue;
    }
    engine::ObjectHandle object =
        InstantiateUI("CardOpenInfo", ShowCardResultUI.Find("BG/Gridlayout/ViewPort/Content"));
    if (!object) {
      revealing_ = false;
      return;
    }
    object.SetAsLastSibling();
    const CardQualityVisuals looks = CardQualityLooks(row->Quality);
    engine::ObjectHandle effect = object.Find(looks.Effect);
    // The card face stays hidden behind the spinning effect; OnCardRevealed swaps the two.
    SetWidgetActive(object.Find("Cardbord"), false);
    SetWidgetActive(effect, true);
    engine::Tweens::Scale(effect, 1.0f, 0.6f);
    // Two whole turns, not the shortest way round.
    engine::Tweens::LocalRotate(effect, glm::vec3(0.0f, 720.0f, 0.0f), 0.6f)
        .OnComplete(Guard([this, card, object, effect] { OnCardRevealed(card, object, effect); }));
    return;
  }
  EndOfShow();
}

// Turns the effect into the card face, then picks who continues the chain: onClickContinue when
// the level-up panel opens, otherwise ShowSingleCard at once. If the panel can't be shown,
// ShowLevelUp returns false and the show goes on without it.
void CShopUI::OnCardRevealed(const CardReveal& card, engine::ObjectHandle cardObject, engine::ObjectHandle effect) {
  const CCardData* row = nullptr;
  if (CGameDataMgr::Instance().CardDataMgr.GetCardData(card.CardId, row)) {
    const CardQualityVisuals looks = CardQualityLooks(row->Quality);
    SetWidgetActive(effect, false);
    engine::ObjectHandle board = cardObject.Find("Cardbord");
    SetWidgetActive(board, true);
    SetWidgetText(board.Find("Image/Text_Num"), fmt::format("X{0}", card.Count));
    SetWidgetSprite(board.Find("Image_Icon"), row->Icon);
    SetWidgetSprite(board, looks.Background);
  }
  if (card.LevelAfter > card.LevelBefore && ShowLevelUp(card)) return;
  ShowSingleCard();
}

// Rebuilds the levels before and after from the current level, which already includes the gain.
// Level 5 with addlv 2 becomes 3 to 5.
bool CShopUI::ShowCardInfo(std::uint8_t cardId, std::uint8_t addlv) {
  const RoleCardData* owned = nullptr;
  const std::uint8_t a = CPlayerController::GetInstance().PlayerData().GetRoleCardData(cardId, owned) ? owned->nCardLv : 0;
  // Limits the gain to the level itself, so the start level can't drop below 0 and wrap in eight
  // bits: level 2 with addlv 5 gives 0 to 2.
  const std::uint8_t d = std::min(addlv, a);
  // The count is 0 because ShowLevelUp doesn't read it.
  return ShowLevelUp(CardReveal{cardId, 0, static_cast<std::uint8_t>(a - d), a});
}

// Fills the panel with each figure before the level-up and its increase. It serves both the show
// and ShowCardInfo, and returns false before touching any widget when the row or the panel is
// missing. A true result means that the next step waits for the continue button.
bool CShopUI::ShowLevelUp(const CardReveal& card) {
  const CCardData* row = nullptr;
  if (!CGameDataMgr::Instance().CardDataMgr.GetCardData(card.CardId, row)) return false;
  if (!CardInfoUI) CardInfoUI = InstantiateUI("CardStatusPop", "PromptUI");
  if (!CardInfoUI) return false;
  CardInfoUI.SetActive(true);
  CardInfoUI.SetAsLastSibling();
  const std::uint8_t a = card.LevelAfter;
  const std::uint8_t b = card.LevelBefore;
  const int d = a - b;
  const CardQualityVisuals looks = CardQualityLooks(row->Quality);
  const std::string info = "AttributeContent/CardInfo/";
  SetWidgetSprite(CardInfoUI.Find(info + "Image_IconBG"), looks.Background);
  SetWidgetSprite(CardInfoUI.Find(info + "Image_IconBG/Image_Icon"), row->Icon);
  SetWidgetActive(CardInfoUI.Find(info + "Image_Count_Bg/Image"), false);
  SetWidgetActive(CardInfoUI.Find(info + "Image"), false);
  SetWidgetText(CardInfoUI.Find(info + "Image_Count_Bg/Text_Count"), "Lv" + Pair(b, d));
  SetWidgetText(CardInfoUI.Find(info + "Image_NameBg/Text"), row->Name);

  const CardStats before = CardStatsAt(*row, b);
  const CardStats after = CardStatsAt(*row, a);
  // Level 0 means there was no card yet, so its power counts as 0 and the whole new power appears
  // as the increase.
  const std::int64_t powerBefore = b == 0 ? 0 : ComputeCardPower(*row, b);
  const std::int64_t powerAfter = ComputeCardPower(*row, a);
  const std::string panel = "AttributeContent/Panel/";
  SetWidgetText(CardInfoUI.Find("AttributeContent/Top/Text_Power"), Pair(powerBefore, powerAfter - powerBefore));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_Dam/Text_Num"), Pair(before.Damage, after.Damage - before.Damage));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_BaoJiLu/Text_Num"),
                TipsText(2013, {std::any(Shown(before.CritRatePercent)),
                            std::any(Shown(after.CritRatePercent - before.CritRatePercent))}));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_GongSu/Text_Num"), "1S");
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_BaoJiShanHai/Text_Num"),
                Pair(before.CritDamage, after.CritDamage - before.CritDamage));
  // From level 0 the whole new strength is the gain; otherwise it is the row's step times the
  // levels gained, so a step of 3 from level 2 to 4 gives 6. Speed below follows the same rule.
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_LiLiang/Text_Num"),
                Pair(before.Strength, b == 0 ? after.Strength : std::int64_t{row->AddStrength} * d));
  SetWidgetText(CardInfoUI.Find(panel + "Attribute_SuDu/Text_Num"),
                TipsText(2012, {std::any(Shown(before.Speed)),
                            std::any(Shown(b == 0 ? after.Speed : row->AddSpeed * static_cast<float>(d)))}));
  SetWidgetText(
      CardInfoUI.Find("AttributeContent/SkillPanel/Panel/TextSkillInfo"),
      CTipsDataMgr::FormatText(row->AddLvDescription, {std::any(b == 0 ? 0.0f : before.Skill), std::any(after.Skill)}));
  engine::ObjectHandle next = CardInfoUI.Find("Button_Continue");
  SetWidgetActive(next, true);
  XPointEvent::AutoAddListener(next, Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t == GameEventTriggerType::PointerClick) onClickContinue();
                               }));
  return true;
}

// Closes the level-up panel and resumes the chain that OnCardRevealed left waiting. Cards drawn
// while the panel was open are in the queue by now and are shown next.
void CShopUI::onClickContinue() {
  PlayClickSound();
  if (CardInfoUI) engine::World::Get().Destroy(CardInfoUI);
  // Cleared so that the next level-up creates a new panel instead of using the destroyed one.
  CardInfoUI = {};
  if (!CardResultDic_.empty() && ShowCardResultUI) ShowSingleCard();
  else EndOfShow();
}

// Ends the chain: from here a new draw starts its own run through ShowBuyCardResult, and the sheet
// can be closed.
void CShopUI::EndOfShow() {
  revealing_ = false;
  SetWidgetActive(ShowCardResultUI.Find("BG/Button_Close"), true);
  // The cards were saved by the draw; this brings the card bonuses up to date.
  CPlayerController::GetInstance().PlayerData().SaveRoleCardData();
  RefreshFireRaidRedDot();
}

// Slides the sheet away, then closes the shop and destroys the sheet. Clicks during a reveal are
// ignored, because the running animation still needs the sheet.
void CShopUI::onCloseShowCardUI() {
  if (revealing_) return;
  GuideUIClickState = true;
  PlayClickSound();
  engine::ObjectHandle bg = ShowCardResultUI.Find("BG");
  if (!bg) return;
  engine::Tweens::LocalMoveY(bg, ShopViewY, 0.3f).OnComplete(Guard([this] {
    CloseUI();
    if (ShowCardResultUI) engine::World::Get().Destroy(ShowCardResultUI);
    ShowCardResultUI = {};
  }));
}
