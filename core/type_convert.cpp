/*
 * Converts integers to and from byte vectors in either byte order. Bytes and Value do the shifting
 * for TypeConvert, and work on the unsigned form of the type so that negative numbers keep their
 * bit pattern. Floats travel as an int32 count of hundredths.
 */
#include "core/type_convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

template <typename T>
std::vector<std::uint8_t> Bytes(T v, bool asc) {
  using U = std::make_unsigned_t<T>;
  const U u = static_cast<U>(v);
  std::vector<std::uint8_t> out(sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
  if (asc) std::reverse(out.begin(), out.end());
  return out;
}

// Reads only the first sizeof(T) bytes. Missing ones count as 0 at their own position, so the
// single byte 01 read as a short gives 256 with asc and 1 without.
template <typename T>
T Value(const std::vector<std::uint8_t>& buf, bool asc) {
  using U = std::make_unsigned_t<T>;
  U u = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    const std::size_t at = asc ? sizeof(T) - 1 - i : i;
    const U b = at < buf.size() ? buf[at] : 0;
    u = static_cast<U>(u | (b << (8 * i)));
  }
  return static_cast<T>(u);
}

}  // namespace

std::vector<std::uint8_t> Converter::IntToBytes(std::uint32_t i) { return Bytes(i, true); }

std::uint32_t Converter::BytesToUInt(const std::vector<std::uint8_t>& bs, int startIndex) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    // Positions before the start count as 0 too. With startIndex 2, the bytes 00 00 01 02 give
    // 0x01020000.
    const long at = static_cast<long>(startIndex) + k;
    const std::uint32_t b = (at >= 0 && at < static_cast<long>(bs.size())) ? bs[static_cast<std::size_t>(at)] : 0;
    v = (v << 8) | b;
  }
  return v;
}

std::uint32_t Converter::BytesToUInt(const std::vector<std::uint8_t>& b, int startIndex, int number) {
  if (number < 4) return 0;
  std::vector<std::uint8_t> part(static_cast<std::size_t>(number), 0);
  for (int k = 0; k < number; ++k) {
    const long at = static_cast<long>(startIndex) + k;
    if (at >= 0 && at < static_cast<long>(b.size())) part[static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(at)];
  }
  // Reversing and then reading little-endian amounts to reading the last four of the number bytes
  // big-endian: 01 02 03 04 05 with number 5 gives 0x02030405.
  std::reverse(part.begin(), part.end());
  return Value<std::uint32_t>(part, false);
}

std::vector<std::uint8_t> TypeConvert::getBytes(std::int16_t s, bool asc) { return Bytes(s, asc); }
std::vector<std::uint8_t> TypeConvert::getBytes(std::int32_t s, bool asc) { return Bytes(s, asc); }
std::vector<std::uint8_t> TypeConvert::getBytes(std::int64_t s, bool asc) { return Bytes(s, asc); }

std::vector<std::uint8_t> TypeConvert::getBytes(float s, bool asc) {
  // 1.239 becomes 123 and -1.239 becomes -123; the digits past the hundredths are lost.
  const double hundredths = std::trunc(static_cast<double>(s) * 100.0);
  std::int32_t v = 0;
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it and
  // for values outside int32.
  if (std::isnan(hundredths)) v = 0;
  else if (hundredths >= std::numeric_limits<std::int32_t>::max()) v = std::numeric_limits<std::int32_t>::max();
  else if (hundredths <= std::numeric_limits<std::int32_t>::min()) v = std::numeric_limits<std::int32_t>::min();
  else v = static_cast<std::int32_t>(hundredths);
  return Bytes(v, asc);
}

std::int16_t TypeConvert::getShort(const std::vector<std::uint8_t>& buf, bool asc) { return Value<std::int16_t>(buf, asc); }
std::int32_t TypeConvert::getInt(const std::vector<std::uint8_t>& buf, bool asc) { return Value<std::int32_t>(buf, asc); }
std::int64_t TypeConvert::getLong(const std::vector<std::uint8_t>& buf, bool asc) { return Value<std::int64_t>(buf, asc); }

std::istringstream Converter::BytesToStream(const std::vector<std::uint8_t>& bytes) {
  return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::in | std::ios::binary);
}
