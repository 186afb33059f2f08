/*
 * Builds a complete PNG in memory from raw RGBA bytes and hands it to WriteWholeFile in one piece.
 * The rows are copied with a filter byte in front, deflated by zlib, and framed by Chunk as IHDR,
 * IDAT and IEND, in the order PNG requires.
 */
#include "engine/formats/png_write.h"

#include <zlib.h>

#include "engine/files/whole_file.h"
#include "engine/formats/crc32.h"
#include "engine/log/log.h"

namespace engine {

namespace {

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts only the data, while the CRC covers type and data, so IEND has length 0 and a
// CRC over 4 bytes.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, Crc32(body.data(), body.size()));
}

}  // namespace

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // A 2x3 picture has rows of 8 bytes and needs exactly 24. A negative width is refused here
  // before `row` is used.
  if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<std::size_t>(height)) {
    Log::Error("png " + path + ": the pixels do not match the size");
    return false;
  }
  // Filter type 0 in front of every row.
  std::string raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(rgba.data()) + row * static_cast<std::size_t>(y), row);
  }
  // Goes in as the capacity and comes out as the bytes used, hence the resize below.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 6) != Z_OK) {
    Log::Error("png " + path + ": the pixels cannot be compressed");
    return false;
  }
  packed.resize(packedSize);

  std::string file("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", packed);
  Chunk(file, "IEND", {});

  // Whole or not at all: a reader never sees half a picture.
  if (const WholeFileWrite w = WriteWholeFile(path, file); !w) {
    Log::Error("png " + path + ": " + w.error);
    return false;
  }
  return true;
}

}  // namespace engine
