// The reward fly-ins of the currency bar: icons burst out, fly to their
// counter, and the amount is credited when they arrive.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/game_main.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "ui/canvas_point.h"
#include "ui/game_ui_manager.h"
#include "ui/information_ui.h"
#include "ui/pending_reward_credits.h"
#include "ui/ui_canvas.h"

namespace {

// Length of the random burst vector, in local units. The vector has a z part too, so the distance
// seen on the canvas plane can be anything from 0 to 600.
constexpr float kBurstRadius = 600.0f;

// The icons of one fly-in: they go with the routine, also when it is stopped.
struct FlyInIcons {
  std::vector<engine::ObjectHandle> icons;
  FlyInIcons() = default;
  // Copying is barred because two copies would both hold the same icons, and the first to go would
  // destroy them under the other.
  FlyInIcons(const FlyInIcons&) = delete;
  FlyInIcons& operator=(const FlyInIcons&) = delete;
  // Hide just switches a landed icon off, so this is where the icons are destroyed. The validity
  // test covers an icon that went earlier, for instance together with its canvas.
  ~FlyInIcons() {
    for (engine::ObjectHandle h : icons)
      if (h.IsValid()) engine::World::Get().Destroy(h);
  }
};

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

// Builds the action that changes the player's balance, without running it. The amount is captured
// by value and the player data is fetched when the action runs, so the action can outlive this
// call.
std::function<void()> CurrencyCredit(CurrencyType type, std::int64_t value) {
  switch (type) {
    case CurrencyType::Gold: return [value] { Player().ChangePlayerCoin(value); };
    case CurrencyType::Diamond: {
      // The diamond balance takes 32 bits, so the amount is clamped before the cast: 3,000,000,000
      // is credited as 2,147,483,647 and does not wrap to a negative number.
      const auto diamonds = static_cast<std::int32_t>(std::clamp<std::int64_t>(
          value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
      return [diamonds] { Player().ChangePlayerDiamond(diamonds); };
    }
    case CurrencyType::XCurrency: return [value] { Player().ChangePlayerXMoney(value); };
    case CurrencyType::Star: return [value] { Player().ChangePlayerStar(value); };
  }
  return {};  // an unknown kind credits nothing
}

// Gold has no case of its own and takes the default, as an unknown kind does.
const char* IconTemplate(CurrencyType type) {
  switch (type) {
    case CurrencyType::Diamond: return "Diamond";
    case CurrencyType::XCurrency: return "Wood";
    case CurrencyType::Star: return "Star";
    default: return "Money";
  }
}

// Draws a point on the unit sphere, evenly spread, by choosing the height z and an angle around
// the axis. The radius of the circle at that height follows from z: z = 0.6 gives r = 0.8.
glm::vec3 RandomUnitVector() {
  const float z = engine::Random::Range(-1.0f, 1.0f);
  const float phi = engine::Random::Range(0.0f, 6.2831853f);
  // The max keeps rounding near z = 1 or -1 from giving a negative number, whose square root would
  // be NaN.
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

glm::quat RandomRotation() {
  return glm::angleAxis(engine::Random::Range(0.0f, 6.2831853f), RandomUnitVector());
}

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

void Hide(engine::ObjectHandle h) {
  if (engine::Object* o = h.Get()) o->SetActive(false);
}

// Turns the object by `turn(t)` (t from 0 to 1), added before its rotation.
void TurnBy(engine::ObjectHandle icon, float seconds, std::function<glm::quat(float)> turn) {
  engine::Object* o = icon.Get();
  if (!o) return;
  // The turn is applied to this saved rotation at every step and not to the current one, so steps
  // do not add up and rounding errors do not build up.
  const glm::quat start = o->transform().localRotation;
  engine::Tweens::Value(
      0.0f, 1.0f, seconds,
      [icon, start, turn](float t) {
        // The handle is resolved again at every step because the icon may be destroyed while the
        // tween still runs.
        if (engine::Object* obj = icon.Get()) obj->transform().localRotation = turn(t) * start;
      },
      icon);
}

// Returns the handle even when the template could not be made; callers must test it before they
// use it. The position is local to the parent.
engine::ObjectHandle SpawnIcon(const char* name, engine::ObjectHandle parent, glm::vec2 at) {
  engine::ObjectHandle icon = CBaseUI::InstantiateUI(name, parent);
  if (engine::Object* o = icon.Get()) o->transform().localPosition = glm::vec3(at, 0.0f);
  return icon;
}

void LaunchCurrencyIcon(engine::ObjectHandle icon, CurrencyType type, glm::vec2 target) {
  engine::Object* o = icon.Get();
  if (!o) return;
  engine::Tween burst = engine::Tweens::LocalMove(icon, RandomUnitVector() * kBurstRadius, 1.0f);
  engine::Tweens::Scale(icon, 0.0f, 3.0f).SetDelay(0.5f);
  if (type == CurrencyType::Diamond) {
    // Diamonds turn about z alone and so stay flat to the screen; the other kinds start at a
    // random tilt and tumble about two axes.
    o->transform().localRotation = AboutZ(static_cast<float>(engine::Random::Range(0, 360)));
    TurnBy(icon, 3.0f, [](float t) { return AboutZ(360.0f * t); });
  } else {
    o->transform().localRotation = RandomRotation();
    TurnBy(icon, 3.0f, [](float t) { return AboutZ(360.0f * t) * AboutX(360.0f * t); });
  }
  const float flight = engine::Random::Range(0.5f, 1.5f);
  engine::Tweens::DelayedCall(
      0.5f,
      [icon, burst, target, flight]() mutable {
        burst.Kill();  // the flight takes over the burst
        engine::Tweens::LocalMove(icon, glm::vec3(target, 0.0f), flight).OnComplete([icon] { Hide(icon); });
      },
      icon);
}

// Runs one fly-in as a coroutine. The parameters are values, so they live on in its frame across
// the waits. A star is a single icon that flies straight to the counter; other kinds launch a
// random number of icons.
engine::Routine PlayMoneyEffect(int MinNum, int MaxNum, CurrencyType Type, engine::ObjectHandle StartTransform,
                                engine::ObjectHandle Counter, std::uint64_t CreditID) {
  FlyInIcons icons;
  engine::ObjectHandle canvas = FindUIRootPoint("");
  // Without a valid start object the icons set out from the canvas point (0, 0).
  const glm::vec2 start = StartTransform.IsValid() ? CanvasPointOf(StartTransform) : glm::vec2(0.0f);
  // Measured once before the launch, so a counter that moves later is not followed.
  const glm::vec2 target = CanvasPointOf(Counter);
  float flightTime = CInformationUI::CurrencyFlightSeconds;
  if (Type == CurrencyType::Star) {
    flightTime = CInformationUI::StarFlightSeconds;
    engine::ObjectHandle star = SpawnIcon(IconTemplate(Type), canvas, start);
    if (star.IsValid()) {
      icons.icons.push_back(star);
      engine::Tweens::LocalMove(star, glm::vec3(target, 0.0f), flightTime).OnComplete([star] { Hide(star); });
      engine::Tweens::Scale(star, 0.0f, 1.3f);
    }
  } else {
    // A negative draw counts as 0: no icon flies, yet the waits below still run and the credit is
    // paid.
    const int count = std::max(0, engine::Random::Range(MinNum, MaxNum));
    for (int i = 0; i < count; ++i) {
      engine::ObjectHandle icon = SpawnIcon(IconTemplate(Type), canvas, start);
      if (!icon.IsValid()) break;  // logged by the template lookup
      icons.icons.push_back(icon);
      LaunchCurrencyIcon(icon, Type, target);
    }
  }
  // Payment hangs on this wait and not on an icon's landing, so a missing template does not cost
  // the player the reward.
  co_await engine::WaitForSeconds(flightTime);
  CPendingRewardCredits::GetInstance().Pay(CreditID);
  // The routine must stay alive until late icons have landed, since its end destroys them through
  // FlyInIcons.
  co_await engine::WaitForSeconds(flightTime + 1.0f);
}

// Nothing but the HUD surface at the screen centre, and the HUD shown.
bool HudOnTop() {
  engine::ui::Canvas* canvas = CBaseUI::UICanvas();
  if (!canvas) return false;
  const glm::vec2 centre = glm::floor(canvas->referenceResolution.get() * 0.5f);
  // One hit is allowed, the HUD's own surface; a second means that something else covers the
  // centre.
  if (engine::ui::EventSystem::RaycastAll(centre).size() > 1) return false;
  auto& registry = CGameUIManager::GetInstance();
  if (!registry.IsRootMainUI(GameUIEnum::MainUI)) return false;
  CBaseUI* hud = registry.GetGameUIObject(GameUIEnum::MainUI);
  return hud && hud->IsActiveState();
}

engine::Routine PlayMedalEffect(engine::ObjectHandle Counter, std::uint64_t CreditID) {
  FlyInIcons icons;
  co_await engine::WaitForSeconds(0.5f);
  auto onTop = engine::WaitUntil([] { return HudOnTop(); });
  co_await onTop;
  // Measured after the wait, when the HUD is on top, and not at the time of the reward.
  const glm::vec2 target = CanvasPointOf(Counter);
  engine::ObjectHandle medal = CBaseUI::InstantiateUI("Medal", "PromptUI");
  if (medal.IsValid()) icons.icons.push_back(medal);
  co_await engine::WaitForSeconds(1.0f);
  const float flight = engine::Random::Range(0.5f, 1.5f);
  // Tested again because the medal may have gone during the pause. Without it the routine still
  // waits out the flight time and pays.
  if (medal.IsValid()) {
    engine::Tweens::LocalMove(medal, glm::vec3(target, 0.0f), flight);
    engine::Tweens::Scale(medal, 0.0f, flight);
    // 800 degrees are two full turns and 80 degrees more.
    TurnBy(medal, flight, [](float t) { return AboutZ(800.0f * t); });
  }
  co_await engine::WaitForSeconds(flight);
  CPendingRewardCredits::GetInstance().Pay(CreditID);
}

}  // namespace

void CInformationUI::PlayCurrencyEffect(int MinNum, int MaxNum, CurrencyType Type, std::int64_t Value,
                                        engine::ObjectHandle StartTransform) {
  // The credit is registered before the routine starts, because the routine knows the reward by
  // its id alone and the fallback pays by the same id.
  auto& pending = CPendingRewardCredits::GetInstance();
  const std::uint64_t id = pending.Add(CurrencyCredit(Type, Value));
  // Without the root nothing would fly: the reward is paid at once.
  if (!GameMain::SC(PlayMoneyEffect(MinNum, MaxNum, Type, StartTransform, CounterOf(Type), id))) pending.Pay(id);
}

void CInformationUI::PlayCurrencyShow(int MinNum, int MaxNum, CurrencyType Type, engine::ObjectHandle StartTransform) {
  // Credit id 0 is never handed out: the flight pays nothing.
  GameMain::SC(PlayMoneyEffect(MinNum, MaxNum, Type, StartTransform, CounterOf(Type), 0));
}

void CInformationUI::PlayCurrentMedalEffect(std::uint32_t Value) {
  auto& pending = CPendingRewardCredits::GetInstance();
  const std::uint64_t id = pending.Add([Value] { Player().AddMedalCount(Value); });
  // As with the currencies, a routine that cannot start leaves the payment to this line.
  if (!GameMain::SC(PlayMedalEffect(MedalText, id))) pending.Pay(id);
}
