/*
 * Runs the row loop shared by the table loaders and turns an unusable cell into a logged, thrown
 * error. The overload taking a name reads the table and passes it to the other, which builds a
 * temporary CTableRow per data row. That row holds references and a view, so a callback copies
 * what it keeps. A throw from the callback is not caught here and ends the loop.
 */
#include "data/table_row.h"

#include "core/game_define.h"
#include "engine/log/log.h"

// An empty cell counts as present and is returned as ""; only an index outside the row fails. With
// 3 cells, column 2 is the last valid one and column 3 throws.
const std::string& CTableRow::Cell(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= line_.cells.size())
    Fail(column, "row has " + std::to_string(line_.cells.size()) + " cells");
  return line_.cells[static_cast<std::size_t>(column)];
}

void CTableRow::Fail(int column, const std::string& reason) const {
  CTableError error(table_.fileName, line_.lineNumber, column, reason);
  engine::Log::Exception(error.what(), std::string(where_));
  throw error;
}

// Skipped items leave no gap: "4|x|6" gives {4, 6}, so a position in the result need not match the
// position in the cell.
std::vector<int> WholeNumberItems(const std::string& cell) {
  std::vector<int> values;
  for (const std::string& item : CReadCsvBase::Split(cell, '|')) {
    int value = 0;
    if (table_cell::TryParse(item, value)) values.push_back(value);
  }
  return values;
}

void LoadTableRows(const CsvTable& table, std::string_view where,
                   const std::function<void(const CTableRow&)>& readRow) {
  if (table.rows.size() < 3) return;
  for (std::size_t i = 2; i < table.rows.size(); ++i) readRow(CTableRow(table, table.rows[i], where));
}

void LoadTableRows(const std::string& fileName, std::string_view where,
                   const std::function<void(const CTableRow&)>& readRow) {
  LoadTableRows(CReadCsvBase::ReadTableFromAB(GameDefine::CsvAssetBundle, fileName), where, readRow);
}
