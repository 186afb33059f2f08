/*
 * Implements the shared helpers, which are static and mostly independent of each other. The
 * forbidden-word functions are the exception: they share a lazily filled word table and an
 * installable bundle source, so the source must be set before a check can find anything. Decode
 * underlies the text functions, which therefore count characters and not bytes. The path functions
 * go through one textual check, the flag functions through MyBIT, and the two directions of time
 * conversion through one epoch.
 */
#include "core/game_common.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>

#include <openssl/evp.h>

#include "core/crash_mail.h"
#include "core/game_define.h"
#include "core/tuning_access.h"
#include "engine/log/log.h"
#include "engine/assets/asset_bundle.h"

namespace {

// One decimal place, half away from zero, of the float's 7-digit decimal
// form, read back and written in the shortest general form.
std::string UnitText(float x) {
  // Works on decimal digits, so the rounding does not depend on binary fractions. 128.25 prints as
  // "1.282500e+02", giving digits 1282500 and exponent -4; dividing by 1000 leaves 1282 tenths and
  // remainder 500, which rounds up to 1283, so "128.3".
  char buf[48];
  auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 6).ptr;
  std::string sci(buf, end);  // "-d.dddddde+XX"
  const bool negative = sci[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  std::int64_t digits = 0;
  std::size_t i = start;
  for (; i < sci.size() && sci[i] != 'e'; ++i)
    if (sci[i] != '.') digits = digits * 10 + (sci[i] - '0');
  // The 6 makes up for the decimal point dropped from a mantissa with six decimals.
  const int exponent = std::atoi(sci.c_str() + i + 1) - 6;  // value = digits * 10^exponent
  std::int64_t tenths = 0;
  if (exponent + 1 >= 0) {
    tenths = digits;
    // The bound stops the scaling before it could overflow 64 bits.
    for (int k = 0; k < exponent + 1 && tenths < std::numeric_limits<std::int64_t>::max() / 10; ++k) tenths *= 10;
  } else if (exponent + 1 > -19) {
    // The divisor reaches 10^18 at most, which still fits 64 bits. For smaller magnitudes tenths
    // stays 0.
    std::int64_t div = 1;
    for (int k = 0; k < -(exponent + 1); ++k) div *= 10;
    tenths = digits / div;
    if ((digits % div) * 2 >= div) ++tenths;
  }
  const std::string fixed = (negative ? "-" : "") + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  // Reading the text back and writing it in general form drops a trailing ".0", so "100.0" becomes
  // "100". From 10^7 on this form uses an exponent.
  float back = 0;
  std::from_chars(fixed.data(), fixed.data() + fixed.size(), back, std::chars_format::fixed);
  end = std::to_chars(buf, buf + sizeof buf, back, std::chars_format::general, 7).ptr;
  std::string out(buf, end);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

std::string TwoDigits(std::int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

// Both conversion directions must start from this same value, or a stamp would not convert back to
// the time it came from.
DateTime StampEpoch() { return DateTime::FromParts(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(); }

struct CodePoint {
  char32_t value;
  std::size_t offset;
  std::size_t length;
};

// Lenient UTF-8: a byte that starts no valid sequence is one character.
std::vector<CodePoint> Decode(const std::string& s) {
  std::vector<CodePoint> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The leading bits give the sequence length: 0xE7 shifted right by 4 is 14, so three bytes.
    // Continuation bytes and other invalid leads give 0.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // The length is checked against the end first, so the loop below never reads past the string.
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      // Resetting the length to 1 guarantees progress, since an invalid lead byte has length 0,
      // and decoding resumes at the very next byte.
      n = 1;
      cp = 0xDC00 + b;  // a value no valid text produces
    }
    out.push_back({cp, i, n});
    i += n;
  }
  return out;
}

// Judges the text alone and does not look at the disk. Two dots are refused anywhere, even inside
// a name such as "a..b"; an empty path is accepted.
bool SafeRelativePath(const std::string& path) {
  if (path.find("..") != std::string::npos || (!path.empty() && (path[0] == '/' || path[0] == '\\'))) {
    engine::Log::Error("packaged-asset path refused: " + path);
    return false;
  }
  return true;
}

}  // namespace

std::string GameCommon::MoneyConvertUnitToText(std::int64_t amount) {
  // The lower threshold is a tuning value, while the step from K to M is fixed: 250000000 gives
  // "250M".
  const std::int64_t limit = tuning::DefaultMaxVlaue();
  if (amount < limit) return std::to_string(amount);
  if (amount <= 99'999'999) return UnitText(static_cast<float>(amount) * 0.001f) + "K";
  return UnitText(static_cast<float>(amount) * 0.000001f) + "M";
}

std::string GameCommon::FormatTime(float seconds) {
  // Ties go to the even second: 58.5 shows as "00:58" but 59.5 as "01:00".
  double r = std::isnan(seconds) ? 0.0 : std::nearbyint(static_cast<double>(seconds));  // ties to even
  if (r < 0) r = 0;
  constexpr double maxSeconds = std::numeric_limits<std::int32_t>::max();
  // Must come before the cast, because converting an out-of-range double, infinity included, to an
  // integer is undefined.
  if (r > maxSeconds) r = maxSeconds;
  const auto s = static_cast<std::int64_t>(r);
  // Each unit is the remainder within the next larger one: 90061 seconds give 1, 1, 1 and 1, shown
  // as "01:01:01:01".
  const std::int64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, secs = s % 60;
  if (days >= 1) return TwoDigits(days) + ":" + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
  if (hours >= 1) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
  if (minutes >= 1) return TwoDigits(minutes) + ":" + TwoDigits(secs);
  return "00:" + TwoDigits(secs);
}

std::int64_t GameCommon::ConvertDataTimeToLong(const DateTime& dt) {
  const double seconds = static_cast<double>(dt.Ticks - StampEpoch().Ticks) / DateTime::TicksPerSecond;
  // Truncation goes toward zero, so 1.5 seconds before the epoch gives -1, not -2.
  return static_cast<std::int64_t>(std::trunc(seconds));
}

DateTime GameCommon::ConvertLongToDateTime(std::int64_t seconds) {
  // Limiting the seconds first keeps the product with TicksPerSecond within MaxTicks either way,
  // so the multiplication cannot overflow.
  constexpr std::int64_t limit = DateTime::MaxTicks / DateTime::TicksPerSecond;
  if (seconds > limit) seconds = limit;
  if (seconds < -limit) seconds = -limit;
  const DateTime epoch = StampEpoch();
  return DateTime::FromTicks(epoch.Ticks + seconds * DateTime::TicksPerSecond, DateTimeKind::Local);
}

DateTime GameCommon::ConvertLongToDateTime(double seconds) {
  DateTime d = StampEpoch().AddSeconds(seconds);
  // Set explicitly so the result is marked local whatever AddSeconds carries over.
  d.Kind = DateTimeKind::Local;
  return d;
}

std::string GameCommon::GetAppStreamingAssetPath() { return GameDefine::AppPackagePath(); }

std::string GameCommon::GetStreamingAssetsPath(const std::string& path) {
  if (!SafeRelativePath(path)) return {};
  return GetAppStreamingAssetPath() + path;
}

bool GameCommon::HasStreamingAssetsFile(const std::string& path, const std::string& fileName) {
  return SafeRelativePath(path) && SafeRelativePath(fileName);
}

std::optional<std::string> GameCommon::GenerateFileMd5(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Info("cannot open " + path + " for its MD5");
    return std::nullopt;
  }
  // The deleter frees the context on every return path below.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
    engine::Log::Info("MD5 is not available");
    return std::nullopt;
  }
  char buf[64 * 1024];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and fails the stream, yet its bytes still count: a
    // 70000-byte file arrives as 65536 and then 4464. An empty file adds nothing and yields the
    // MD5 of empty input.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end also stops the loop, so only bad() marks a real read error.
  if (in.bad()) {
    engine::Log::Info("cannot read " + path + " for its MD5");
    return std::nullopt;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &len);
  std::string hex;
  char two[3];
  for (unsigned int i = 0; i < len; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

void GameCommon::SendMail(const std::string& content) { CrashMail::GetInstance().Send(content, content); }

std::map<char32_t, std::vector<std::string>>& GameCommon::mForbiddenWord() {
  static std::map<char32_t, std::vector<std::string>> words;
  return words;
}

void GameCommon::ResetForbiddenWords() { mForbiddenWord().clear(); }

namespace {
std::function<const engine::AssetBundle*()>& ForbiddenWordSource() {
  static std::function<const engine::AssetBundle*()> source;
  return source;
}
}  // namespace

void GameCommon::SetForbiddenWordSource(std::function<const engine::AssetBundle*()> source) {
  ForbiddenWordSource() = std::move(source);
}

void GameCommon::ReadForbiddenFile() {
  // The source is asked again on each read. With no source, bundle or text the table stays as it
  // was, so a check that found it empty tries again next time.
  const engine::AssetBundle* bundle = ForbiddenWordSource() ? ForbiddenWordSource()() : nullptr;
  if (!bundle) return;
  auto text = bundle->LoadText("forbidden.txt");
  if (!text) return;
  // Words are appended without clearing, so calling this twice stores each word twice.
  auto& words = mForbiddenWord();
  std::size_t start = 0;
  // With "ab|c" the pieces start at 0 and 3, and the next start, 5, ends the loop. A trailing bar
  // gives one empty piece, which is skipped.
  while (start <= text->size()) {
    std::size_t bar = text->find('|', start);
    if (bar == std::string::npos) bar = text->size();
    std::string piece = text->substr(start, bar - start);
    if (!piece.empty()) {  // an empty piece has no first character
      // The key must be taken before the piece is moved away on the next line.
      const char32_t first = Decode(piece).front().value;
      words[first].push_back(std::move(piece));
    }
    start = bar + 1;
  }
}

bool GameCommon::CheckForbiddenWord(std::string& text, bool replace) {
  if (text.empty()) return false;
  // A reference, so the words loaded on the next line are visible through it.
  const auto& words = mForbiddenWord();
  if (words.empty()) ReadForbiddenFile();
  if (words.empty()) return false;
  const std::vector<CodePoint> chars = Decode(text);
  std::string output;
  bool found = false;
  std::size_t i = 0;
  while (i < chars.size()) {
    auto it = words.find(chars[i].value);
    bool matched = false;
    if (it != words.end()) {
      for (const std::string& word : it->second) {
        const std::size_t n = Decode(word).size();
        if (i + n > chars.size()) continue;
        // Positions count characters but the comparison needs bytes, hence the offsets. With the
        // word "ab" in "xabz", the match at i = 1 covers bytes 1 to 3 and the output becomes
        // "x**z".
        const std::size_t from = chars[i].offset;
        const std::size_t to = chars[i + n - 1].offset + chars[i + n - 1].length;
        if (text.compare(from, to - from, word) != 0) continue;
        output.append(n, '*');
        found = true;
        matched = true;
        // Skips the whole word, so matches never overlap. Stored words are never empty, so i moves
        // forward.
        i += n;
        break;
      }
    }
    if (!matched) {
      output.append(text, chars[i].offset, chars[i].length);
      ++i;
    }
  }
  // Without replace the caller's text is left untouched and only the result reports a match.
  if (replace) text = std::move(output);
  return found;
}

std::string GameCommon::GetReplaceCharString(const std::string& value) { return std::string(Decode(value).size(), '*'); }

bool GameCommon::CheckPhoneIsAble(const std::string& input) {
  if (Decode(input).size() <= 10) return false;
  // The patterns are compiled once, on the first call that passes the length test.
  static const std::regex a(R"(^1[3578][01379]\d{8}$)");
  static const std::regex b(R"(^1[34578][01256]\d{8})");
  static const std::regex c(R"(^(1[012345678]\d{8}|1[345678][012356789]\d{8})$)");
  return std::regex_search(input, a) || std::regex_search(input, b) || std::regex_search(input, c);
}

std::int32_t GameCommon::MyBIT(std::int32_t en) {
  // An index outside 0 to 31 gives an empty mask, so AddFlag and RemoveFlag change nothing and
  // HasFlag is false. Index 3 gives 8.
  if (en < 0 || en > 31) return 0;
  return static_cast<std::int32_t>(1u << en);
}

void GameCommon::AddFlag(std::int32_t en, std::int32_t& flag) { flag |= MyBIT(en); }
bool GameCommon::HasFlag(std::int32_t en, std::int32_t flag) { return (flag & MyBIT(en)) > 0; }
bool GameCommon::HasFlag(std::int32_t en, std::uint32_t flag) {
  return (flag & static_cast<std::uint32_t>(MyBIT(en))) != 0;
}
void GameCommon::RemoveFlag(std::int32_t en, std::int32_t& flag) { flag &= ~MyBIT(en); }

std::uint8_t GameCommon::GetCardColor(std::uint8_t card) { return static_cast<std::uint8_t>(card >> 4); }

int GameCommon::GetCardValue(std::uint8_t card) {
  // These four bytes have the high half 4, the "_clown" suit, and must be tested before the mask,
  // which would turn 65 into 1 and 78 into 14.
  if (card == 65 || card == 78) return -1;
  if (card == 66 || card == 79) return 0;
  return card & 0x0F;
}

std::string GameCommon::GetPokerMat(std::uint8_t card, std::uint8_t /*laizi*/) {
  // The high half selects the suit and the low half the value: 42 is 2 * 16 + 10, so "10_heart".
  // Bytes from 80 on have no suit and return the bare value.
  const std::size_t suit = card / 16;
  if (suit >= PokerTypes.size()) {
    engine::Log::Error("card byte " + std::to_string(card) + " has no suit");
    return std::to_string(GetCardValue(card));
  }
  return std::to_string(GetCardValue(card)) + PokerTypes[suit];
}
