// Byte-order helpers of the network layer. Nothing in the message path uses
// them (frames are little-endian through UMessage); TypeConvert's 4-byte
// form backs GameSocket::Send(float).
//
//   Converter::IntToBytes(258)                     -> 00 00 01 02
//   TypeConvert::getBytes(std::int32_t{123}, true) -> 00 00 00 7B
//   TypeConvert::getFloat(bytes, true)             -> hundredths back to a float
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <type_traits>
#include <vector>

// A record StructToBytes and BytesToStruct may copy: its bytes are all of it.
template <class T>
concept PlainRecord = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;

class Converter {
 public:
  // Big-endian, most significant byte first.
  static std::vector<std::uint8_t> IntToBytes(std::uint32_t i);
  static std::vector<std::uint8_t> IntToBytes(std::uint32_t source, int /*number*/) { return IntToBytes(source); }
  // Positions past the end count as 0.
  static std::uint32_t BytesToUInt(const std::vector<std::uint8_t>& bs, int startIndex = 0);
  // number bytes from startIndex, reversed, the first 4 read little-endian;
  // number below 4 answers 0 (and is a caller's error).
  static std::uint32_t BytesToUInt(const std::vector<std::uint8_t>& b, int startIndex, int number);
  // A readable binary stream over a copy of the bytes.
  static std::istringstream BytesToStream(const std::vector<std::uint8_t>& bytes);
  // The record's bytes in memory order, as many as its size (padding
  // included, as the record lays it out).
  template <PlainRecord T>
  static std::vector<std::uint8_t> StructToBytes(const T& obj) {
    std::vector<std::uint8_t> out(sizeof(T));
    std::memcpy(out.data(), &obj, sizeof(T));
    return out;
  }
  // The record from the leading bytes; none when there are fewer than its size.
  template <PlainRecord T>
  static std::optional<T> BytesToStruct(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < sizeof(T)) return std::nullopt;
    T out;
    std::memcpy(&out, bytes.data(), sizeof(T));
    return out;
  }
  template <PlainRecord T>
  static constexpr int GetStructSize() {
    return static_cast<int>(sizeof(T));
  }
};

class TypeConvert {
 public:
  // asc: most significant byte first.
  static std::vector<std::uint8_t> getBytes(std::int16_t s, bool asc);
  static std::vector<std::uint8_t> getBytes(std::int32_t s, bool asc);
  static std::vector<std::uint8_t> getBytes(std::int64_t s, bool asc);
  // Fixed point in hundredths, cut toward zero (saturated at the int32 range).
  static std::vector<std::uint8_t> getBytes(float s, bool asc);
  // Missing bytes count as 0.
  static std::int16_t getShort(const std::vector<std::uint8_t>& buf, bool asc);
  static std::int32_t getInt(const std::vector<std::uint8_t>& buf, bool asc);
  static std::int64_t getLong(const std::vector<std::uint8_t>& buf, bool asc);
  static float getFloat(const std::vector<std::uint8_t>& buf, bool asc) { return static_cast<float>(getInt(buf, asc)) / 100.0f; }
};
