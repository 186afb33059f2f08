// CTableRow: one data row of a table being loaded, read column by column in
// one of three modes, and the loop every table loader runs.
//
//   LoadTableRows("TipsCsv.txt", "CTipsDataMgr::LoadTipsCsvFile", [&](const CTableRow& row) {
//     auto tips = std::make_unique<TipsData>();
//     tips->TipsID = row.Get<std::uint32_t>(0);          // lenient: 0 on failure
//     row.GetIfSet(3, tips->Something);                  // empty cell keeps the default
//     auto cost = row.GetStrict<std::uint16_t>(1);       // must parse, or a table error
//     AddTableRecord(TipsDataDictionary, tips->TipsID, std::move(tips), row, 0);
//   });
//
// Reading a column the row does not have, a strict cell that does not parse,
// and a repeated key are table errors: Fail logs the error and throws
// CTableError naming the file, the row's line and the column.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/read_csv_base.h"
#include "data/table_cell.h"
#include "data/table_dictionary.h"
#include "data/table_error.h"

class CTableRow {
 public:
  CTableRow(const CsvTable& table, const CsvLine& line, std::string_view where)
      : table_(table), line_(line), where_(where) {}

  int LineNumber() const { return line_.lineNumber; }
  std::size_t CellCount() const { return line_.cells.size(); }
  const std::string& FileName() const { return table_.fileName; }

  // The cell's text; a table error when the row is too short for it.
  const std::string& Cell(int column) const;

  template <class T>
  T Get(int column) const {
    return table_cell::Parse<T>(Cell(column));
  }
  template <class T>
  void GetIfSet(int column, T& field) const {
    const std::string& cell = Cell(column);
    if (!cell.empty()) field = table_cell::Parse<T>(cell);
  }
  template <class T>
  T GetStrict(int column) const {
    T value{};
    if (!table_cell::TryParse(Cell(column), value)) Fail(column, "cell \"" + Cell(column) + "\" does not parse");
    return value;
  }

  // Logs and throws the table error of this row at `column`.
  [[noreturn]] void Fail(int column, const std::string& reason) const;

 private:
  const CsvTable& table_;
  const CsvLine& line_;
  std::string_view where_;
};

// Reads `fileName` from the tables bundle and hands every data row (the
// third row on) to `readRow` in file order. A missing bundle or asset, or a
// file of fewer than three rows, calls nothing.
void LoadTableRows(const std::string& fileName, std::string_view where,
                   const std::function<void(const CTableRow&)>& readRow);
// The same over a table already read.
void LoadTableRows(const CsvTable& table, std::string_view where,
                   const std::function<void(const CTableRow&)>& readRow);

// The items of a '|' list that are whole numbers, in order; the others are
// skipped.
std::vector<int> WholeNumberItems(const std::string& cell);

// Adds a record under its key; a repeated key is a table error at `keyColumn`.
template <class K, class V>
V& AddTableRecord(TableDictionary<K, V>& dictionary, const K& key, std::unique_ptr<V> record,
                  const CTableRow& row, int keyColumn) {
  V* added = record.get();
  if (!dictionary.Add(key, std::move(record))) row.Fail(keyColumn, "duplicate key " + std::to_string(key));
  return *added;
}
