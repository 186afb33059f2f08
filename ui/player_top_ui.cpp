/*
 * Keeps small widgets placed over world points. The Add methods take a widget through NewWidget
 * and either append an entry to PlayerIconList_, which Update counts down and moves with its
 * character, or tween the widget and book its return to spares_. Obstacle bars live in a map by
 * id, and the chief's bubble is a single widget with its own hide time. InitUI has to run first,
 * because it creates the two layers that widgets hang under.
 */
#include "ui/player_top_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_constant.h"
#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "simulation/building_assets.h"
#include "simulation/fireman.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"
#include "ui/canvas_point.h"
#include "ui/game_ui_manager.h"
#include "ui/widget_access.h"

namespace {
constexpr float kChiefBubbleSeconds = 15.0f;
constexpr float kRiseSeconds = 1.0f;  // a coin or damage number rises, then goes
constexpr const char* kTalkFallback = "我要变得强大!";
constexpr const char* kChiefFallback = "我要让消防局成为宇宙第一!";

// Null when the widget is dead, has no such child or the child has no Image, so callers need one
// check only.
engine::ui::Image* FillImage(engine::ObjectHandle widget) {
  engine::Object* o = widget.Get();
  engine::Object* fill = o ? o->Find("TimeIndicator_fill").Get() : nullptr;
  return fill ? fill->GetComponent<engine::ui::Image>() : nullptr;
}

// Id 0 stands for a fixed point and is not looked up. The pointer is fetched afresh for each use,
// since entries hold the id.
CPlayerBase* Character(std::uint32_t id) {
  CPlayerBase* p = nullptr;
  return id != 0 && CPlayerManager::GetInstance().GetPlayer(id, p) ? p : nullptr;
}

// A bubble's text straight from the tips table (no copy on the way), or the
// fallback when the table has none.
void SetTipText(engine::ObjectHandle control, std::uint32_t tipsId, const char* fallback) {
  const TipsData* tips = CGameDataMgr::Instance().TipsDataMgr.GetTipsData(tipsId);
  if (tips && !tips->TipsText.empty()) SetWidgetText(control, tips->TipsText);
  else SetWidgetText(control, fallback);
}
}  // namespace

// --- one indicator ---------------------------------------------------------------------------

CPlayerTopUI::CPlayerIconInfo::CPlayerIconInfo(float Time, PlayerIconType Type, std::uint32_t Player,
                                               engine::ObjectHandle Icon)
    : CurTime(Time), MaxTime(Time), CurType(Type), CurPlayer(Player), CurIconObject(Icon) {
  // Only countdown bars have a fill. It starts empty and UpdateTime raises it as time passes: with
  // a total of 5 and 2 seconds gone, CurTime is 3 and the fill is (5 - 3) / 5 = 0.4.
  if (Type == PlayerIconType::TimeType) {
    if (engine::ui::Image* fill = FillImage(Icon)) {
      CurIconImage = fill->objectHandle();
      fill->SetFillAmount(0);
    }
  }
}

// Passes player id 0 on, so Update leaves the point given here alone instead of following a
// character.
CPlayerTopUI::CPlayerIconInfo::CPlayerIconInfo(float Time, PlayerIconType Type, glm::vec3 Postion,
                                               engine::ObjectHandle Icon)
    : CPlayerIconInfo(Time, Type, 0u, Icon) {
  TargetPostion = Postion;
}

void CPlayerTopUI::CPlayerIconInfo::UpdateTime(float Time) {
  // The clamp lets an overlong step land exactly on 0, the value IsOver tests;
  // RemovePlayerTimeIconUI relies on this.
  CurTime = std::clamp(CurTime - Time, 0.0f, MaxTime);
  // Hidden at once, while the entry itself stays in the list until Update's removal pass.
  if (CurTime <= 0) SetWidgetActive(CurIconObject, false);
  if (CurType == PlayerIconType::TimeType && CurIconImage) {
    // A bar of no length has nothing left to count: it shows full.
    const float fill = MaxTime > 0 ? std::clamp(MaxTime - CurTime, 0.0f, MaxTime) / MaxTime : 1.0f;
    SetWidgetFill(CurIconImage, fill);
  }
  if (CurType == PlayerIconType::IconType) {
    // The pulse runs on the bubble's "BG", so the placement's scale keeps it.
    CurScaleTime = std::clamp(CurScaleTime + Time, 0.0f, MaxScaleTime);
    if (engine::Object* bg = CurIconObject.Get() ? CurIconObject.Get()->Find("BG").Get() : nullptr) {
      const float t = MaxScaleTime > 0 ? CurScaleTime / MaxScaleTime : 1.0f;
      // The goal is twice EndScaleValue, so the pulse swings between scale 1 and 2. Mixing starts
      // from the current scale each frame, not from the start of the leg, and t = 1 on the last
      // step makes it land exactly on the goal.
      bg->transform().localScale = glm::mix(bg->transform().localScale, EndScaleValue * 2.0f, t);
    }
    if (CurScaleTime >= MaxScaleTime) {
      // 0.5 becomes 1 and 1 becomes 0.5. Comparing with the midpoint 0.75 avoids an exact float
      // comparison.
      EndScaleValue = EndScaleValue.x < 0.75f ? glm::vec3(1.0f) : glm::vec3(0.5f);
      CurScaleTime = 0;
    }
  }
}

// --- the panel ---------------------------------------------------------------------------------

CPlayerTopUI::~CPlayerTopUI() {
  // DestoryUI resets the pointer, so this acts only when the timer is still held at destruction.
  // The callback uses this panel and must not outlive it.
  if (talkTimer_) talkTimer_->bFlagDelete = true;
}

void CPlayerTopUI::InitUI() {
  // On failure neither layer exists, so NewWidget returns an empty handle and the Add methods
  // leave without showing a widget.
  if (!BuildFromTemplate("PlayerTopUI", "UI")) return;
  auto& world = engine::World::Get();
  PromptRootPoint_ = world.CreateObject("PromptRootPoint", RootMainUI);
  // Update hides this layer through the group's alpha while a popup is open. The raid layer gets
  // no group, so it stays visible then.
  if (engine::Object* layer = PromptRootPoint_.Get()) layer->AddComponent<engine::ui::CanvasGroup>();
  PromptRaidRootPoint_ = world.CreateObject("PromptRaidRootPoint", RootMainUI);
  PlayerIconList_.reserve(32);  // a bar, a bubble and an emoji over each of a full crew
  const GameConstant* tuning = GameConstant::GetInstance();
  const float interval = tuning ? tuning->TalkTimeInterval : 10.0f;
  talkTimer_ = std::make_shared<CTimerCirculateCall>(interval, Guard([this](const std::vector<std::any>&) { TalkTimeCallBack(); }));
  CTimerManager::Instance().RegisterTimer(talkTimer_);
  CurMoneyParticleSystem = InstantiateBuildingAsset("EffectGetMoneysmall", PromptRootPoint_);
  // The burst is built once and stopped here; AddMoneyIconUI moves it to the paid spot and plays
  // it again.
  if (engine::Object* burst = CurMoneyParticleSystem.Get())
    if (auto* fx = burst->GetComponentInChildren<engine::ParticleEffect>()) fx->Stop();
  CPlayerController::GetInstance().SetDuplicateStateAction(Guard([this](bool on) { RefreshPromptUIActive(on); }));
  // The last argument asks for the text to be placed again each frame, so it stays over its point
  // when the camera moves.
  KeepListener(CGameMapManager::GetInstance().FountainMoneyAction().Add(
      Guard([this](std::uint64_t money, glm::vec3 position) { AddMoneyInfoUI(money, position, "MoneyText", true); })));
}

void CPlayerTopUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  // Repeated on each call, as a first sibling is drawn before, and so beneath, the others under
  // the same parent.
  if (engine::Object* root = RootMainUI.Get()) root->SetAsFirstSibling();
}

void CPlayerTopUI::DestoryUI() {
  // The flag is set through the pointer, so it has to come before the reset.
  if (talkTimer_) talkTimer_->bFlagDelete = true;
  talkTimer_.reset();
  PlayerIconList_.clear();
  ObstacleDictionary.clear();
  CBaseUI::DestoryUI();
}

float CPlayerTopUI::IndicatorScale(float canvasHeight, float orthographicSize) {
  // Height 1080 at size 5.4 gives 1080 / (2 x 5.4 x 100) = 1, and at size 10.8 it gives 0.5, so
  // widgets shrink as the view widens. A size of 0 or less gives 1 instead of a division by zero.
  return orthographicSize > 0 ? canvasHeight / (2.0f * orthographicSize * 100.0f) : 1.0f;
}

void CPlayerTopUI::RefreshPlayerUIPostion(glm::vec3 Postion, engine::ObjectHandle IconTransform) const {
  engine::Object* icon = IconTransform.Get();
  engine::Camera* camera = CPlayerController::GetInstance().GetMainCamera();
  engine::ui::Canvas* canvas = UICanvas();
  // With no widget, camera or canvas the widget keeps its last place and scale.
  if (!icon || !camera || !canvas) return;
  const glm::vec2 local = CanvasPointOfWorld(Postion);
  icon->transform().localPosition = glm::vec3(local, 0.0f);
  icon->transform().localScale = glm::vec3(IndicatorScale(canvas->referenceResolution->y, camera->orthographicSize));
}

engine::ObjectHandle CPlayerTopUI::NewWidget(std::string_view name, engine::ObjectHandle layer) {
  if (!layer.IsValid()) return {};
  // The lambda builds a widget when no spare can be taken, and only then is the name copied into a
  // string.
  return spares_.Take(name, layer, [&] { return InstantiateUI(std::string(name), layer); });
}

void CPlayerTopUI::Update(float timedelta) {
  // Bubbles are the station's: they step back under a popup.
  const bool covered = CGameUIManager::GetInstance().AnyPopupOpen();
  // The alpha is written only when the popup state flips. It is separate from the layer's active
  // flag, which RefreshPromptUIActive sets, so neither setting undoes the other.
  if (covered != covered_) {
    covered_ = covered;
    if (engine::Object* layer = PromptRootPoint_.Get())
      if (auto* group = layer->GetComponent<engine::ui::CanvasGroup>()) group->alpha = covered ? 0.0f : 1.0f;
  }
  // Finished entries are only marked in this loop. Erasing one here would invalidate the
  // iteration, so that waits for the pass below.
  for (CPlayerIconInfo& info : PlayerIconList_) {
    info.UpdateTime(timedelta);
    glm::vec3 point = info.TargetPostion;
    if (info.CurPlayer != 0) {
      CPlayerBase* who = Character(info.CurPlayer);
      if (!who) {
        // The character is gone: its indicator goes with it.
        info.CurTime = 0;
        SetWidgetActive(info.CurIconObject, false);
        continue;
      }
      // The position is stored in the entry as well as used, so the entry holds the character's
      // last known place.
      point = info.TargetPostion = who->GetPlayerPostion();
    }
    RefreshPlayerUIPostion(point, info.CurIconObject);
  }
  // The predicate runs once per entry, so each finished widget goes back to the spares once,
  // together with its entry.
  std::erase_if(PlayerIconList_, [&](const CPlayerIconInfo& info) {
    if (!info.IsOver()) return false;
    spares_.Give(info.CurIconObject);
    return true;
  });
  // Coin and damage widgets have no list entry. They were booked with GiveAt on this same clock
  // and are collected here when their rise is over.
  spares_.GiveDue(engine::Time::time());
  const CGameMapManager& map = CGameMapManager::GetInstance();
  for (const auto& [id, bar] : ObstacleDictionary) {
    engine::ObjectHandle obstacle;
    // A bar whose obstacle the map does not return stays at its last place.
    if (map.GetObstacle(id, obstacle)) RefreshPlayerUIPostion(obstacle.Get()->position(), bar);
  }
  if (engine::Object* bubble = CurFireChiefIconTransfrom.Get(); bubble && bubble->activeSelf()) {
    // If the chief's node is gone, the bubble stays where it was last placed until its time runs
    // out.
    if (engine::Time::time() >= chiefHideAt_) RemovePlayerTalkUI();
    else if (engine::Object* node = CurFireChiefTransfrom.Get()) RefreshPlayerUIPostion(node->position(), CurFireChiefIconTransfrom);
  }
}

// Ends every entry of this character, emoji and talk bubble as well as bar, by a step longer than
// any countdown. The list keeps its size until the next Update. Entries at fixed points carry id
// 0, so passing 0 would end those.
void CPlayerTopUI::RemovePlayerTimeIconUI(std::uint32_t PlayerID) {
  for (CPlayerIconInfo& info : PlayerIconList_)
    if (info.CurPlayer == PlayerID) info.UpdateTime(std::numeric_limits<float>::max());
}

void CPlayerTopUI::AddPlayerTimeIconUI(float Time, std::uint32_t PlayerID) {
  // A second countdown replaces the first. The old widget returns to the spares only in the next
  // Update, so the new bar gets a different one.
  RemovePlayerTimeIconUI(PlayerID);
  engine::ObjectHandle widget = NewWidget("TimeIndicator", PromptRootPoint_);
  if (!widget) return;
  PlayerIconList_.emplace_back(Time, PlayerIconType::TimeType, PlayerID, widget);
  // For an unknown id the point stays at the origin, and the next Update drops the entry.
  if (CPlayerBase* who = Character(PlayerID)) PlayerIconList_.back().TargetPostion = who->GetPlayerPostion();
  RefreshPlayerUIPostion(PlayerIconList_.back().TargetPostion, widget);
}

void CPlayerTopUI::AddAcotrTimeIconUI(float Time, glm::vec3 Postion) {
  engine::ObjectHandle widget = NewWidget("TimeIndicator_Car", PromptRootPoint_);
  if (!widget) return;
  PlayerIconList_.emplace_back(Time, PlayerIconType::TimeType, Postion, widget);
  RefreshPlayerUIPostion(Postion, widget);
}

void CPlayerTopUI::AddPlayerEmoji(float Time) {
  // Borrows the member's storage to spare an allocation. The pointers matter only during this
  // call; the entry added below keeps the id.
  std::vector<CPlayerBase*>& firemen = firemen_;
  if (!CPlayerManager::GetInstance().GetPlayer(RoleType_Enum::FiremanType, firemen)) return;
  // Leaves out firemen who already have an indicator of whatever kind, and those neither Casual
  // nor Busy.
  std::erase_if(firemen, [&](CPlayerBase* p) {
    const bool shown = std::any_of(PlayerIconList_.begin(), PlayerIconList_.end(),
                                   [&](const CPlayerIconInfo& i) { return i.CurPlayer == p->PlayerID(); });
    const PlayerActionState s = p->PlayerAction();
    return shown || (s != PlayerActionState::Casual && s != PlayerActionState::Busy);
  });
  if (firemen.empty()) return;
  // Relies on Range leaving out its upper end, so the index stays below size(). The empty check
  // above must come first.
  CPlayerBase* who = firemen[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(firemen.size())))];
  const int type = who->PlayerAction() == PlayerActionState::Busy ? 1 : 0;
  const GameConstant* tuning = GameConstant::GetInstance();
  if (!tuning) return;
  const auto& all = tuning->EmojiDataList;
  const auto ofType = [type](const GameConstant::EmojiDataData& e) { return e.Type == type; };
  const auto entries = std::count_if(all.begin(), all.end(), ofType);
  // The search below has no end test of its own and would run past the list if no entry matched.
  if (entries == 0) return;
  // Taken only after the checks above, so none of those returns leaves a widget without an owner.
  engine::ObjectHandle widget = NewWidget("Emoji_head", PromptRootPoint_);
  if (!widget) return;
  // The n-th entry of the type, counted in place.
  auto pick = all.begin();
  // n drops only on entries of the right type. With types 0, 1, 1, wanted type 1 and n = 1, the
  // first is skipped, the second lowers n to 0 and the third is picked.
  for (int n = engine::Random::Range(0, static_cast<int>(entries));; ++pick)
    if (ofType(*pick) && n-- == 0) break;
  SetWidgetSprite(widget.Get()->Find("BG/Happy"), pick->IconName);
  PlayerIconList_.emplace_back(Time, PlayerIconType::IconType, who->PlayerID(), widget);
  PlayerIconList_.back().TargetPostion = who->GetPlayerPostion();
  RefreshPlayerUIPostion(who->GetPlayerPostion(), widget);
}

void CPlayerTopUI::TalkTimeCallBack() {
  std::vector<CPlayerBase*>& firemen = firemen_;
  if (!CPlayerManager::GetInstance().GetPlayer(RoleType_Enum::FiremanType, firemen)) return;
  std::erase_if(firemen, [](CPlayerBase* p) { return !p->IsPlayerActiveState(); });
  if (firemen.empty()) return;
  CPlayerBase* who = firemen[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(firemen.size())))];
  engine::ObjectHandle widget = NewWidget("Talk_head", PromptRootPoint_);
  if (!widget) return;
  const GameConstant* tuning = GameConstant::GetInstance();
  const int lo = tuning ? tuning->TalkMinID : 2100, hi = tuning ? tuning->TalkMaxID : 2104;
  // The bounds may come in either order, and the + 1 makes the upper id reachable: the fallback
  // 2100 to 2104 can give five ids.
  const int id = engine::Random::Range(std::min(lo, hi), std::max(lo, hi) + 1);
  SetTipText(widget.Get()->Find("Text"), static_cast<std::uint32_t>(id), kTalkFallback);
  PlayerIconList_.emplace_back(tuning ? tuning->TalkShowTime : 2.0f, PlayerIconType::TalkType, who->PlayerID(), widget);
  PlayerIconList_.back().TargetPostion = who->GetPlayerPostion();
}

void CPlayerTopUI::AddPlayerTalkUI(engine::ObjectHandle FireChiefTransfrom, std::uint32_t TalkID) {
  // One widget is taken at the first showing and then kept for the chief. It is neither in
  // PlayerIconList_ nor given back to the spares, so Update handles it separately.
  if (!CurFireChiefIconTransfrom.IsValid()) CurFireChiefIconTransfrom = NewWidget("Talk_head", PromptRootPoint_);
  engine::Object* bubble = CurFireChiefIconTransfrom.Get();
  if (!bubble) return;
  SetTipText(bubble->Find("Text"), TalkID, kChiefFallback);
  CurFireChiefTransfrom = FireChiefTransfrom;
  bubble->SetActive(true);
  if (engine::Object* node = FireChiefTransfrom.Get()) RefreshPlayerUIPostion(node->position(), CurFireChiefIconTransfrom);
  // Each showing moves the hide: only the latest one's time counts.
  chiefHideAt_ = engine::Time::time() + kChiefBubbleSeconds;
}

// Only hides the bubble; the handle stays for the next AddPlayerTalkUI.
void CPlayerTopUI::RemovePlayerTalkUI() { SetWidgetActive(CurFireChiefIconTransfrom, false); }

void CPlayerTopUI::AddMoneyInfoUI(std::uint64_t Money, glm::vec3 Postion, const std::string& TemplateName, bool RefreshState) {
  engine::ObjectHandle widget = NewWidget(TemplateName, PromptRootPoint_);
  engine::Object* w = widget.Get();
  if (!w) return;
  engine::ObjectHandle icon = w->Find("MoneyIcon");
  // The converter gets a signed value, so larger amounts are capped at the signed maximum first; a
  // plain cast would turn them negative.
  SetWidgetText(icon.Get() ? icon.Get()->Find("Text") : engine::ObjectHandle{},
                fmt::format("+ {0}", GameCommon::MoneyConvertUnitToText(static_cast<std::int64_t>(
                                         std::min<std::uint64_t>(Money, std::numeric_limits<std::int64_t>::max())))));
  RefreshPlayerUIPostion(Postion, widget);
  engine::Object* iconObject = icon.Get();
  // Without the icon there is nothing to raise, so the widget goes straight back instead of
  // waiting for a rise.
  if (!iconObject) {
    spares_.Give(widget);
    return;
  }
  // The icon inside the widget rises, from y 20 to 120 for example, while the widget itself is
  // what gets placed. That way the placing each frame below does not cancel the rise.
  const float fromY = iconObject->transform().localPosition.y;
  engine::Tweens::LocalMoveY(icon, fromY + 100.0f, kRiseSeconds);
  spares_.GiveAt(widget, engine::Time::time() + kRiseSeconds);
  if (RefreshState) {
    // Kept over the point while the camera moves: re-placed each frame of the rise.
    engine::Tweens::Value(0, 1, kRiseSeconds, Guard([this, Postion, widget](float) { RefreshPlayerUIPostion(Postion, widget); }), widget);
  }
}

void CPlayerTopUI::AddMoneyIconUI(std::uint64_t Money, glm::vec3 Postion) {
  AddMoneyInfoUI(Money, Postion, "Attribute_money", false);
  engine::Object* burst = CurMoneyParticleSystem.Get();
  if (!burst) return;
  burst->SetPosition(Postion);
  std::vector<engine::ParticleEffect*>& effects = burstEffects_;
  // Emptied first, so no pointer from the previous burst is left in the reused list.
  effects.clear();
  burst->GetComponentsInChildren(effects);
  for (engine::ParticleEffect* fx : effects) fx->Play();
}

// Uses the raid layer, which RefreshPromptUIActive shows in exchange for the station's.
void CPlayerTopUI::AddDamageUI(std::uint64_t Damage, glm::vec3 Postion, bool Critical) {
  engine::ObjectHandle widget = NewWidget("Damge", PromptRaidRootPoint_);
  engine::Object* w = widget.Get();
  if (!w) return;
  SetWidgetActive(w->Find("Panel/ImageIsCrit"), Critical);
  engine::ObjectHandle number = w->Find("Panel/Text_Damge");
  SetWidgetText(number, GameCommon::MoneyConvertUnitToText(static_cast<std::int64_t>(
                            std::min<std::uint64_t>(Damage, std::numeric_limits<std::int64_t>::max()))));
  // A plain hit leaves the colour as it came, which relies on a reused widget carrying nothing
  // over from a critical one.
  if (Critical)
    if (engine::Object* n = number.Get())
      if (auto* t = n->GetComponent<engine::ui::Text>()) t->color = glm::vec4(1, 0.1f, 0.1f, 1);
  RefreshPlayerUIPostion(Postion, widget);
  // Here the widget itself rises, so it must be placed first: the goal is read from its new y, 50
  // becoming 150. It is not placed again during the rise and does not follow the camera.
  engine::Tweens::LocalMoveY(widget, w->transform().localPosition.y + 100.0f, kRiseSeconds);
  spares_.GiveAt(widget, engine::Time::time() + kRiseSeconds);
}

void CPlayerTopUI::AddObstacleUI(int ID, float Time) {
  engine::ObjectHandle bar;
  float total = 0;
  if (auto it = ObstacleDictionary.find(ID); it != ObstacleDictionary.end() && it->second.IsValid()) {
    bar = it->second;
    // The full length is kept as the bar's object name, so a later call with less time left still
    // measures against it. NeedTime 5 is stored as "300", and a call with Time 120 then starts the
    // fill at 0.4.
    total = std::strtof(bar.Get()->name().c_str(), nullptr);
  } else {
    bar = NewWidget("TimeIndicator", PromptRootPoint_);
    if (!bar) return;
    ObstacleDictionary[ID] = bar;
    const CObstacleData* row = nullptr;
    if (CGameDataMgr::Instance().ObstacleDataMgr.GetObstacleData(ID, row)) total = static_cast<float>(row->NeedTime) * 60.0f;
    bar.Get()->SetName(fmt::format("{0}", total));
  }
  engine::ui::Image* fill = FillImage(bar);
  if (!fill) return;
  // The earlier countdown is stopped first, otherwise two tweens would drive the same fill.
  engine::Tweens::Kill(fill->objectHandle());
  fill->SetFillAmount(total > 0 ? Time / total : 1.0f);
  // Runs down to empty, unlike the character bars, which fill up. At the end the bar is destroyed
  // and not kept as a spare, and its map entry goes, so the next call for this id builds a new
  // one.
  engine::Tweens::FillAmount(fill->objectHandle(), 0.0f, Time).OnComplete(Guard([this, ID, bar] {
    ObstacleDictionary.erase(ID);
    engine::World::Get().Destroy(bar);
  }));
}

void CPlayerTopUI::RefreshPromptUIActive(bool Active) {
  SetWidgetActive(PromptRootPoint_, !Active);
  SetWidgetActive(PromptRaidRootPoint_, Active);
}
