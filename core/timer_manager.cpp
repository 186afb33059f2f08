/*
 * Ticks shared timers in batches, holding an active list, an overflow list and the time gathered
 * since the last pass. RegisterTimer fills the lists, Update drops timers that report they are
 * finished, and Clear raises clearCount so that a running pass notices it.
 */
#include "core/timer_manager.h"

#include <string>
#include <utility>

#include "core/single_instance.h"
#include "engine/log/log.h"

CTimerManager& CTimerManager::Instance() { return SingleInstance<CTimerManager>::Get(&CTimerManager::ResetInstance); }

void CTimerManager::ResetInstance() { SingleInstance<CTimerManager>::Renew(); }

void CTimerManager::RegisterTimer(std::shared_ptr<SingleTimeBase> timer) {
  if (!timer) return;
  if (listSingleTimer.size() <= MaxActiveTimers) {
    for (auto& waiting : cacheSingleTimer) listSingleTimer.push_back(std::move(waiting));
    cacheSingleTimer.clear();
    listSingleTimer.push_back(std::move(timer));
  } else {
    engine::Log::Warning(std::to_string(listSingleTimer.size()));
    cacheSingleTimer.push_back(std::move(timer));
  }
}

void CTimerManager::Update(float timedelta) {
  secondtime += timedelta;
  if (secondtime < 1.0f) return;
  const float step = secondtime;
  const std::uint64_t clearsBefore = clearCount;
  // From the back: timers appended by callbacks wait for the next pass, and
  // removing the current one never skips another.
  for (std::size_t i = listSingleTimer.size(); i-- > 0;) {
    // This copy keeps the timer alive while its callback runs, even if the callback empties the
    // list.
    std::shared_ptr<SingleTimeBase> timer = listSingleTimer[i];
    const bool finished = timer->UpdateTimer(step);
    // After a Clear() the index i no longer fits the list, so erasing or ticking on would go out
    // of range.
    if (clearCount != clearsBefore) break;
    if (finished) listSingleTimer.erase(listSingleTimer.begin() + static_cast<std::ptrdiff_t>(i));
  }
  secondtime = 0;
}

void CTimerManager::Clear() {
  listSingleTimer.clear();
  cacheSingleTimer.clear();
  ++clearCount;
}
