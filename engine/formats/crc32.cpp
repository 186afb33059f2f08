/*
 * Computes CRC-32 through libdeflate, continuing from an earlier result in `carried`.
 */
#include "engine/formats/crc32.h"

#include <libdeflate.h>

namespace engine {

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t carried) {
  return libdeflate_crc32(carried, data, size);
}

}  // namespace engine
