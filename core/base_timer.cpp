#include "core/base_timer.h"

#include <utility>

BaseTimer::BaseTimer(float timeLimit, TimerCallBack callback, std::any message)
    : mMessage(std::move(message)), callBackFunc(std::move(callback)), mTimeLimit(timeLimit) {}

void BaseTimer::FrameMove(float elapsed) {
  mElapsedTime_ += elapsed;
  if (mTimeLimit <= mElapsedTime_) Fire();
}

void BaseTimer::SetTimeLimit(float limit) {
  mTimeLimit = limit;
  if (mTimeLimit <= mElapsedTime_) Fire();
}

void BaseTimer::Fire() {
  if (callBackFunc) callBackFunc(mMessage);
}
