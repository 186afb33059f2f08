// engine/files: a whole file read in one go (a bundle, a kept cache file).
//
//   if (auto bytes = engine::ReadWholeFile(path)) ...   // nullopt: missing or unreadable
#pragma once

#include <optional>
#include <string>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
