// The local save store over the preferences store. Least version: values
// are stored as plain decimal text until the XML value format lands.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/prefs/preferences.h"

class StateStorage {
 public:
  static bool HasKey(const std::string& key) { return engine::Preferences::HasKey(key); }
  static void ClearData(const std::string& key) { engine::Preferences::DeleteKey(key); }

  template <class T>
  static void SaveData(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      engine::Preferences::SetString(key, value ? "true" : "false");
    } else if constexpr (std::is_arithmetic_v<T>) {
      engine::Preferences::SetString(key, std::to_string(value));
    } else {
      engine::Preferences::SetString(key, std::string(value));
    }
  }

  template <class T>
  static T LoadData(const std::string& key) {
    auto text = engine::Preferences::GetString(key);
    if (!text) return T{};
    if constexpr (std::is_same_v<T, bool>) {
      return *text == "true";
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(std::stoll(*text));
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(std::stod(*text));
    } else {
      return T(*text);
    }
  }
};
