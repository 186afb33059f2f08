// The date texts of the progress keys: local date-times written as
// "2024-3-5 0:0:0" (year-month-day hour:minute:second, no leading zeros).
// The daily keys hold the midnight that begins a day; the dog offer holds
// the moment it was first offered.
//
//   StateStorage::SaveData<std::string>(key, datetext::MidnightText(DateTime::Now()));
//   DateTime day;
//   if (datetext::TryParse(StateStorage::LoadData<std::string>(key), day)) ...
//
// Reading is strict: exactly that shape, leading zeros allowed, every field
// in range; anything else is unreadable and the caller treats it as absent.
#pragma once

#include <string>
#include <string_view>

#include "core/date_time.h"

namespace datetext {

// The midnight that begins the day of `local`.
DateTime Midnight(const DateTime& local);
// "{0}-{1}-{2} 0:0:0" of that day.
std::string MidnightText(const DateTime& local);
// "{0}-{1}-{2} {3}:{4}:{5}" of the moment (whole seconds).
std::string MomentText(const DateTime& local);
// A local date-time; false (out untouched) when the text is not of that shape.
bool TryParse(std::string_view text, DateTime& out);

// Seconds from `earlier` to `later` (both local), fractions kept.
double SecondsBetween(const DateTime& earlier, const DateTime& later);
// At least one whole day from `earlier` to `later`, or `earlier` lies after
// `later` (saved under a clock that was ahead).
bool DayPassed(const DateTime& earlier, const DateTime& later);

}  // namespace datetext
