// A loopback HTTP server that answers the way a hostile or broken server
// does, for the client's limits:
//   GET /endless[/...]  a chunked body that never ends
//   GET /huge[/...]     a declared Content-Length of 8 GiB, then endless bytes
//   GET /tib[/...]      a declared Content-Length of 1 TiB, then endless bytes
//   GET /drip[/...]     a declared 1 MiB, sent 8 bytes every 200 ms
//   GET /held/X   nothing until Release(), then the text set for X
//   GET /<name>   the text set for <name> (404 when none)
// Stopped (and its threads joined) on destruction.
#pragma once

#include <map>
#include <memory>
#include <string>

class HostileHttpServer {
 public:
  HostileHttpServer();
  ~HostileHttpServer();
  HostileHttpServer(const HostileHttpServer&) = delete;
  HostileHttpServer& operator=(const HostileHttpServer&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string baseUrl() const;
  void SetText(const std::string& name, const std::string& text);
  void Release();
  int Requests(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
