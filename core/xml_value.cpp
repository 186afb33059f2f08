/*
 * Converts saved values to and from their XML text, and finds the root element of a document. The
 * number, boolean and date parsers trim the white space around a text and accept it only as a
 * whole. Anything else goes to Fail, whose XmlValueError lets a list in the header drop the one
 * damaged item and keep the others.
 */
#include "core/xml_value.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/base64.h"
#include "engine/log/log.h"

namespace xmlvalue {

std::string_view Trim(std::string_view s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

bool IsNilElement(const pugi::xml_node& element) {
  for (pugi::xml_attribute a : element.attributes()) {
    const std::string_view name = a.name();
    // The prefix is not checked, so "nil" and "xsi:nil" both match. The first match decides, even
    // if its value says false.
    if (name == "nil" || (name.size() > 4 && name.substr(name.size() - 4) == ":nil")) {
      const std::string_view v = Trim(a.value());
      return v == "true" || v == "1";
    }
  }
  return false;
}

std::string_view TextOf(const pugi::xml_node& element) { return element.text().get(); }

void Fail(std::string_view what, std::string_view text) {
  // Limits the quoted text to 64 bytes, so a long damaged value does not flood the message.
  std::string shown(text.substr(0, 64));
  throw XmlValueError("\"" + shown + "\" is not " + std::string(what));
}

namespace {

// Tries the short form first and keeps it if it reads back as the same value; otherwise the long
// form is used, which has enough digits to restore it exactly. As a double, 0.1 + 0.2 gives "0.3"
// with 15 digits, which reads back as another number, so 17 digits give "0.30000000000000004".
template <class F>
std::string FormatRoundTrip(F value, int shortDigits, int longDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, shortDigits);
  // Stays 0 when the short text is out of range, as with the largest double, whose 15 digits round
  // up past the limit. The comparison then picks the long form.
  F back{};
  std::from_chars(buf, end, back, std::chars_format::general);
  if (back != value) end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, longDigits).ptr;
  std::string out(buf, end);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

template <class F>
F ParseReal(std::string_view text, const char* what) {
  std::string_view t = Trim(text);
  if (t == "INF" || t == "+INF") return std::numeric_limits<F>::infinity();
  if (t == "-INF") return -std::numeric_limits<F>::infinity();
  if (t == "NaN") return std::numeric_limits<F>::quiet_NaN();
  // from_chars does not accept a leading plus sign.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  // Letters other than the exponent would let from_chars read "inf"/"nan".
  for (char c : t)
    if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') Fail(what, text);
  F value{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // ec catches numbers out of range, and the end check catches leftovers such as the second point
  // in "1.2.3".
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Fail(what, text);
  return value;
}

// Reads exactly count digits. On failure both s and out stay as they were; on success the digits
// are taken off s.
bool ReadDigits(std::string_view& s, int count, int& out) {
  if (s.size() < static_cast<std::size_t>(count)) return false;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  s.remove_prefix(static_cast<std::size_t>(count));
  out = v;
  return true;
}

// Takes c off the front only if it is there, so it also serves to test for optional parts.
bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

std::string FormatFloat(float value) { return FormatRoundTrip(value, 7, 9); }
std::string FormatDouble(double value) { return FormatRoundTrip(value, 15, 17); }
float ParseFloat(std::string_view text) { return ParseReal<float>(text, "a float"); }
double ParseDouble(std::string_view text) { return ParseReal<double>(text, "a double"); }

bool ParseBool(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  Fail("a boolean", text);
}

std::string FormatDateTime(const DateTime& value) {
  const DateTime::Parts p = value.GetParts();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  std::string out = buf;
  // The fraction is padded to seven digits and then loses its trailing zeros: 5000000 gives
  // ".5000000", then ".5". As it is not zero here, the loop stops at a digit before it reaches the
  // point.
  if (p.fractionTicks != 0) {
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(p.fractionTicks));
    std::string frac = buf;
    while (frac.back() == '0') frac.pop_back();
    out += frac;
  }
  // An Unspecified time gets no suffix, and ParseDateTime reads it back as Unspecified.
  if (value.Kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (value.Kind == DateTimeKind::Local) {
    const std::int64_t offset = value.UtcOffsetSeconds();
    // The sign is split off so that hours and minutes are both positive: -19800 seconds give 5 and
    // 30, written "-05:30".
    const std::int64_t a = offset < 0 ? -offset : offset;
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offset < 0 ? '-' : '+', static_cast<long long>(a / 3600),
                  static_cast<long long>(a / 60 % 60));
    out += buf;
  }
  return out;
}

DateTime ParseDateTime(std::string_view text) {
  std::string_view s = Trim(text);
  DateTime::Parts p;
  if (!(ReadDigits(s, 4, p.year) && Expect(s, '-') && ReadDigits(s, 2, p.month) && Expect(s, '-') &&
        ReadDigits(s, 2, p.day) && Expect(s, 'T') && ReadDigits(s, 2, p.hour) && Expect(s, ':') &&
        ReadDigits(s, 2, p.minute) && Expect(s, ':') && ReadDigits(s, 2, p.second)))
    Fail("a date-time", text);
  if (Expect(s, '.')) {
    int digits = 0;
    std::int64_t frac = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
      // Digits after the seventh are read but cut off, not rounded.
      if (digits < 7) frac = frac * 10 + (s.front() - '0');
      ++digits;
      s.remove_prefix(1);
    }
    if (digits == 0) Fail("a date-time", text);
    // Scales a short fraction up to seven digits: ".25" gives 25, then 2500000.
    for (int i = digits; i < 7; ++i) frac *= 10;
    p.fractionTicks = frac;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  std::int64_t offsetSeconds = 0;
  bool hasOffset = false;
  if (Expect(s, 'Z')) {
    kind = DateTimeKind::Utc;
  } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    const int sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
    int hh = 0, mm = 0;
    if (!(ReadDigits(s, 2, hh) && Expect(s, ':') && ReadDigits(s, 2, mm)) || hh > 14 || mm > 59)
      Fail("a date-time", text);
    offsetSeconds = sign * (hh * 3600LL + mm * 60LL);
    hasOffset = true;
  }
  DateTime out;
  // Refuses text left over after the zone, and parts that form no valid date.
  if (!s.empty() || !DateTime::TryFromParts(p, kind, out)) Fail("a date-time", text);
  if (hasOffset) {
    // The parts are the clock time at the given offset, so subtracting it gives UTC:
    // 03:04:05+02:00 is 01:04:05 UTC. The result is then converted to local time, whereas a text
    // ending in Z stays UTC.
    const std::int64_t utc = out.Ticks - offsetSeconds * DateTime::TicksPerSecond;
    if (utc < 0 || utc > DateTime::MaxTicks) Fail("a date-time in range", text);
    out = DateTime::FromTicks(utc, DateTimeKind::Utc).ToLocalTime();
  }
  return out;
}

// The returned node points into doc, so doc must outlive it. The bytes are read as UTF-8 even
// though the declaration names utf-16. parse_ws_pcdata_single keeps a text of nothing but spaces
// if it is the element's only content, so such a string is not lost.
pugi::xml_node ParseDocument(pugi::xml_document& doc, std::string_view text) {
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(),
                                                   pugi::parse_default | pugi::parse_ws_pcdata_single,
                                                   pugi::encoding_utf8);
  if (!r) throw XmlValueError(std::string("not well-formed XML: ") + r.description());
  pugi::xml_node root;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() != pugi::node_element) continue;
    if (root) throw XmlValueError("more than one root element");
    root = n;
  }
  if (!root) throw XmlValueError("no root element");
  return root;
}

void DropDamagedEntry(const std::string& collection, const std::string& why) {
  engine::Log::Error("a damaged entry of a saved " + collection + " is dropped, the rest is kept: " + why);
}

std::string Capitalized(std::string name) {
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace xmlvalue

void XmlValue<std::vector<std::uint8_t>>::WriteContent(XmlTextWriter& w, const std::vector<std::uint8_t>& v) {
  w.Text(base64::Encode(std::string_view(reinterpret_cast<const char*>(v.data()), v.size())));
}

std::vector<std::uint8_t> XmlValue<std::vector<std::uint8_t>>::ReadContent(const pugi::xml_node& e) {
  auto bytes = base64::Decode(xmlvalue::TextOf(e));
  if (!bytes) xmlvalue::Fail("Base64", xmlvalue::TextOf(e));
  // Fail does not return, so bytes holds a value here.
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}
