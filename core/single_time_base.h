// Timers of the timer service: a one-shot timer and its two repeating kinds.
//
// A timer is inert until CTimerManager::RegisterTimer takes it. The owner
// keeps its own std::shared_ptr to cancel it later; cancelling (setting
// bFlagDelete) is safe at any time, also after the service dropped it.
//
//   auto t = std::make_shared<SingleTimeBase>(3.0f, [](const std::vector<std::any>& a) {...},
//                                             std::vector<std::any>{42});
//   CTimerManager::Instance().RegisterTimer(t);
//   t->SetDeleteFlag(true);   // leaves at the next tick without a call
//
// Counts are in scaled seconds. A tick may be larger than the time left.
#pragma once

#include <any>
#include <functional>
#include <vector>

class SingleTimeBase {
 public:
  using TimeCallBack = std::function<void(const std::vector<std::any>&)>;

  SingleTimeBase(float t, TimeCallBack callb, std::vector<std::any> args = {});
  SingleTimeBase(const SingleTimeBase&) = delete;
  SingleTimeBase& operator=(const SingleTimeBase&) = delete;
  virtual ~SingleTimeBase() = default;

  // True when the timer is finished and must leave the service.
  virtual bool UpdateTimer(float dt);

  void SetDeleteFlag(bool flag) { bFlagDelete = flag; }
  // Calls CallBack(ArgsObj) at once when a callback is set.
  void CallBackFunction();

  float TimeCount = 0;
  TimeCallBack CallBack;
  bool bFlagDelete = false;
  std::vector<std::any> ArgsObj;

 protected:
  // Calls CallBack({TimeCount}).
  void CallBackWithTimeLeft();

 private:
  std::vector<std::any> timeLeftArgs_;
};

// Calls its callback every `t` seconds until cancelled, with the (0 or
// negative) count left after the tick; the overshoot is dropped.
class CTimerCirculateCall : public SingleTimeBase {
 public:
  CTimerCirculateCall(float t, TimeCallBack callb);
  bool UpdateTimer(float dt) override;

  float circulatetime = 0;
};

// Calls its callback on every tick with the seconds left, the last time with
// 0 or less, and then finishes.
class CTimerPersecondCall : public SingleTimeBase {
 public:
  CTimerPersecondCall(float t, TimeCallBack callb);
  bool UpdateTimer(float dt) override;
};
