#include "core/game_time_manger.h"

#include <cmath>
#include <limits>

#include "core/single_instance.h"
#include "core/state_storage.h"
#include "core/tuning_access.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

CGameTimeManger& CGameTimeManger::GetInstance() {
  return SingleInstance<CGameTimeManger>::Get(&CGameTimeManger::ResetInstance);
}

void CGameTimeManger::ResetInstance() { SingleInstance<CGameTimeManger>::Renew(); }

void CGameTimeManger::LoadGameTime() {
  if (!StateStorage::HasKey(GameTimeKey)) return;
  int value = 0;
  if (!StateStorage::TryLoadData<int>(GameTimeKey, value)) return;  // logged; keeps 08:00
  if (value < 0) {
    engine::Log::Error("saved game time " + std::to_string(value) + " is negative; the clock starts at 08:00");
    return;
  }
  CurHour = value / 100;
  CurMinute = value % 100;
}

void CGameTimeManger::SaveGameTime() {
  const std::int64_t value = static_cast<std::int64_t>(CurHour) * 100 + CurMinute;
  StateStorage::SaveData<int>(GameTimeKey, static_cast<int>(value));
}

void CGameTimeManger::InitGameTime(std::uint64_t OfflineTime) {
  bStartUpdateState = true;
  CurTimeInterval = tuning::TimeInterval();
  ConvertSecondsToLoaclGameTime(OfflineTime, CurHour, CurMinute);
  CurGameStartTime = engine::Time::realtimeSinceStartup();
  CurLightTime = CurLightTimeInterval * static_cast<float>(CurHour * 60 + CurMinute);
}

void CGameTimeManger::Update() {
  if (!bStartUpdateState) return;
  const double now = engine::Time::realtimeSinceStartup();
  if (now - CurGameStartTime < CurTimeInterval) return;
  CurMinute += 1;
  CurGameStartTime = now;
  CurLightTime += CurLightTimeInterval;
  if (CurLightUpdateAction && CurMinute >= 10 * CurLightUpdateCount) {
    CurLightUpdateAction.Invoke(CurLightTime);
    CurLightUpdateCount += 1;
  }
  if (CurMinute >= 60) {
    CurHour += 1;
    CurMinute = 0;
    if (CurHour >= 24) {
      CurHour = 0;
      CurLightTime = 0;
    }
    CurLightUpdateCount = 1;
    CurFixedIncomeUpdateAction.Invoke();
  }
}

void CGameTimeManger::DestoryGameTimeManager() {
  SaveGameTime();
  CurLightUpdateAction.Clear();
  CurFixedIncomeUpdateAction.Clear();
}

void CGameTimeManger::RegisteredUpdateLightActoin(LightAction action) {
  CurLightUpdateAction.Set(std::move(action));
  CurLightUpdateAction.Invoke(CurLightTime);
}

int CGameTimeManger::AddListenerUpdateTimeEvent(MyGameTimeEvent listener) {
  const int id = nextListenerId++;
  GameTimeUpdateEvent.emplace_back(id, std::move(listener));
  auto listeners = GameTimeUpdateEvent;  // a listener may add or remove others
  for (auto& [_, l] : listeners)
    if (l) l(CurHour, CurMinute);
  return id;
}

void CGameTimeManger::RemoveListenerUpdateTimeEvent(int id) {
  std::erase_if(GameTimeUpdateEvent, [id](const auto& p) { return p.first == id; });
}

std::int64_t CGameTimeManger::GameMinutes(std::uint64_t seconds) const {
  if (!(CurTimeInterval > 0)) return 0;
  const float n = std::trunc(static_cast<float>(seconds) / CurTimeInterval);
  // Far beyond any real offline time; keeps the cast defined.
  constexpr float limit = 1e15f;
  return static_cast<std::int64_t>(n < limit ? n : limit);
}

void CGameTimeManger::ConvertSecondsToGameTime(std::uint64_t seconds, int& hour, int& minute) const {
  const std::int64_t n = GameMinutes(seconds);
  hour = static_cast<int>((n / 60) % 24);
  minute = static_cast<int>(n % 60);
}

void CGameTimeManger::ConvertSecondsToLoaclGameTime(std::uint64_t seconds, int& hour, int& minute) const {
  const std::int64_t total = static_cast<std::int64_t>(CurHour) * 60 + CurMinute + GameMinutes(seconds);
  hour = static_cast<int>((total / 60) % 24);
  minute = static_cast<int>(total % 60);
}

float CGameTimeManger::ConvertGameTimeToSeconds(int hour, int minute) const {
  return CurTimeInterval * static_cast<float>(hour * 60 + minute);
}
