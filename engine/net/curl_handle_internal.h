// Internal to engine/net: the one way the HTTP calls get a libcurl handle.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::net::detail {

// A new handle for an http(s) address, or nullptr with `error` saying why.
// The caller cleans the handle up.
CURL* StartTransfer(const std::string& url, std::string& error);

}  // namespace engine::net::detail
