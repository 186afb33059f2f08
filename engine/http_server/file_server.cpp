/*
 * Serves a folder over HTTP on a background thread, with switches that make it misbehave on
 * request. Start binds a port, then launches the listening thread; each GET goes to Impl::Handle,
 * which logs it, copies the switches under the mutex and answers from those copies. A file with a
 * stored PathFault is answered by Faulty instead of the normal path. The setters and request
 * queries take the same mutex, so they can be used while requests are running. Stop joins the
 * thread but keeps the log readable until the next Start.
 */
#include "engine/http_server/file_server.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/log/log.h"

namespace engine::http {
namespace fs = std::filesystem;

namespace {
// Judges the text of the name only: "a/b.bin" passes, while "a//b", "../b" and "C:b" do not.
bool IsPlainRelative(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos || name.find(':') != std::string::npos) return false;
  std::istringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}
}  // namespace

struct FileServer::Impl {
  httplib::Server server;
  std::thread thread;
  fs::path folder;
  std::string prefix;
  int port = 0;
  mutable std::mutex mutex;
  int forcedStatus = 0;
  bool truncate = false;
  std::vector<RequestRecord> log;
  std::map<std::string, PathFault> faults;

  void Handle(const httplib::Request& req, httplib::Response& res) {
    int status = 0;
    bool cut = false;
    std::optional<PathFault> fault;
    {
      std::lock_guard lock(mutex);
      log.push_back({req.path, req.has_header("Range") ? req.get_header_value("Range") : std::string()});
      status = forcedStatus;
      cut = truncate;
      if (req.path.compare(0, prefix.size(), prefix) == 0)
        if (auto it = faults.find(req.path.substr(prefix.size())); it != faults.end()) {
          // Copied before the entry is changed below, so this request still sees the cut or status
          // that is being used up.
          fault = it->second;
          PathFault& stored = it->second;
          stored.cutAfter = -1;  // a cut happens once
          // With status 503 and statusCount 2, two requests get 503 and the third finds status 0.
          // A count of -1 is not decremented, so the status stays.
          if (stored.status != 0 && stored.statusCount > 0 && --stored.statusCount == 0) stored.status = 0;
        }
    }
    // Waits after the mutex is released, so a stalled file does not hold up other requests or the
    // switches.
    if (fault && fault->stallMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->stallMs));
    if (fault && fault->status != 0) status = fault->status;
    if (status != 0) {
      res.status = status;
      res.set_content("forced status", "text/plain");
      return;
    }
    if (req.path.compare(0, prefix.size(), prefix) != 0 || !IsPlainRelative(req.path.substr(prefix.size()))) {
      res.status = 404;
      return;
    }
    const fs::path file = folder / req.path.substr(prefix.size());
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::is_symlink(fs::symlink_status(file, ec))) {
      res.status = 404;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    auto body = std::make_shared<std::string>(ss.str());
    // An entry whose cut or status is already spent still comes this way, so the truncate switch
    // has no effect on that name.
    if (fault) return Faulty(req, res, *fault, body);
    if (!cut) {
      // httplib answers a Range header from this with 206 and the part.
      res.set_content(*body, "application/octet-stream");
      return;
    }
    // Declares the whole length, sends half, then drops the connection.
    res.set_content_provider(body->size(), "application/octet-stream",
                             [body](size_t offset, size_t, httplib::DataSink& sink) {
                               // For a body of 10 bytes, 5 are sent; returning false then ends the
                               // connection with 5 still owed.
                               const size_t half = body->size() / 2;
                               if (offset < half) sink.write(body->data() + offset, half - offset);
                               return false;
                             });
  }

  // The answer to a file with a fault: ranges handled here, so that a cut
  // or an ignored Range behaves exactly as asked.
  static void Faulty(const httplib::Request& req, httplib::Response& res, const PathFault& fault,
                     std::shared_ptr<std::string> body) {
    std::size_t from = 0;
    // Just the start of a single range counts. With a 100-byte body, "bytes=40-" gives 60 bytes
    // and "bytes 40-99/100"; a suffix range, several ranges or a start at or past the end get the
    // whole body with 200.
    const bool ranged = !fault.ignoreRange && req.ranges.size() == 1 && req.ranges[0].first >= 0 &&
                        static_cast<std::size_t>(req.ranges[0].first) < body->size();
    if (ranged) from = static_cast<std::size_t>(req.ranges[0].first);
    // httplib would apply the Range itself on top of what is answered here.
    const_cast<httplib::Request&>(req).ranges.clear();
    auto part = std::make_shared<std::string>(body->substr(from));
    if (ranged) {
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(body->size() - 1) + "/" +
                                          std::to_string(body->size()));
    } else {
      res.status = 200;
    }
    // This branch returns before cutAfter is looked at, so a chunked answer is not cut.
    if (fault.noContentLength) {
      res.set_chunked_content_provider("application/octet-stream", [part](size_t offset, httplib::DataSink& sink) {
        if (offset < part->size()) sink.write(part->data() + offset, part->size() - offset);
        sink.done();
        return true;
      });
      return;
    }
    const std::int64_t cutAfter = fault.cutAfter;
    res.set_content_provider(part->size(), "application/octet-stream",
                             [part, cutAfter](size_t offset, size_t, httplib::DataSink& sink) {
                               std::size_t end = part->size();
                               // Counted from the start of the part: a cut of 10 on a range from
                               // 40 sends bytes 40 to 49.
                               if (cutAfter >= 0) end = std::min<std::size_t>(end, static_cast<std::size_t>(cutAfter));
                               if (offset < end) sink.write(part->data() + offset, end - offset);
                               return cutAfter < 0;  // false drops the connection
                             });
  }
};

FileServer::FileServer() : impl_(std::make_unique<Impl>()) {}
FileServer::~FileServer() { Stop(); }

bool FileServer::Start(const std::string& folder, const std::string& urlPrefix) {
  Stop();
  // A fresh Impl clears the switches, faults and log, so they have to be set after Start.
  impl_ = std::make_unique<Impl>();
  impl_->folder = folder;
  // "Game/A" becomes "/Game/A/" and an empty prefix becomes "/"; the final slash lets Handle cut
  // the prefix off and keep a relative name.
  impl_->prefix = urlPrefix.empty() || urlPrefix.front() != '/' ? "/" + urlPrefix : urlPrefix;
  if (impl_->prefix.back() != '/') impl_->prefix += '/';
  Impl* impl = impl_.get();
  // The raw pointer stays valid because Stop joins the thread before impl_ is replaced or
  // destroyed.
  impl->server.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); });
  impl->server.set_keep_alive_max_count(8);
  impl->port = impl->server.bind_to_any_port("127.0.0.1");
  if (impl->port <= 0) {
    engine::Log::Error("the resource server cannot open a port on 127.0.0.1");
    impl->port = 0;
    return false;
  }
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  // Bounded: listen_after_bind marks the server running at once.
  for (int i = 0; i < 2000 && !impl->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void FileServer::Stop() {
  if (!impl_) return;
  if (impl_->thread.joinable()) {
    impl_->server.stop();
    impl_->thread.join();
  }
  impl_->port = 0;
}

bool FileServer::running() const { return impl_ && impl_->port != 0; }
int FileServer::port() const { return impl_ ? impl_->port : 0; }

std::string FileServer::baseUrl() const {
  if (!running()) return {};
  return "http://127.0.0.1:" + std::to_string(impl_->port) + impl_->prefix;
}

void FileServer::SetForcedStatus(int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->forcedStatus = status;
}

void FileServer::SetPathFault(const std::string& name, PathFault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[name] = fault;
}

void FileServer::SetTruncateBodies(bool truncate) {
  std::lock_guard lock(impl_->mutex);
  impl_->truncate = truncate;
}

std::vector<RequestRecord> FileServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

std::size_t FileServer::RequestCount(const std::string& pathSuffix) const {
  std::lock_guard lock(impl_->mutex);
  std::size_t n = 0;
  // Compares endings as text, so "a.bin" also counts "/x/aa.bin", and an empty suffix counts every
  // request.
  for (auto& r : impl_->log)
    if (r.path.size() >= pathSuffix.size() &&
        r.path.compare(r.path.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0)
      ++n;
  return n;
}

}  // namespace engine::http
