// engine/net: one HTTP GET streamed into a file on the calling thread, with
// resume by byte range (libcurl). The game runs it on its download worker.
//
//   engine::net::FileDownloadRequest req{url, "/data/AssetBundle/ui.resource.download"};
//   req.resumeFrom = 40000;                       // "Range: bytes=40000-"
//   auto r = engine::net::DownloadToFile(req, {
//       .onStart = [](std::int64_t total, bool resumed) { ... },
//       .onBytes = [](std::int64_t n) { ... }});
//   if (r.ok) rename the file into place;
//
// Rules:
// - Only http:// and https:// addresses; redirects are not followed.
// - Without resumeFrom only a 200 counts. With it, a 206 whose Content-Range
//   starts at resumeFrom appends to the file; a 200 means the server sent
//   the whole file: the file is truncated and the body taken as all of it.
//   Anything else (an error status, a 206 for another start) fails and
//   leaves the file as it was.
// - A response without Content-Length fails. The result is ok only when the
//   body holds exactly the declared bytes.
// - Every block is written and flushed before the next is read, so a failed
//   transfer leaves on disk what arrived.
// - A file longer than maxBytes fails before a byte of it is written
//   (declared) or at the block that passes it (Content-Range total).
// - A transfer slower than minBytesPerSecond over lowSpeedSeconds fails
//   (the read time-out, and the floor against a drip); setting *cancel
//   stops it.
// - A block the disk refuses fails the transfer with writeFailed set; what
//   is on disk is then the caller's to drop.
// Callbacks run on the calling thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine::net {

struct FileDownloadRequest {
  std::string url;
  std::string path;
  std::int64_t resumeFrom = 0;  // > 0: ask for the bytes from here on
  std::int64_t rangeEnd = 0;    // > resumeFrom: the last position asked for
  long lowSpeedSeconds = 10;
  long minBytesPerSecond = 1;
  std::int64_t maxBytes = std::int64_t{1} << 30;  // the whole file's length
  long connectTimeoutSeconds = 10;
};

struct FileDownloadCallbacks {
  // Once the response is accepted: the whole file's length, and whether the
  // body continues the partial file.
  std::function<void(std::int64_t total, bool resumed)> onStart;
  // After each block is on disk.
  std::function<void(std::int64_t bytes)> onBytes;
};

struct FileDownloadResult {
  bool ok = false;
  long status = 0;
  bool resumed = false;
  std::int64_t declared = -1;  // Content-Length of this response, -1 when none
  std::int64_t received = 0;   // body bytes of this response written
  bool writeFailed = false;  // the disk refused a block
  bool tooLarge = false;     // the file is longer than maxBytes
  std::string error;
};

FileDownloadResult DownloadToFile(const FileDownloadRequest& request, const FileDownloadCallbacks& callbacks,
                                  const std::atomic<bool>* cancel = nullptr);

}  // namespace engine::net
