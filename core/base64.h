// Base64 (RFC 4648, with padding), for byte values in saved documents and
// for mail bodies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base64 {

std::string Encode(std::string_view bytes);
// Whitespace is skipped; nullopt for any other character outside the
// alphabet or a bad length.
std::optional<std::string> Decode(std::string_view text);

}  // namespace base64
