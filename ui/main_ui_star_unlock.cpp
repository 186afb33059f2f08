// The HUD's star track: the star panel with the next step, the lock images
// over the features not yet unlocked, the unlock pop-ups and the guides.
// The economy's track unlocks and saves the steps, inside the action that
// granted the stars; this panel only shows them.
#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "simulation/star_track.h"
#include "simulation/station_economy.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/guide_panel.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/widget_access.h"

namespace {

// A pop-up waits this long before it moves, so with the two seconds of animation its closing step
// runs about 2.5 seconds after it opens.
constexpr float kPopupDelay = 0.5f;
constexpr float kPopupSeconds = 2.0f;
constexpr float kInfoSeconds = 3.0f;

const CStarUnlocDataMgr& Rows() { return CGameDataMgr::Instance().StarUnlockMgr; }

// Relies on the order of the enum: a kind inserted between these two would count as having a lock
// image, and UnlockStarStep would send it down the lock path rather than the reward path.
bool HasLockImage(StarUnlockType type) {
  return type >= StarUnlockType::KingOfMind && type <= StarUnlockType::LettersFromCitizens;
}

// An empty string stands for a dead handle or an object without an Image.
std::string SpriteOf(engine::ObjectHandle h) {
  engine::Object* o = h.Get();
  auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
  return image ? image->sprite : std::string();
}

}  // namespace

// Sets the lock images and the panel from the saved star ids. StarUnlockDictionary must be filled
// beforehand, since the locks are reached through it.
void CMainUI::InitStarUnlockUI() {
  using namespace mainui;
  auto& progress = CPlayerController::GetInstance();
  CStarTrack& track = Economy().StarTrack();
  nCurStarUnlockIndex = track.NextIndex();
  StarUnlockMainTransform = Child(StarPanel);
  const bool shows = track.Exists();
  SetWidgetActive(StarUnlockMainTransform, shows);
  if (shows) {
    StarUnlockTransform = Child(StarPanelInfo);
    SetWidgetActive(StarUnlockTransform, false);
    OnClick(StarPanel, [this](const std::any&) { OnStarUnlockClickEvent(); });
    // Every lock goes on first and the saved steps then take theirs off, so the result does not
    // depend on how the template or an earlier run left them.
    for (auto& [type, lock] : StarUnlockDictionary) SetWidgetActive(lock, true);
    StarUnlockNumText = Child(StarPanelNum);
    StarUnlockNameText = Child(StarPanelName);
    StarUnlockDesText = Child(StarPanelDes);
    for (std::int32_t id : progress.StarLockIDSet()) {
      const CStarUnlockData* row = nullptr;
      // A saved id that no longer has a row is passed over and opens nothing.
      if (!Rows().GetStarUnlockData(id, row)) continue;
      auto it = StarUnlockDictionary.find(row->UnlockType);
      if (it != StarUnlockDictionary.end()) SetWidgetActive(it->second, false);
    }
    RefreshStarUnlockUI(nCurStarUnlockIndex);
  } else {
    // Without a star track nothing is held back: with the locks off, IsStarUnlockUIState reports
    // these features as unlocked.
    for (auto& [type, lock] : StarUnlockDictionary) SetWidgetActive(lock, false);
  }
  auto mail = StarUnlockDictionary.find(StarUnlockType::LettersFromCitizens);
  const engine::Object* mailLock = mail != StarUnlockDictionary.end() ? mail->second.Get() : nullptr;
  // Must come after both branches, because it reads the lock state they have just set. If letters
  // are still locked here, OnFeatureUnlocked starts the timer when they open.
  if (mailLock && !mailLock->activeSelf()) progress.StartPlayerMailTimer();
}

void CMainUI::RefreshStarUnlockUI(int id) {
  engine::Object* panel = StarUnlockMainTransform.Get();
  if (!panel || !panel->activeSelf()) return;
  const CStarUnlockData* row = nullptr;
  // An id without a row leaves the panel showing what it showed before.
  if (!Rows().GetStarUnlockData(id, row)) return;
  SetWidgetText(StarUnlockNumText, std::to_string(row->Number));
  SetWidgetText(StarUnlockNameText, row->Name);
  SetWidgetText(StarUnlockDesText, row->Describe);
  // The icon is put on the panel itself, which is where ShowStarTrackCheck later reads the sprite
  // for its pop-ups.
  SetWidgetSprite(StarUnlockMainTransform, row->Icon);
}

bool CMainUI::CheckStarUnlockUI(bool StarUnlockState) {
  engine::Object* panel = StarUnlockMainTransform.Get();
  // With the panel missing or hidden this returns before CatchUp, so the track is not advanced
  // from here.
  if (!panel || !panel->activeSelf()) return false;
  CStarTrack& track = Economy().StarTrack();
  if (!track.Exists()) return false;
  return ShowStarTrackCheck(track.CatchUp(), StarUnlockState);
}

// Shows the result of a check already made, in a fixed order: pop-ups for the unlocked steps, then
// the next step on the panel, then hiding the panel once the track is complete. Returns whether
// any step was unlocked.
bool CMainUI::ShowStarTrackCheck(const CStarTrackCheck& check, bool StarUnlockState) {
  engine::Object* panel = StarUnlockMainTransform.Get();
  if (!panel || !panel->activeSelf()) return false;
  // Every pop-up of one check shows the icon the panel shows now.
  const std::string sprite = SpriteOf(StarUnlockMainTransform);
  // Has to run before the refresh below, which replaces the panel's icon with that of the next
  // step; the sprite was read for the same reason.
  for (const CStarUnlockData& row : check.Unlocked) UnlockStarStep(row, StarUnlockState, sprite);
  nCurStarUnlockIndex = Economy().StarTrack().NextIndex();
  // bStarUnlockStrate means the panel already shows the next step. An unlock clears it and so
  // forces a redraw, while a check that unlocks nothing leaves an up-to-date panel alone.
  if (!check.Unlocked.empty()) bStarUnlockStrate = false;
  if (check.Next && !bStarUnlockStrate) {
    RefreshStarUnlockUI(check.Next->ID);
    bStarUnlockStrate = true;
  }
  // From here on the active checks at the top of these methods end them early.
  if (check.Complete) SetWidgetActive(StarUnlockMainTransform, false);
  return !check.Unlocked.empty();
}

// Takes one of three routes: a reward pop-up or nothing for kinds without a lock image, a flying
// icon for announced steps with one, and otherwise an immediate unlock. StarUnlockState says
// whether to announce.
void CMainUI::UnlockStarStep(const CStarUnlockData& row, bool StarUnlockState, const std::string& sprite) {
  if (!HasLockImage(row.UnlockType)) {
    // The saved spins and the waits were granted with the id.
    if (row.UnlockType == StarUnlockType::Turntable) RefeshTurntableMark();
    if (StarUnlockState && row.IsShow) PlayRewardUnlock(row, sprite);
    return;
  }
  // Returns at once because PlaySystemUnlock lifts the lock, starts the guide and calls
  // OnFeatureUnlocked itself when the icon lands; doing it here as well would do it twice.
  if (StarUnlockState && row.IsShow) {
    PlaySystemUnlock(row, sprite);
    return;
  }
  if (StarUnlockState) ShowGuide(row.GuideID);
  auto it = StarUnlockDictionary.find(row.UnlockType);
  // The lock must be off before OnFeatureUnlocked, since ShowFeatureRedDot suppresses a dot while
  // its lock is active.
  if (it != StarUnlockDictionary.end()) SetWidgetActive(it->second, false);
  OnFeatureUnlocked(row, StarUnlockState);
}

// Flies the icon from the pop-up to the lock image. Each way out ends in landed, so a missing
// object costs the animation and not the unlock.
void CMainUI::PlaySystemUnlock(const CStarUnlockData& row, const std::string& sprite) {
  using namespace mainui;
  engine::ObjectHandle lock;
  if (auto it = StarUnlockDictionary.find(row.UnlockType); it != StarUnlockDictionary.end()) lock = it->second;
  engine::ObjectHandle popup = InstantiateUI(SystemUnlockTemplate, "PromptUI");
  engine::ObjectHandle icon;
  if (engine::Object* p = popup.Get()) icon = p->Find(SystemUnlockIcon);
  const CStarUnlockData r = row;  // a copy: the pop-up may outlive a table reload
  // The lock goes, the guide starts and the red dots refresh when the icon lands.
  auto landed = Guard([this, r, lock, popup] {
    SetWidgetActive(lock, false);
    if (popup.IsValid()) engine::World::Get().Destroy(popup);
    ShowGuide(r.GuideID);
    OnFeatureUnlocked(r, true);
  });
  // With nothing to fly, or nowhere to fly to, the final step runs immediately.
  if (!icon.IsValid() || !lock.IsValid()) {
    engine::Log::Error("the star unlock pop-up has no \"SystemIcon\" or the feature no lock image");
    landed();
    return;
  }
  SetWidgetSprite(icon, sprite);
  engine::Tweens::DelayedCall(
      kPopupDelay,
      [icon, lock, landed] {
        engine::Object* i = icon.Get();
        engine::Object* l = lock.Get();
        // Either object may have been destroyed during the delay, so both handles are resolved
        // again here.
        if (!i || !l) return landed();
        // Positions are read after the delay, so a layout change in that time is taken into
        // account; the end point is fixed from then on.
        const glm::vec3 from = i->position();
        const glm::vec3 to = l->position();
        engine::Tweens::Scale(icon, 0.2f, kPopupSeconds);
        engine::Tweens::Value(
            0.0f, 1.0f, kPopupSeconds,
            [icon, from, to](float t) {
              // Straight-line interpolation: from x 100 to x 500, t = 0.25 puts the icon at 200.
              if (engine::Object* o = icon.Get()) o->SetPosition(from + (to - from) * t);
            },
            icon)
            .OnComplete(landed);
      },
      icon);
}

// Grows the reward view from nothing to full size, then removes the pop-up and starts the step's
// guide. It touches no lock, as these kinds have none.
void CMainUI::PlayRewardUnlock(const CStarUnlockData& row, const std::string& sprite) {
  using namespace mainui;
  engine::ObjectHandle popup = InstantiateUI(RewardUnlockTemplate, "PromptUI");
  engine::Object* p = popup.Get();
  // Copied out because row is a reference and the closure runs after this call has returned.
  const int guide = row.GuideID;
  auto done = Guard([this, popup, guide] {
    if (popup.IsValid()) engine::World::Get().Destroy(popup);
    ShowGuide(guide);
  });
  engine::ObjectHandle view = p ? p->Find(RewardUnlockView) : engine::ObjectHandle{};
  engine::Object* viewObject = view.Get();
  // Also covers a pop-up that could not be created: the guide still gets its turn.
  if (!viewObject) {
    engine::Log::Error("the star reward pop-up has no \"View\"");
    done();
    return;
  }
  SetWidgetSprite(p->Find(RewardUnlockIcon), sprite);
  SetWidgetText(p->Find(RewardUnlockText), row.Describe);
  // Set at once and not in the delayed call, so the view does not flash at full size during the
  // wait.
  viewObject->transform().localScale = glm::vec3(0.0f);
  engine::Tweens::DelayedCall(
      kPopupDelay, [view, done] { engine::Tweens::Scale(view, 1.0f, kPopupSeconds).OnComplete(done); }, view);
}

// Expects the feature's lock image to be off already, as both callers here ensure; otherwise the
// red dots would stay hidden.
void CMainUI::OnFeatureUnlocked(const CStarUnlockData& row, bool announced) {
  // An announced feature invites its first tap; a silent one follows its rules.
  switch (row.UnlockType) {
    case StarUnlockType::LettersFromCitizens:
      CPlayerController::GetInstance().StartPlayerMailTimer();
      RefreshMailUI();
      break;
    case StarUnlockType::WheelOfFortune:
      // The dot says a spin is there to take: none before coupons or free spins.
      RefeshTurntableMark();
      break;
    case StarUnlockType::KingOfMind:
      // Announced, the dot lights whatever the player has answered; silent, it is worked out from
      // the saved index, and the false passed along is ignored.
      announced ? ShowFeatureRedDot(AnswerMark, StarUnlockType::KingOfMind, true) : ShowAnswerRedDianTips(true, false);
      break;
    default:
      break;
  }
  // Listeners hear every kind that gets this far, including those with no case above, and after
  // the HUD's own updates.
  FeatureUnlockedAction().Invoke(row.UnlockType);
}

CListenerSet<StarUnlockType>& CMainUI::FeatureUnlockedAction() {
  // One set shared by all CMainUI objects and created on first use, so listeners survive the HUD
  // being closed and rebuilt.
  static CListenerSet<StarUnlockType> set;
  return set;
}

// True means locked. The lock image's own active flag is the state that is read, so hiding the
// image for any other reason would unlock the feature in the HUD's eyes. A kind without a live
// image is never locked.
bool CMainUI::IsStarUnlockUIState(StarUnlockType type, bool ShowTipsState) {
  auto it = StarUnlockDictionary.find(type);
  engine::Object* lock = it == StarUnlockDictionary.end() ? nullptr : it->second.Get();
  if (!lock) return false;
  const bool locked = lock->activeSelf();
  if (locked && ShowTipsState) {
    // The row whose id is the kind's number, whatever its UnlockType.
    const CStarUnlockData* row = nullptr;
    if (Rows().GetStarUnlockData(static_cast<int>(type), row))
      if (auto* bar =
              CGameUIManager::GetInstance().Get<CInformationUI>())
        bar->ShowStarPromptText(row->Number);
  }
  return locked;
}

// Returns true only when the guide was started by this call; id 0 stands for no guide.
bool CMainUI::ShowGuide(int GuideID) {
  if (GuideID == 0) return false;
  auto& progress = CPlayerController::GetInstance();
  if (progress.PlayerData().IsGuideID(GuideID)) return false;
  // The guide is marked complete only after it could be shown, so one that failed to open can be
  // tried again later.
  if (!ShowGuideGroup(GuideID)) return false;
  progress.PlayerData().AddCompleteGuideID(GuideID);
  return true;
}

void CMainUI::OnStarUnlockClickEvent() {
  engine::Object* info = StarUnlockTransform.Get();
  if (!info) return;
  const bool show = !info->activeSelf();
  SetWidgetActive(StarUnlockTransform, show);
  // The running timer is cancelled on every click. Otherwise, opening at 0 s, closing at 1 s and
  // reopening at 2 s would let the first timer close the text at 3 s instead of 5 s.
  if (StarUnlockTimeCirculateCall) StarUnlockTimeCirculateCall->SetDeleteFlag(true);
  StarUnlockTimeCirculateCall.reset();
  if (show) {
    StarUnlockTimeCirculateCall = std::make_shared<SingleTimeBase>(
        kInfoSeconds, Guard([this](const std::vector<std::any>&) { SetWidgetActive(StarUnlockTransform, false); }),
        std::vector<std::any>{});
    CTimerManager::Instance().RegisterTimer(StarUnlockTimeCirculateCall);
  }
  PlayClickSound();
}

void CMainUI::OnStarStepsUnlocked(const CStarTrackCheck& check) {
  // When no step was unlocked, or the star panel is hidden, the building panel stays open.
  if (!ShowStarTrackCheck(check, true)) return;
  // The building panel that paid the stars steps aside so the pop-ups are seen.
  auto& registry = CGameUIManager::GetInstance();
  if (registry.IsGameUIObject(GameUIEnum::BuildingUI))
    if (CBaseUI* building = registry.GetGameUIObject(GameUIEnum::BuildingUI)) building->CloseUI();
}
