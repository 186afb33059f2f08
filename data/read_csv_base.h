// CReadCsvBase: the reader of the comma-separated configuration tables.
//
// A table is a text asset: UTF-8 unless a byte-order mark says otherwise
// (UTF-8, UTF-16 and UTF-32 marks are honoured and removed). Lines end at
// "\n", "\r" or "\r\n"; a line of length 0 is skipped, while a line of blanks
// or of commas only is a row. Every row is split at each ',' into cells:
// n commas give n + 1 cells, empty ones included; there is no quoting,
// escaping, trimming or comment syntax. The first two rows are headers,
// which the reader keeps and the loaders skip.
//
//   CReadCsvBase::CsvRows rows;
//   CReadCsvBase::ReaderCsvDataFromAB("csv.resource", "TipsCsv.txt", rows);
//   // rows[2] is the first data row; empty when the bundle or asset is missing
//
// Inside a cell the list columns split again with Split ('|' items, '#'
// parts, '*' coordinates), which keeps empty parts too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One row of a table with the 1-based number of its line in the file.
struct CsvLine {
  int lineNumber = 0;
  std::vector<std::string> cells;
};

// A table's rows as read, with the name it was read from (for messages).
struct CsvTable {
  std::string fileName;
  std::vector<CsvLine> rows;
};

class CReadCsvBase {
 public:
  using CsvRows = std::vector<std::vector<std::string>>;

  // The rows of text asset `filename` of bundle `assetname` from the bundle
  // cache; `strlist` is emptied first and stays empty when the bundle or the
  // asset is missing.
  static void ReaderCsvDataFromAB(const std::string& assetname, const std::string& filename, CsvRows& strlist);
  // The same over a file on disk; empty when the file does not exist.
  static void ReaderCsvDataFromFile(const std::string& filepathname, CsvRows& strlist);

  // The forms with line numbers that the table loaders use.
  static CsvTable ReadTableFromAB(const std::string& assetname, const std::string& filename);
  static CsvTable ReadTableFromText(std::string fileName, std::string_view bytes);

  // Bytes of a text asset as UTF-8, the byte-order mark removed.
  static std::string DecodeText(std::string_view bytes);
  // Non-empty lines split at ',', numbered by their line in the text.
  static std::vector<CsvLine> SplitRows(std::string_view text);
  // A plain split at `separator` that keeps empty parts: "a||b" gives
  // "a", "", "b"; an empty text gives one empty part.
  static std::vector<std::string> Split(std::string_view text, char separator);

  static constexpr char splitCsv = ',';
};
