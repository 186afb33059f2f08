// engine/formats: INI files: "[Section]" header lines and "key=value" lines.
//
//   engine::IniFile ini;
//   if (ini.Load(path)) v = ini.Get("Config", "AppCodeVer", "1.0.0");
//   ini.Set("AppConfig", "FirstRun", "0");
//   ini.Save(path);   // atomic: written beside, then renamed over
//
// Names are exact-case. Lines that are neither are kept as they are, and so
// are sections the caller never touches, so a save changes only what was
// set. Keys before any section header belong to the section "".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class IniFile {
 public:
  static constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

  // False (and logged) when the file cannot be read or is larger than
  // kMaxFileSize (damaged); the object is then empty. Any number of leading
  // byte-order marks is dropped.
  bool Load(const std::string& path);
  void Parse(const std::string& text);
  bool Save(const std::string& path) const;
  std::string ToString() const;

  std::optional<std::string> Find(const std::string& section, const std::string& key) const;
  std::string Get(const std::string& section, const std::string& key, const std::string& fallback) const;
  bool HasSection(const std::string& section) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);

 private:
  struct Line {
    std::string section;  // the section it belongs to
    std::string key;      // empty for headers and other lines
    std::string value;
    std::string raw;      // verbatim text for non key lines
    bool isHeader = false;
  };
  std::vector<Line> lines_;
};

}  // namespace engine
