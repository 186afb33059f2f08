// engine/formats: writing 8-bit RGBA pixels as a PNG file, without a window
// or an image library (zlib only).
//
//   std::vector<std::uint8_t> rgba(w * h * 4);
//   if (!engine::WritePngRgba(path, w, h, rgba)) ...   // logged
//
// Rows run top to bottom. The file is written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
