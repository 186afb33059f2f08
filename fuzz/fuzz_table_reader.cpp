// The configuration-table reader: decoding, line splitting and the cell
// splits the loaders use, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/read_csv_base.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CsvTable table = CReadCsvBase::ReadTableFromText("Fuzz.txt", bytes);
  for (const CsvLine& line : table.rows)
    for (const std::string& cell : line.cells)
      for (char sep : {'|', '#', '*'}) CReadCsvBase::Split(cell, sep);
  return 0;
}
