// The progress rules of the player-progress controller that read the
// station: the current tasks' progress, the income rate, the dog offer and
// the camera moves that focus a point of the map. The controller and its
// save model live in data/; these rules sit beside the simulation they read.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_main.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/date_text.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "simulation/game_map_manager.h"
#include "simulation/station_economy.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kDogLookSeconds = 2.0f;

// Glides the camera like the default tween (ease out quad); `done` runs at
// the end, not when the routine is stopped.
engine::Routine MoveCamera(engine::ObjectHandle camera, glm::vec3 from, glm::vec3 to, float seconds,
                           std::function<void()> done) {
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float k = std::min(1.0f, elapsed / seconds);
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    engine::Object* cam = camera.Get();
    if (!cam) break;
    cam->SetPosition(from + (to - from) * eased);
  }
  if (engine::Object* cam = camera.Get()) cam->SetPosition(to);
  if (done) done();
}

}  // namespace

void CPlayerController::CheckTaskState() {
  CurTaskDataDictionary.clear();
  const CTaskDataMgr& tasks = CGameDataMgr::Instance().TaskDataMgr;
  auto& map = CGameMapManager::GetInstance();
  for (std::uint16_t id : LocalPlayerData->TaskIdList()) {
    const CTaskData* task = nullptr;
    if (!tasks.GetTaskData(id, task)) continue;
    std::int32_t progress = 0;
    map.CheckGameTaskState(*task, progress);
    CurTaskDataDictionary.emplace_back(id, progress);
  }
  CurTaskAction.Invoke();
}

float CPlayerController::GetPlayerIncomeRate() {
  CLocalPlayerData& player = *LocalPlayerData;
  float rate = player.GetAttributeValue(PropertyType_Enum::ConstructionRevenueType) + 1.0f;
  rate = rate + player.MedalIncomeRate();
  if (const CMapData* map = CGameMapManager::GetInstance().CurMapData()) rate = rate + map->MoneyRate;
  else engine::Log::Error("the income rate is asked without a current map row; its map term counts 0");
  const float dog = StateStorage::HasKey(DogStateKey()) ? playertuning::DogPercentageOfRevenue() : 0.0f;
  // "Double" doubles the whole rate: adding the magnification as a term paid
  // three times the base (more or less with the other terms).
  return (dog + rate) * IncomeRateFactor(player.PlayerCoinMagnification());
}

void CPlayerController::RefreshCameraPostion(glm::vec3 target, float seconds, bool move) {
  engine::Object* camera = GameMain::MainCamera().Get();
  if (!camera) {
    engine::Log::Error("the camera focus found no main camera");
    return;
  }
  const glm::vec3 from = camera->position();
  const float height = from.y;
  // The reach along the view is the height over the cosine of the height
  // taken in degrees; near 90 degrees that is no distance at all.
  const float cosine = std::cos(height * kDegreesToRadians);
  if (std::fabs(cosine) < 1e-4f) {
    engine::Log::Error(fmt::format("the camera focus cannot work from height {0}; the camera stays", height));
    return;
  }
  const float reach = height / cosine;
  const glm::vec3 forward = camera->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 p = target - forward * reach + playertuning::CameraOffset();
  const glm::vec3 to(p.x, height, p.z);

  StopCameraMove();
  if (!move) {
    camera->SetPosition(to);
    return;
  }
  GlideCameraTo(to, seconds);
}

void CPlayerController::GlideCameraTo(glm::vec3 to, float seconds) {
  engine::Object* camera = GameMain::MainCamera().Get();
  if (!camera) return;
  StopCameraMove();
  const glm::vec3 from = camera->position();
  bCameraMoveState = true;
  std::weak_ptr<int> alive = lifetime_;
  cameraMove_ = GameMain::SC(MoveCamera(GameMain::MainCamera(), from, to, seconds, [this, alive] {
    if (!alive.lock()) return;
    bCameraMoveState = false;
    cameraMove_ = {};
  }));
  if (!cameraMove_) {
    // No root to run the glide on: place it.
    camera->SetPosition(to);
    bCameraMoveState = false;
  }
}

engine::Camera* CPlayerController::GetMainCamera() {
  engine::Object* cached = CurMainCamera.Get();
  if (engine::Camera* camera = cached ? cached->GetComponent<engine::Camera>() : nullptr) return camera;
  CurMainCamera = GameMain::MainCamera();
  engine::Object* main = CurMainCamera.Get();
  return main ? main->GetComponent<engine::Camera>() : nullptr;
}

bool CPlayerController::RegisterDogIconTimePersencond() {
  if (!LocalPlayerData->TutorialDone()) return false;
  if (StateStorage::HasKey(DogStateKey())) {
    ReceiveDogLogic();
    return false;
  }
  const DateTime now = DateTime::Now();
  const std::string offeredKey = Key("DogIconTime - {0}");
  double elapsed = 0;
  DateTime offered;
  if (LoadDate(offeredKey, offered)) elapsed = datetext::SecondsBetween(offered, now);
  else StateStorage::SaveData<std::string>(offeredKey, datetext::MomentText(now));
  const double remaining = std::int64_t{playertuning::DogIocnLifeTime()} * 60.0 - elapsed;
  if (remaining <= 0) return false;
  // A second registration replaces the running countdown instead of adding one.
  if (DogIconTimePersencond) DogIconTimePersencond->SetDeleteFlag(true);
  DogIconTimePersencond = std::make_shared<CTimerPersecondCall>(static_cast<float>(remaining),
                                                                Guarded(&CPlayerController::DogTimeCallBack));
  CTimerManager::Instance().RegisterTimer(DogIconTimePersencond);
  return true;
}

void CPlayerController::ReceiveDogLogic() {
  const std::string& adoptedKey = DogStateKey();
  if (!StateStorage::HasKey(adoptedKey)) StateStorage::SaveData<bool>(adoptedKey, true);
  auto& map = CGameMapManager::GetInstance();
  engine::ObjectHandle root;
  if (map.GetDuplicateParentTransform(root)) {
    engine::ObjectHandle house = root.Find("DogHouse");
    if (engine::Object* dogHouse = house.Get()) {
      dogHouse->SetActive(true);
      engine::Object* camera = GameMain::MainCamera().Get();
      const glm::vec3 home = camera ? camera->position() : glm::vec3(0.0f);
      RefreshCameraPostion(dogHouse->position(), 0.3f, true);
      map.PlayerBuildingEffect(house, false);
      // A look at the new kennel, then the station is back in view.
      std::weak_ptr<int> alive = lifetime_;
      if (camera) {
        GameMain::WaitForCall(kDogLookSeconds, [this, alive, home] {
          if (alive.lock() && !bCameraMoveState) GlideCameraTo(home, 0.3f);
        });
      }
    } else {
      engine::Log::Error("the building root has no DogHouse to show");
    }
  }
  DogIconTimeAction.Invoke(-1);
  UnRegisterDogIconTimePesencond();
  map.CalculationGameRevenue();
}
