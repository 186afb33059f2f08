// The game clock: the station's time of day, on real time.
//
// It starts at 08:00 (or the saved "_GameTime_"), advances one game minute
// per GameConstant::TimeInterval real seconds (at most one per frame), calls
// the light hook every ten game minutes and the income hook every game hour.
// Neither the time scale nor the frame rate changes its pace.
//
//   auto& clock = CGameTimeManger::GetInstance();
//   clock.LoadGameTime();               // at start
//   clock.InitGameTime(0);              // entering the game state: runs from the loaded time
//   clock.SetFixedIncomeUpdateAction([] { ... });   // the HUD's hourly credit
//   clock.Update();                     // every frame
//   clock.DestoryGameTimeManager();     // teardown: saves, drops both hooks
//
// The conversions answer 0 game minutes while the clock has no interval yet
// (before InitGameTime). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/listeners/listener_set.h"

class CGameTimeManger {
 public:
  using MyGameTimeEvent = std::function<void(int hour, int minute)>;
  using LightAction = std::function<void(float lightTime)>;
  using IncomeAction = std::function<void()>;

  static constexpr const char* GameTimeKey = "_GameTime_";

  static CGameTimeManger& GetInstance();
  // The hand-over (and tests): a fresh clock in the same place (callers keep
  // a reference to it).
  static void ResetInstance();

  void LoadGameTime();
  void SaveGameTime();
  void InitGameTime(std::uint64_t OfflineTime);
  void Update();
  void DestoryGameTimeManager();

  // Replaces the light hook; a set hook is called at once with CurLightTime.
  void RegisteredUpdateLightActoin(LightAction action);
  // The hourly income hook (one at a time).
  void SetFixedIncomeUpdateAction(IncomeAction action) { CurFixedIncomeUpdateAction.Set(std::move(action)); }

  // Adds a listener and calls every listener with the current time. Returns
  // the id that removes it.
  int AddListenerUpdateTimeEvent(MyGameTimeEvent listener);
  void RemoveListenerUpdateTimeEvent(int id);

  void ConvertSecondsToGameTime(std::uint64_t seconds, int& hour, int& minute) const;
  void ConvertSecondsToLoaclGameTime(std::uint64_t seconds, int& hour, int& minute) const;
  float ConvertGameTimeToSeconds(int hour, int minute) const;

  bool bStartUpdateState = false;
  int CurHour = 8;
  int CurMinute = 0;
  double CurGameStartTime = 0;
  float CurTimeInterval = 0;
  float CurLightTime = 0;
  int CurLightUpdateCount = 0;
  float CurLightTimeInterval = 1.0f / 60.0f;

 private:
  // Whole game minutes in `seconds`, 0 while no interval is set.
  std::int64_t GameMinutes(std::uint64_t seconds) const;

  std::vector<std::pair<int, MyGameTimeEvent>> GameTimeUpdateEvent;
  int nextListenerId = 1;
  CListenerSlot<float> CurLightUpdateAction;
  CListenerSlot<> CurFixedIncomeUpdateAction;
};
