// CTableError: a configuration table that cannot be loaded.
//
// Raised by the table loaders for a row shorter than a column they read, a
// repeated key, a type value that indexes outside its list and a strict cell
// that does not parse. The message names the file, the row (the 1-based line
// number in the file, blank lines counted) and the column (0-based, as the
// column tables of the content reference count them):
//
//   TipsCsv.txt row 7 column 0: duplicate key 1001
//
// Nothing in the data layer catches it: it leaves CGameDataMgr::LoadAllCsv,
// and the game start writes it to the run log and stops start-up. The loader
// has already logged it (engine::Log::Exception) before throwing.
#pragma once

#include <stdexcept>
#include <string>

class CTableError : public std::runtime_error {
 public:
  CTableError(std::string fileName, int row, int column, std::string reason)
      : std::runtime_error(Compose(fileName, row, column, reason)),
        fileName_(std::move(fileName)),
        row_(row),
        column_(column),
        reason_(std::move(reason)) {}

  const std::string& FileName() const { return fileName_; }
  int Row() const { return row_; }
  int Column() const { return column_; }
  const std::string& Reason() const { return reason_; }

  static std::string Compose(const std::string& fileName, int row, int column, const std::string& reason) {
    return fileName + " row " + std::to_string(row) + " column " + std::to_string(column) + ": " + reason;
  }

 private:
  std::string fileName_;
  int row_;
  int column_;
  std::string reason_;
};
