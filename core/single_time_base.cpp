/*
 * Counts each timer down by the tick's length and calls back when its kind says so; a true from
 * UpdateTimer tells the caller to drop the timer. A cancelled timer answers true before its count
 * or callback is touched.
 */
#include "core/single_time_base.h"

#include <utility>

SingleTimeBase::SingleTimeBase(float t, TimeCallBack callb, std::vector<std::any> args)
    : TimeCount(t), CallBack(std::move(callb)), ArgsObj(std::move(args)), timeLeftArgs_(1) {}

bool SingleTimeBase::UpdateTimer(float dt) {
  if (bFlagDelete) return true;
  TimeCount -= dt;
  if (TimeCount > 0) return false;
  CallBackFunction();
  return true;
}

void SingleTimeBase::CallBackFunction() {
  if (CallBack) CallBack(ArgsObj);
}

void SingleTimeBase::CallBackWithTimeLeft() {
  if (!CallBack) return;
  // Runs every second: the one-argument list is kept, made with the timer.
  timeLeftArgs_[0] = TimeCount;
  CallBack(timeLeftArgs_);
}

CTimerCirculateCall::CTimerCirculateCall(float t, TimeCallBack callb)
    : SingleTimeBase(t, std::move(callb)), circulatetime(t) {}

bool CTimerCirculateCall::UpdateTimer(float dt) {
  if (bFlagDelete) return true;
  TimeCount -= dt;
  if (TimeCount > 0) return false;
  CallBackWithTimeLeft();
  // With t = 1 and ticks of 0.4 the count goes 0.6, 0.2, -0.2; the callback gets -0.2, then the
  // count restarts at 1, overwriting a value the callback may have set.
  TimeCount = circulatetime;
  return false;
}

CTimerPersecondCall::CTimerPersecondCall(float t, TimeCallBack callb) : SingleTimeBase(t, std::move(callb)) {}

bool CTimerPersecondCall::UpdateTimer(float dt) {
  if (bFlagDelete) return true;
  TimeCount -= dt;
  CallBackWithTimeLeft();
  return TimeCount <= 0;
}
