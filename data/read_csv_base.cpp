#include "data/read_csv_base.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "services/asset_bundle_manager.h"

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

std::string FromUtf16(std::string_view s, bool bigEndian) {
  std::string out;
  out.reserve(s.size());
  auto unit = [&](std::size_t i) -> std::uint32_t {
    return bigEndian ? (Byte(s, i) << 8 | Byte(s, i + 1)) : (Byte(s, i + 1) << 8 | Byte(s, i));
  };
  std::size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);
  }
  if (i < s.size()) AppendUtf8(out, 0xFFFD);  // a dangling odd byte
  return out;
}

std::string FromUtf32(std::string_view s, bool bigEndian) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  for (; i + 3 < s.size(); i += 4) {
    std::uint32_t cp = bigEndian
                           ? (std::uint32_t(Byte(s, i)) << 24 | Byte(s, i + 1) << 16 | Byte(s, i + 2) << 8 | Byte(s, i + 3))
                           : (std::uint32_t(Byte(s, i + 3)) << 24 | Byte(s, i + 2) << 16 | Byte(s, i + 1) << 8 | Byte(s, i));
    AppendUtf8(out, cp);
  }
  if (i < s.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

bool StartsWith(std::string_view s, std::initializer_list<std::uint8_t> mark) {
  if (s.size() < mark.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t b : mark)
    if (Byte(s, i++) != b) return false;
  return true;
}

CReadCsvBase::CsvRows ToRows(std::vector<CsvLine> lines) {
  CReadCsvBase::CsvRows rows;
  rows.reserve(lines.size());
  for (auto& l : lines) rows.push_back(std::move(l.cells));
  return rows;
}

}  // namespace

using CsvRows = CReadCsvBase::CsvRows;

std::string CReadCsvBase::DecodeText(std::string_view bytes) {
  // The UTF-32 little-endian mark starts like the UTF-16 one: test it first.
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(bytes.substr(4), false);
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(bytes.substr(4), true);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return std::string(bytes.substr(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return FromUtf16(bytes.substr(2), true);
  return std::string(bytes);
}

std::vector<std::string> CReadCsvBase::Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = text.find(separator, start);
    if (pos == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

std::vector<CsvLine> CReadCsvBase::SplitRows(std::string_view text) {
  std::vector<CsvLine> rows;
  int lineNumber = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    if (end > i) rows.push_back({lineNumber, Split(text.substr(i, end - i), splitCsv)});
    i = end;
    if (i < text.size()) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
    }
  }
  return rows;
}

CsvTable CReadCsvBase::ReadTableFromText(std::string fileName, std::string_view bytes) {
  CsvTable table;
  table.fileName = std::move(fileName);
  table.rows = SplitRows(DecodeText(bytes));
  return table;
}

CsvTable CReadCsvBase::ReadTableFromAB(const std::string& assetname, const std::string& filename) {
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(assetname);
  if (!bundle) return CsvTable{filename, {}};
  std::optional<std::string> bytes = bundle->LoadText(filename);
  if (!bytes) return CsvTable{filename, {}};
  return ReadTableFromText(filename, *bytes);
}

void CReadCsvBase::ReaderCsvDataFromAB(const std::string& assetname, const std::string& filename, CsvRows& strlist) {
  strlist = ToRows(ReadTableFromAB(assetname, filename).rows);
}

void CReadCsvBase::ReaderCsvDataFromFile(const std::string& filepathname, CsvRows& strlist) {
  strlist.clear();
  std::ifstream in(filepathname, std::ios::binary);
  if (!in) return;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  strlist = ToRows(ReadTableFromText(filepathname, bytes.str()).rows);
}
