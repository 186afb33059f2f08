#include "data/player_controller.h"

#include "engine/log/log.h"

namespace {
std::unique_ptr<CPlayerController>& Instance() {
  static std::unique_ptr<CPlayerController> p;
  return p;
}
}  // namespace

CPlayerController& CPlayerController::GetInstance() {
  auto& p = Instance();
  if (!p) p = std::make_unique<CPlayerController>();
  return *p;
}

void CPlayerController::ResetInstance() { Instance().reset(); }

void CPlayerController::DestoryPlayerData() {}

void CPlayerController::LoadGamePlayerData() {}

void CPlayerController::LoadDuplicateResource() {
  engine::Log::Info("the raid building is not available yet");
}
