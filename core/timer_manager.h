// The one timer service. Least version: ticks nothing yet.
#pragma once

class CTimerManager {
 public:
  static CTimerManager& Instance();
  void Update(float timedelta);
  void Clear();
};
