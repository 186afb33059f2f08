/*
 * Adds the local zone's current UTC offset, in seconds, to the engine clock's Unix time.
 */
#include "core/time_stamp.h"

#include <chrono>
#include <ctime>

#include "engine/time/time.h"

std::int64_t CurrentTimeStamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(engine::Clock::Now());
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<std::int64_t>(t) + local.tm_gmtoff;
}
