#include "core/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/time/time.h"

namespace {

// Days from 0001-01-01 (proleptic Gregorian) to y-m-d.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // 1970 epoch -> 0001 epoch
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return days[m - 1];
}

std::int64_t Clamp(std::int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
  return ticks;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The zone's offset from UTC at a Unix time.
std::int64_t LocalOffsetAt(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

}  // namespace

bool DateTime::TryFromParts(const Parts& p, DateTimeKind kind, DateTime& out) {
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
      p.second < 0 || p.second > 59 || p.fractionTicks < 0 || p.fractionTicks >= TicksPerSecond)
    return false;
  const std::int64_t days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day));
  out.Ticks = days * TicksPerDay + (p.hour * 3600LL + p.minute * 60LL + p.second) * TicksPerSecond + p.fractionTicks;
  out.Kind = kind;
  return true;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  DateTime out;
  out.Kind = kind;
  TryFromParts({year, month, day, hour, minute, second, 0}, kind, out);
  return out;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) { return {Clamp(ticks), kind}; }

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  const auto since = duration_cast<nanoseconds>(engine::Clock::Now().time_since_epoch()).count();
  return FromTicks(UnixEpochTicks + FloorDiv(since, 100), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime::Parts DateTime::GetParts() const {
  Parts p;
  const std::int64_t days = Ticks / TicksPerDay;
  std::int64_t rest = Ticks % TicksPerDay;
  CivilFromDays(days, p.year, p.month, p.day);
  p.fractionTicks = rest % TicksPerSecond;
  rest /= TicksPerSecond;
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(Ticks, ticks, &sum)) sum = ticks < 0 ? 0 : MaxTicks;
  return {Clamp(sum), Kind};
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  const double ms = std::round(seconds * 1000.0);
  constexpr double limit = static_cast<double>(MaxTicks / 10000);
  if (ms > limit) return {MaxTicks, Kind};
  if (ms < -limit) return {0, Kind};
  return AddTicks(static_cast<std::int64_t>(ms) * 10000);
}

DateTime DateTime::ToLocalTime() const {
  if (Kind == DateTimeKind::Local) return *this;
  const std::int64_t unixSeconds = FloorDiv(Ticks - UnixEpochTicks, TicksPerSecond);
  const std::int64_t offset = LocalOffsetAt(static_cast<std::time_t>(unixSeconds));
  return {Clamp(Ticks + offset * TicksPerSecond), DateTimeKind::Local};
}

std::int64_t DateTime::UtcOffsetSeconds() const {
  if (Kind == DateTimeKind::Utc) return 0;
  const Parts p = GetParts();
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  tm.tm_isdst = -1;
  return LocalOffsetAt(std::mktime(&tm));
}

DateTime DateTime::ToUniversalTime() const {
  if (Kind == DateTimeKind::Utc) return *this;
  return {Clamp(Ticks - UtcOffsetSeconds() * TicksPerSecond), DateTimeKind::Utc};
}

std::string DateTime::ToLogString() const {
  std::string out;
  AppendLogString(out);
  return out;
}

void DateTime::AppendLogString(std::string& out) const {
  const Parts p = GetParts();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  out += buf;
}
