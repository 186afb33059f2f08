// engine/formats: the CRC-32 of zip entries and PNG chunks, also the
// checksum of the files the engine keeps (kept bundles, the baked mesh).
//
//   std::uint32_t crc = engine::Crc32(bytes.data(), bytes.size());
//   crc = engine::Crc32(more.data(), more.size(), crc);   // carried on
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t carried = 0);

}  // namespace engine
