// The saved time-stamp convention: whole seconds from 1970-01-01 00:00 to
// the current local date-time (Unix time plus the zone's offset of now).
#pragma once

#include <cstdint>

std::int64_t CurrentTimeStamp();
