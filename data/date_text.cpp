/*
 * Writes local date-times as plain text, reads them back strictly and compares them. The reader
 * works through a view of the text: each helper removes what it accepted from the front, so the
 * next one starts right behind it.
 */
#include "data/date_text.h"

#include <fmt/format.h>

namespace datetext {

namespace {

// 1 to maxDigits decimal digits.
bool ReadNumber(std::string_view& s, std::size_t maxDigits, int& out) {
  std::size_t n = 0;
  int v = 0;
  while (n < s.size() && n < maxDigits && s[n] >= '0' && s[n] <= '9') v = v * 10 + (s[n++] - '0');
  // Digits beyond the limit fail instead of being left over: "12345" with a limit of 4 is refused.
  if (n == 0 || (n < s.size() && s[n] >= '0' && s[n] <= '9')) return false;
  s.remove_prefix(n);
  out = v;
  return true;
}

bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

DateTime Midnight(const DateTime& local) {
  // The remainder of a division by one day is the time since midnight, so subtracting it leaves
  // the start of the day.
  return DateTime::FromTicks(local.Ticks - local.Ticks % DateTime::TicksPerDay, DateTimeKind::Local);
}

std::string MidnightText(const DateTime& local) {
  const DateTime::Parts p = local.GetParts();
  return fmt::format("{0}-{1}-{2} {3}:{4}:{5}", p.year, p.month, p.day, 0, 0, 0);
}

std::string MomentText(const DateTime& local) {
  const DateTime::Parts p = local.GetParts();
  return fmt::format("{0}-{1}-{2} {3}:{4}:{5}", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

bool TryParse(std::string_view text, DateTime& out) {
  DateTime::Parts p;
  std::string_view s = text;
  // The chain stops at the first mismatch, and the final empty check refuses trailing text.
  if (!(ReadNumber(s, 4, p.year) && Expect(s, '-') && ReadNumber(s, 2, p.month) && Expect(s, '-') &&
        ReadNumber(s, 2, p.day) && Expect(s, ' ') && ReadNumber(s, 2, p.hour) && Expect(s, ':') &&
        ReadNumber(s, 2, p.minute) && Expect(s, ':') && ReadNumber(s, 2, p.second) && s.empty()))
    return false;
  return DateTime::TryFromParts(p, DateTimeKind::Local, out);
}

double SecondsBetween(const DateTime& earlier, const DateTime& later) {
  // Subtracting whole ticks before converting to double keeps small differences exact.
  return static_cast<double>(later.Ticks - earlier.Ticks) / static_cast<double>(DateTime::TicksPerSecond);
}

// A day means 24 full hours, not a change of date: from 18:00 it passes at 18:00 the next day.
bool DayPassed(const DateTime& earlier, const DateTime& later) {
  // A stored day ahead of now was written under a clock that was ahead: it
  // counts as passed, or the daily reward would wait for that date.
  return later.Ticks < earlier.Ticks || later.Ticks - earlier.Ticks >= DateTime::TicksPerDay;
}

}  // namespace datetext
