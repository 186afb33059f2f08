#include "ui/dialog_tips.h"

#include <charconv>
#include <cstdint>

#include "engine/log/log.h"

namespace {

std::function<std::optional<TipsTitleAndText>(std::uint32_t)>& Lookup() {
  static std::function<std::optional<TipsTitleAndText>(std::uint32_t)> f;
  return f;
}

template <class F>
std::string FloatText(F v, int precision) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  std::string s(buf, r.ptr);
  for (auto& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string ArgText(const std::any& a) {
  if (!a.has_value()) return {};
  if (auto* v = std::any_cast<std::string>(&a)) return *v;
  if (auto* v = std::any_cast<const char*>(&a)) return *v ? *v : "";
  if (auto* v = std::any_cast<bool>(&a)) return *v ? "True" : "False";
  if (auto* v = std::any_cast<int>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<unsigned>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<long>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<unsigned long>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<long long>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<unsigned long long>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<short>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<unsigned short>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<unsigned char>(&a)) return std::to_string(*v);
  if (auto* v = std::any_cast<float>(&a)) return FloatText(*v, 7);
  if (auto* v = std::any_cast<double>(&a)) return FloatText(*v, 15);
  engine::Log::Warning(std::string("tips text argument of an unknown type: ") + a.type().name());
  return {};
}

}  // namespace

std::optional<TipsTitleAndText> DialogTipsText(std::uint32_t id) {
  if (Lookup()) return Lookup()(id);
  engine::Log::Info("tips text " + std::to_string(id) + " not available: the tips table is not wired in yet");
  return std::nullopt;
}

void SetDialogTipsLookup(std::function<std::optional<TipsTitleAndText>(std::uint32_t)> lookup) {
  Lookup() = std::move(lookup);
}

std::string FormatTipsText(const std::string& format, const std::vector<std::any>& args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const std::size_t close = format.find('}', i + 1);
      if (close != std::string::npos && close > i + 1) {
        std::size_t index = 0;
        const char* b = format.data() + i + 1;
        const char* e = format.data() + close;
        auto [p, ec] = std::from_chars(b, e, index);
        if (ec == std::errc() && p == e && index < args.size()) {
          out += ArgText(args[index]);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}
