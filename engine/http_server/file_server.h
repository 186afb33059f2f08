// engine/http_server: a small HTTP/1.1 file server on 127.0.0.1.
//
// The program runs one as its embedded resource server (the shipped server
// files, when no resource server is configured); tests run one as the
// server they talk to.
//
//   engine::http::FileServer server;
//   if (!server.Start(folder, "/Game_Res/vemko/Android/")) ...   // logged
//   server.baseUrl()   // "http://127.0.0.1:<port>/Game_Res/vemko/Android/"
//   server.Stop();     // also on destruction
//
// GET prefix + name answers the file's bytes (200), or the part from a
// "Range: bytes=N-" header on (206), with an exact Content-Length; a name
// outside the folder or a missing file is 404. Only plain relative names
// below the folder are served ("..", absolute paths and backslashes: 404).
// Test switches: every answer with a fixed status, bodies cut short of their
// declared length, faults per file name (PathFault), and a log of the
// requests (path and range header).
// The server listens on an ephemeral port of 127.0.0.1 only; its thread
// serves requests, so the switches and the log are locked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::http {

struct RequestRecord {
  std::string path;
  std::string range;  // the Range header, empty when none
};

// Misbehaviour for one file name (the part after the prefix).
struct PathFault {
  std::int64_t cutAfter = -1;    // once: declare the length, send this many bytes, drop the connection
  bool ignoreRange = false;      // answer 200 with the whole file whatever the Range asks
  bool noContentLength = false;  // chunked, without Content-Length
  int stallMs = 0;               // wait before answering
  int status = 0;                // answer this status ...
  int statusCount = -1;          // ... this many times (-1: always)
};

class FileServer {
 public:
  FileServer();
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;
  ~FileServer();

  // False (logged) when the port cannot be opened.
  bool Start(const std::string& folder, const std::string& urlPrefix);
  void Stop();
  bool running() const;
  int port() const;
  std::string baseUrl() const;

  // Switches (0 / false: off).
  void SetForcedStatus(int status);
  void SetTruncateBodies(bool truncate);
  void SetPathFault(const std::string& name, PathFault fault);

  std::vector<RequestRecord> Requests() const;
  std::size_t RequestCount(const std::string& pathSuffix) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::http
