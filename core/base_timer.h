// A self-contained frame timer: calls its callback with its message on every
// FrameMove once the elapsed seconds reach the limit. The game keeps its
// countdowns on the timer service instead.
#pragma once

#include <any>
#include <functional>

class BaseTimer {
 public:
  using TimerCallBack = std::function<void(const std::any&)>;

  BaseTimer(float timeLimit, TimerCallBack callback, std::any message);

  void FrameMove(float elapsed);
  bool HasReachedLimit() const { return mElapsedTime_ >= mTimeLimit; }
  bool HasReachedLimit(float elapsed) const { return mTimeLimit <= mElapsedTime_ + elapsed; }

  float mElapsedTime() const { return mElapsedTime_; }
  float timeLimit() const { return mTimeLimit; }
  // A limit at or below the elapsed time calls the callback at once.
  void SetTimeLimit(float limit);

 private:
  void Fire();

  std::any mMessage;
  TimerCallBack callBackFunc;
  float mElapsedTime_ = 0;
  float mTimeLimit = 0;
};
