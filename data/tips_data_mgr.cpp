/*
 * Keeps the tips rows by id and turns a stored text plus arguments into the final string. Loading
 * fills the dictionary that the lookups read. FormatText scans its text once from left to right
 * and offers each placeholder to FixedText, which accepts only a usable F or P format with a
 * finite number; otherwise ArgumentText writes the plain form. Both use FloatText for floats and
 * doubles. The formatting functions are static or free and need no loaded table.
 */
#include "data/tips_data_mgr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/table_row.h"
#include "engine/log/log.h"

void CTipsDataMgr::LoadTipsCsvFile() {
  LoadTableRows("TipsCsv.txt", "CTipsDataMgr::LoadTipsCsvFile", [&](const CTableRow& row) {
    auto tips = std::make_unique<TipsData>();
    tips->TipsID = row.Get<std::uint32_t>(0);
    tips->TipsTitle = row.Get<std::string>(1);
    tips->TipsText = row.Get<std::string>(2);
    // The key needs its own copy: the record is moved in the next call, and a repeated key is
    // still printed after that move.
    const std::uint32_t id = tips->TipsID;
    AddTableRecord(TipsDataDictionary, id, std::move(tips), row, 0);
  });
}

const TipsData* CTipsDataMgr::GetTipsData(std::uint32_t tipsId) const { return TipsDataDictionary.Find(tipsId); }

std::string CTipsDataMgr::GetTipsText(std::uint32_t tipsId) const {
  const TipsData* tips = GetTipsData(tipsId);
  return tips ? tips->TipsText : std::string();
}

// nullopt means the id is absent, while an engaged but empty string means the row exists with an
// empty text. The overload without arguments returns "" for both.
std::optional<std::string> CTipsDataMgr::GetTipsText(std::uint32_t tipsId, const std::vector<std::any>& param) const {
  const TipsData* tips = GetTipsData(tipsId);
  if (!tips) return std::nullopt;
  return FormatText(tips->TipsText, param);
}

// Writes the general form by hand. With 7 digits, 0.5 becomes "5.000000e-01", exponent -1, so it
// is printed with 7 decimals and trimmed to "0.5".
std::string CTipsDataMgr::FloatText(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which would otherwise print a minus sign.
  if (value == 0) return "0";
  // Round to the significant digits first; the rounded exponent decides
  // between plain and exponent form, as the general format does.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significantDigits - 1);
  std::string sci(buf, r.ptr);
  const std::size_t ePos = sci.find('e');
  // Reads the signed exponent after the 'e', so "e+07" gives 7. It belongs to the rounded value:
  // 9999999.6 at 7 digits rounds to 1.000000e+07 and takes the exponent form "1E+07".
  const int exponent = std::atoi(sci.c_str() + ePos + 1);
  auto stripZeros = [](std::string s) {
    // Without a decimal point the zeros are part of the number: "1234500" must not shrink to
    // "12345".
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  // The upper bound also keeps the decimal count from going negative: 7 digits with exponent 6
  // leave 0 decimals.
  if (exponent > -5 && exponent < significantDigits) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, significantDigits - 1 - exponent);
    return stripZeros(std::string(buf, r.ptr));
  }
  std::string mantissa = stripZeros(sci.substr(0, ePos));
  const int absExp = std::abs(exponent);
  // Pads the exponent to at least two digits: 0.00001234 gives "1.234E-05".
  return mantissa + "E" + (exponent < 0 ? "-" : "+") + (absExp < 10 ? "0" : "") + std::to_string(absExp);
}

// The stored type must match exactly, since std::any converts nothing: a std::string_view, for
// instance, reaches the warning and yields "". A char is written as a character, but signed char
// and unsigned char as numbers.
std::string CTipsDataMgr::ArgumentText(const std::any& value) {
  if (!value.has_value()) return "";
  const std::type_info& t = value.type();
  if (t == typeid(std::string)) return std::any_cast<const std::string&>(value);
  if (t == typeid(const char*)) return std::any_cast<const char*>(value);
  if (t == typeid(char)) return std::string(1, std::any_cast<char>(value));
  if (t == typeid(bool)) return std::any_cast<bool>(value) ? "True" : "False";
  if (t == typeid(float)) return FloatText(std::any_cast<float>(value), 7);
  if (t == typeid(double)) return FloatText(std::any_cast<double>(value), 15);
  if (t == typeid(int)) return std::to_string(std::any_cast<int>(value));
  if (t == typeid(unsigned)) return std::to_string(std::any_cast<unsigned>(value));
  if (t == typeid(long)) return std::to_string(std::any_cast<long>(value));
  if (t == typeid(unsigned long)) return std::to_string(std::any_cast<unsigned long>(value));
  if (t == typeid(long long)) return std::to_string(std::any_cast<long long>(value));
  if (t == typeid(unsigned long long)) return std::to_string(std::any_cast<unsigned long long>(value));
  if (t == typeid(short)) return std::to_string(std::any_cast<short>(value));
  if (t == typeid(unsigned short)) return std::to_string(std::any_cast<unsigned short>(value));
  if (t == typeid(signed char)) return std::to_string(std::any_cast<signed char>(value));
  if (t == typeid(unsigned char)) return std::to_string(std::any_cast<unsigned char>(value));
  engine::Log::Warning(std::string("tips argument of a type without a text form: ") + t.name());
  return "";
}

namespace {

// The number an argument holds, for a format with a fixed count of decimals.
bool NumberOf(const std::any& value, double& out) {
  // An empty argument has type void here, so it matches nothing and returns false. Text, bool,
  // char and the short types also return false, which sends them to the plain form.
  const std::type_info& t = value.type();
  if (t == typeid(float)) out = std::any_cast<float>(value);
  else if (t == typeid(double)) out = std::any_cast<double>(value);
  else if (t == typeid(int)) out = std::any_cast<int>(value);
  else if (t == typeid(unsigned)) out = std::any_cast<unsigned>(value);
  else if (t == typeid(long)) out = static_cast<double>(std::any_cast<long>(value));
  else if (t == typeid(unsigned long)) out = static_cast<double>(std::any_cast<unsigned long>(value));
  else if (t == typeid(long long)) out = static_cast<double>(std::any_cast<long long>(value));
  else if (t == typeid(unsigned long long)) out = static_cast<double>(std::any_cast<unsigned long long>(value));
  else return false;
  return true;
}

// "F<d>": fixed with d decimals (2 by default); "P<d>": times 100 with d
// decimals and "%". Halves round away from zero. Anything else, or a text
// argument, is the plain form.
bool FixedText(const std::any& value, const std::string& spec, std::string& out) {
  if (spec.empty() || (spec[0] != 'F' && spec[0] != 'f' && spec[0] != 'P' && spec[0] != 'p')) return false;
  int decimals = 2;
  if (spec.size() > 1) {
    const auto r = std::from_chars(spec.data() + 1, spec.data() + spec.size(), decimals);
    // The whole rest of the format must be the number, so "F1x" is refused, as is a count outside
    // 0 to 15.
    if (r.ec != std::errc() || r.ptr != spec.data() + spec.size() || decimals < 0 || decimals > 15) return false;
  }
  double v = 0;
  if (!NumberOf(value, v) || !std::isfinite(v)) return false;
  const bool percent = spec[0] == 'P' || spec[0] == 'p';
  // Scaled before rounding, so the decimals apply to the percentage: 0.125 with "P1" becomes 12.5
  // and reads "12.5%".
  if (percent) v *= 100.0;
  const double scale = std::pow(10.0, decimals);
  // The float's own decimal text is what rounds: 0.15f is "0.15", not 0.1499999.
  double shown = 0;
  // For 0.15f and "F1" the text "0.15" is parsed back to a double, scaled to 1.5, rounded to 2 and
  // divided to 0.2.
  const std::string plain = CTipsDataMgr::FloatText(v, value.type() == typeid(float) ? 7 : 15);
  std::from_chars(plain.data(), plain.data() + plain.size(), shown);
  // Exponent form means the text may have dropped whole digits: 16777216 as a float reads
  // "1.677722E+07", which would parse as 16777220. The value itself is used instead.
  if (plain.find('E') != std::string::npos) shown = v;
  // Rounding comes before printing because to_chars resolves an exact tie to the even digit: 2.5
  // with "F0" would print "2", but rounded first it prints "3".
  shown = std::round(shown * scale) / scale;
  if (shown == 0) shown = 0;  // no "-0"
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, shown, std::chars_format::fixed, decimals);
  out.assign(buf, r.ptr);
  if (percent) out += '%';
  return true;
}

}  // namespace

std::string CTipsDataMgr::FormatText(const std::string& format, const std::vector<std::any>& param) {
  std::string out;
  out.reserve(format.size() + 16);
  // One log entry per call, however many problems the text has. In "{x}" the opening brace is
  // reported, and the closing one then passes silently.
  bool reported = false;
  auto report = [&](const std::string& what) {
    if (reported) return;
    reported = true;
    engine::Log::Error("tips text \"" + format + "\": " + what);
  };
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
      } else {
        report("a lone '}'");
        out += '}';
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // "{n}" with decimal digits only; anything else stays as written.
    std::size_t j = i + 1;
    std::size_t index = 0;
    bool digits = false;
    // The bound on index stops the number from overflowing. After seven digits reach 1000000 or
    // more the loop ends, so a further digit makes the placeholder malformed.
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && index < 1000000) {
      index = index * 10 + static_cast<std::size_t>(format[j] - '0');
      digits = true;
      ++j;
    }
    // An optional number format after a colon: "{0:F0}", "{0:P0}".
    std::string spec;
    if (digits && j < format.size() && format[j] == ':') {
      const std::size_t close = format.find('}', j);
      // Without a closing brace j stays on the colon, and the check below treats the placeholder
      // as malformed.
      if (close != std::string::npos) {
        spec = format.substr(j + 1, close - j - 1);
        j = close;
      }
    }
    if (!digits || j >= format.size() || format[j] != '}') {
      report("a malformed placeholder");
      // Only the brace is consumed; the characters after it are scanned again as ordinary text, so
      // a valid placeholder further on is still filled.
      out += '{';
      ++i;
      continue;
    }
    if (index >= param.size()) {
      report("placeholder {" + std::to_string(index) + "} beyond its " + std::to_string(param.size()) + " arguments");
      // Copies the placeholder from its opening to its closing brace, number format included.
      out.append(format, i, j + 1 - i);
    } else {
      std::string fixed;
      // The argument's text goes straight to the output and is not scanned, so an argument
      // containing "{1}" appears literally.
      out += FixedText(param[index], spec, fixed) ? fixed : ArgumentText(param[index]);
    }
    i = j + 1;
  }
  return out;
}
