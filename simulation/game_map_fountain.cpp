// The fountain of the map manager: it swings, fills by one coin a second
// up to 200, and pays what it holds when tapped.
#include <algorithm>

#include "core/game_main.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "simulation/building_assets.h"
#include "simulation/game_map_manager.h"

namespace {
constexpr double kDoubleTapSeconds = 0.3f;  // the single-precision 0.3, compared as a double
}  // namespace

void CGameMapManager::StartFountainSwing(bool toRight) {
  if (!MoneyTransform.IsValid()) return;
  // Out to one side, then back and forth between the two for as long as the
  // coin model lives (the scene): two tweens in all, not one per swing.
  const glm::vec3 side{0.0f, toRight ? 30.0f : -30.0f, 0.0f};
  engine::Tweens::LocalRotate(MoneyTransform, side, 1.0f).OnComplete([side] {
    if (auto coin = GetInstance().MoneyTransform; coin.IsValid())
      engine::Tweens::LocalRotate(coin, -side, 1.0f).SetEase(engine::Ease::InOutQuad).SetYoyoForever();
  });
}

engine::Routine CGameMapManager::FillFountain() {
  for (;;) {
    co_await engine::WaitForSeconds(1.0f);
    auto& map = GetInstance();
    map.CurFountainMoney = std::min(map.CurFountainMoney + 1, FountainMoneyLimit);
  }
}

void CGameMapManager::ReceiveFountainMoney(glm::vec3 position) {
  const DateTime now = DateTime::Now();
  const double elapsed =
      static_cast<double>(now.Ticks - CurFountainMoneyTime.Ticks) / static_cast<double>(DateTime::TicksPerSecond);
  if (elapsed < kDoubleTapSeconds) return;
  CurFountainMoneyTime = now;
  const std::int64_t pay = std::clamp<std::uint32_t>(CurFountainMoney, 1, FountainMoneyLimit);
  CurFountainMoneyAction.Invoke(static_cast<std::uint64_t>(pay), position);
  CurFountainMoney = 0;

  if (BuildingRoot()) {
    engine::ObjectHandle coin = InstantiateBuildingAsset(FountainCoinTemplate, BuildingObjectRoot);
    if (engine::Object* c = coin.Get()) {
      c->SetPosition(position + glm::vec3(0.0f, 3.0f, 0.0f));
      const float startY = c->transform().localPosition.y;
      const glm::quat startRotation = c->transform().localRotation;
      engine::Tweens::Value(
          0.0f, 360.0f, 0.4f,
          [coin, startRotation](float degrees) {
            if (engine::Object* o = coin.Get())
              o->transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * startRotation;
          },
          coin);
      engine::Sequence bounce = engine::Tweens::NewSequence();
      bounce.Append(engine::Tweens::LocalMoveY(coin, startY + 0.6f, 0.3f))
          .Append(engine::Tweens::LocalMoveY(coin, startY, 0.1f))
          .AppendCallback([coin] { GameMain::safeDeleteObj(coin); });
      bounce.SetTarget(coin);
    }
  }
  CPlayerController::GetInstance().PlayerData().ChangePlayerCoin(pay);
}
