// Enumeration descriptions: an enum lists its constants once in an
// EnumTraits specialisation (name, value, optional description, whether it
// is a set of bit flags), and these operations read that table.
//
//   template <> struct EnumTraits<MyKind> {
//     static constexpr bool IsFlags = false;
//     static std::vector<EnumConstant<MyKind>> Constants() { return {{MyKind::A, "A", "甲"}, ...}; }
//   };
//   EnumExtend::GetDescription(MyKind::A)          // "甲" (or the name without one)
//   EnumExtend::GetEnumName<MyKind>("甲")          // MyKind::A; std::invalid_argument when none
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

template <class E>
struct EnumConstant {
  E value;
  const char* name;
  const char* description = nullptr;  // none
};

// Specialise for every enum that is described; the primary knows none.
template <class E>
struct EnumTraits {
  static constexpr bool Known = false;
  static constexpr bool IsFlags = false;
  static std::vector<EnumConstant<E>> Constants() { return {}; }
};

class EnumExtend {
 public:
  template <class E>
  static std::string GetDescription(E value) {
    for (const auto& c : EnumTraits<E>::Constants())
      if (c.value == value) return c.description ? c.description : c.name;
    return std::to_string(static_cast<long long>(value));
  }

  template <class E>
  static std::vector<std::string> GetDescriptionList() {
    std::vector<std::string> out;
    for (const auto& c : EnumTraits<E>::Constants()) out.push_back(c.description ? c.description : c.name);
    return out;
  }

  template <class E>
  static E GetEnumName(const std::string& description) {
    for (const auto& c : EnumTraits<E>::Constants())
      if (description == (c.description ? c.description : c.name)) return c.value;
    throw std::invalid_argument(fmt::format("{0} 未能找到对应的枚举. (Description)", description));
  }

  template <class E>
  static std::vector<E> GetEnumList() {
    std::vector<E> out;
    for (const auto& c : EnumTraits<E>::Constants()) out.push_back(c.value);
    std::sort(out.begin(), out.end(), [](E a, E b) { return Int(a) < Int(b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  template <class E>
  static std::vector<std::int32_t> GetEnumIntList() {
    std::vector<std::int32_t> out;
    for (E e : GetEnumList<E>()) out.push_back(static_cast<std::int32_t>(Int(e)));
    return out;
  }

  template <class E>
  static bool IsFlagEnum() {
    return EnumTraits<E>::IsFlags;
  }

  template <class E>
  static long long GetFlagSum(E) {
    if (!EnumTraits<E>::IsFlags) return 0;
    long long sum = 0;
    for (E e : GetEnumList<E>()) sum += Int(e);
    return sum;
  }

 private:
  template <class E>
  static long long Int(E e) {
    return static_cast<long long>(static_cast<std::underlying_type_t<E>>(e));
  }
};
