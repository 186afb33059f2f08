// Shared text, time, path and hashing helpers of the screens.
//
//   GameCommon::MoneyConvertUnitToText(128250)   -> "128.3K"
//   GameCommon::FormatTime(3600)                 -> "01:00:00"
//   std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
//
// Time stamps are whole seconds from 1970-01-01 00:00 UTC taken as a local
// date-time (the zone's offset of that date) to a local date-time: equal to
// Unix time wherever the zone's offset has not changed since 1970.
// Number texts use '.' whatever the locale. Main thread only.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace engine {
class AssetBundle;
}

class GameCommon {
 public:
  // Amount with the units "K" and "M" from GameConstant::DefaultMaxVlaue up.
  static std::string MoneyConvertUnitToText(std::int64_t amount);
  // "00:59", "59:59", "01:00:00", "01:00:00:00"; rounds half to even;
  // negative and not-a-number durations show as 00:00.
  static std::string FormatTime(float seconds);

  static std::int64_t ConvertDataTimeToLong(const DateTime& dt);
  static DateTime ConvertLongToDateTime(std::int64_t seconds);
  static DateTime ConvertLongToDateTime(double seconds);
  template <std::integral I>
  static DateTime ConvertLongToDateTime(I seconds) {
    return ConvertLongToDateTime(static_cast<std::int64_t>(seconds));
  }

  // The folder of the files shipped with the app, ending in "/".
  static std::string GetAppStreamingAssetPath();
  // A shipped file or folder by relative path; "" (logged) for a path with
  // "..", or an absolute one.
  static std::string GetStreamingAssetsPath(const std::string& path);
  // Desktop: shipped files are read in place, so true for any acceptable path.
  static bool HasStreamingAssetsFile(const std::string& path, const std::string& fileName);

  // 32 lowercase hex digits; nullopt (logged) when the file cannot be read.
  static std::optional<std::string> GenerateFileMd5(const std::string& path);

  // The crash-report mail (crash_mail.h); asynchronous.
  static void SendMail(const std::string& content);

  // Forbidden words from "forbidden.txt" of the tables bundle, '|'-separated.
  // The first word (in file order) matching at a position wins. The word
  // list is read on the first call that finds it empty, so a word file that
  // appears later in the run is still taken.
  static bool CheckForbiddenWord(std::string& text, bool replace);
  // Appends the "|"-separated word list of the tables bundle, when the
  // source installed below gives one with "forbidden.txt".
  static void ReadForbiddenFile();
  // The tables bundle, as the bundle cache above this layer opens it.
  static void SetForbiddenWordSource(std::function<const engine::AssetBundle*()> source);
  static std::string GetReplaceCharString(const std::string& value);
  // Tests: forget the loaded words.
  static void ResetForbiddenWords();

  static bool CheckPhoneIsAble(const std::string& input);

  static std::int32_t MyBIT(std::int32_t en);
  static void AddFlag(std::int32_t en, std::int32_t& flag);
  static bool HasFlag(std::int32_t en, std::int32_t flag);
  static bool HasFlag(std::int32_t en, std::uint32_t flag);
  static void RemoveFlag(std::int32_t en, std::int32_t& flag);

  static std::uint8_t GetCardColor(std::uint8_t card);
  static int GetCardValue(std::uint8_t card);
  static std::string GetPokerMat(std::uint8_t card, std::uint8_t laizi);

  static constexpr std::array<const char*, 5> PokerTypes = {"_diamond", "_club", "_heart", "_spade", "_clown"};

 private:
  // First character (a code point) to the words beginning with it, in file order.
  static std::map<char32_t, std::vector<std::string>>& mForbiddenWord();
};
