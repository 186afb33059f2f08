// Damages a zip archive written by zip_writer.h in the ways hostile files do:
// directory entries that claim more than the file holds.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace zippatch {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Sets the uncompressed size of every entry, in the local headers and the
// central directory alike, so that the archive stays self-consistent.
inline void ClaimSize(const std::string& path, std::uint32_t size) {
  std::string bytes = ReadAll(path);
  for (std::size_t i = 0; i + 46 <= bytes.size(); ++i) {
    if (bytes.compare(i, 4, "PK\x01\x02") == 0) Put32(bytes, i + 24, size);
    if (bytes.compare(i, 4, "PK\x03\x04") == 0) Put32(bytes, i + 22, size);
  }
  WriteAll(path, bytes);
}

}  // namespace zippatch
