// A calendar date-time with a kind (local, UTC or unspecified), in ticks of
// 100 ns from 0001-01-01 00:00:00 of its own reckoning, as the saved values
// and the time stamps use it.
//
//   DateTime now = DateTime::Now();                       // local, from engine::Clock
//   DateTime d = DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
//   DateTime u = d.ToUniversalTime();                     // the zone's rules of that date
//
// Local times follow the process's time zone (TZ) at the moment of the call.
// Out-of-range results are clamped to 0001-01-01 .. 9999-12-31 23:59:59.9999999.
#pragma once

#include <cstdint>
#include <string>

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;
  static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;  // 0 .. 9'999'999
  };

  std::int64_t Ticks = 0;
  DateTimeKind Kind = DateTimeKind::Unspecified;

  // False when a field is out of range; `out` is then untouched.
  static bool TryFromParts(const Parts& p, DateTimeKind kind, DateTime& out);
  // Out-of-range fields give the zero date-time.
  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind);
  static DateTime Now();     // local
  static DateTime UtcNow();

  Parts GetParts() const;
  DateTime AddTicks(std::int64_t ticks) const;
  // Rounded to whole milliseconds.
  DateTime AddSeconds(double seconds) const;
  // A local one unchanged; an unspecified one is taken as UTC.
  DateTime ToLocalTime() const;
  // A UTC one unchanged; an unspecified one is taken as local.
  DateTime ToUniversalTime() const;
  // The zone's offset from UTC in seconds at this moment (0 for UTC).
  std::int64_t UtcOffsetSeconds() const;

  // "2020/1/2 15:04:05", the run log's form.
  std::string ToLogString() const;
  // The same, appended to `out` (the run log builds its lines in kept strings).
  void AppendLogString(std::string& out) const;

  bool operator==(const DateTime&) const = default;
};
