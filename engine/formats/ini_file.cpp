#include "engine/formats/ini_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/whole_file.h"
#include "engine/log/log.h"

namespace engine {
namespace {
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}
}  // namespace

bool IniFile::Load(const std::string& path) {
  lines_.clear();
  std::error_code ec;
  // A folder opens as a stream on Linux but reads nothing.
  std::ifstream in(path, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("INI file cannot be read: " + path);
    return false;
  }
  // A settings file is a few lines; a huge one is not ours, and reading it
  // whole would hold up every start.
  if (const auto size = std::filesystem::file_size(path, ec); ec || size > kMaxFileSize) {
    Log::Error("INI file " + path + " is larger than " + std::to_string(kMaxFileSize / 1024) +
               " KiB: refused as damaged");
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  Parse(ss.str());
  return true;
}

void IniFile::Parse(const std::string& text) {
  lines_.clear();
  // Every leading byte-order mark: an editor that adds one to a file that
  // has one would otherwise turn the first header into a plain line.
  std::size_t start = 0;
  while (text.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
  std::istringstream in(text.substr(start));
  std::string raw;
  std::string section;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string t = Trim(raw);
    Line line;
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = Trim(t.substr(1, t.size() - 2));
      line.section = section;
      line.isHeader = true;
      line.raw = raw;
    } else if (auto eq = t.find('='); eq != std::string::npos && t[0] != ';' && t[0] != '#' && eq > 0) {
      line.section = section;
      line.key = Trim(t.substr(0, eq));
      line.value = Trim(t.substr(eq + 1));
    } else {
      line.section = section;
      line.raw = raw;
    }
    lines_.push_back(std::move(line));
  }
}

std::string IniFile::ToString() const {
  std::string out;
  for (auto& l : lines_) {
    if (!l.key.empty()) out += l.key + "=" + l.value;
    else out += l.raw;
    out += "\n";
  }
  return out;
}

bool IniFile::Save(const std::string& path) const {
  // Settings and accounts: the rename must survive a power loss too.
  if (const WholeFileWrite w = WriteWholeFile(path, ToString(), WholeFileSync::Folder); !w) {
    Log::Error("INI file cannot be written: " + w.error);
    return false;
  }
  return true;
}

std::optional<std::string> IniFile::Find(const std::string& section, const std::string& key) const {
  for (auto& l : lines_)
    if (!l.key.empty() && l.section == section && l.key == key) return l.value;
  return std::nullopt;
}

std::string IniFile::Get(const std::string& section, const std::string& key, const std::string& fallback) const {
  auto v = Find(section, key);
  return v ? *v : fallback;
}

bool IniFile::HasSection(const std::string& section) const {
  for (auto& l : lines_)
    if (l.isHeader && l.section == section) return true;
  return false;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  for (auto& l : lines_)
    if (!l.key.empty() && l.section == section && l.key == key) {
      l.value = value;
      return;
    }
  // Append at the end of the section, or open the section at the end.
  std::size_t insertAt = lines_.size();
  bool found = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].section == section && (lines_[i].isHeader || !lines_[i].key.empty())) {
      found = true;
      insertAt = i + 1;
    }
  }
  Line kv;
  kv.section = section;
  kv.key = key;
  kv.value = value;
  if (!found && !section.empty()) {
    Line header;
    header.section = section;
    header.isHeader = true;
    header.raw = "[" + section + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(kv));
    return;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(kv));
}

}  // namespace engine
