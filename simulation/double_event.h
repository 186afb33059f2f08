// The double event: a random event whose reward is a stretch of doubled
// income with its own countdown. Its end time is saved, so a restart
// restores what is left.
//
//   CDoubleEvent& buff = economy.DoubleEvent();
//   buff.Extend(15 * 60);       // the end saved at once
//   buff.Arrive();              // the buff runs from the saved end
//   ListenerToken t = buff.EndedAction().Add([] { offerTheNextOne(); });
//
// Rules: the countdown waits whole seconds of scaled time on the root
// component and runs once however often the buff arrives; its end tells
// EndedAction however short the run was. The magnification is set through
// the owner's callback when a run starts or ends. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/listeners/listener_set.h"
#include "engine/routines/routine.h"

class CDoubleEvent {
 public:
  explicit CDoubleEvent(std::function<void()> boostChanged);
  ~CDoubleEvent();
  CDoubleEvent(const CDoubleEvent&) = delete;
  CDoubleEvent& operator=(const CDoubleEvent&) = delete;

  // Seconds left until the saved end; 0 when none, unreadable or past.
  std::int32_t SavedSecondsLeft() const;
  // Saves the end `seconds` beyond what is left now.
  void Extend(std::int32_t seconds);
  // Runs the buff until the saved end; starts the countdown unless it runs.
  void Arrive();
  // Shortens or lengthens the running countdown.
  void SetSeconds(std::int32_t seconds) { seconds_ = seconds; }

  std::int32_t Seconds() const { return seconds_; }
  bool Running() const { return running_; }
  // Told with every change of the seconds left (arrival and each second).
  CListenerSet<>& ChangedAction() { return changed_; }
  // Told when a run is over.
  CListenerSet<>& EndedAction() { return ended_; }

 private:
  std::string Key() const;
  // One countdown step; false once the run is over.
  bool Step();
  void Tick();

  std::function<void()> boostChanged_;
  std::int32_t seconds_ = 0;
  bool running_ = false;
  engine::RoutineHandle countdown_;
  CListenerSet<> changed_;
  CListenerSet<> ended_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
