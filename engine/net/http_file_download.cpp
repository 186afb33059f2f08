/*
 * Streams one HTTP response into a file through libcurl's easy interface, blocking the caller
 * until it ends. DownloadToFile keeps a Transfer on its stack and hands it to the callbacks:
 * OnHeader collects the lengths, the first OnData asks Accept whether the response may touch the
 * file, and later blocks are appended and counted. Reasons for failure gather in the result's
 * error text, where the first specific one wins over libcurl's own message. Success is decided
 * only after the transfer, by comparing the bytes written with the bytes declared.
 */
#include "engine/net/http_file_download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <mutex>

#include "engine/net/curl_handle_internal.h"
#include "engine/net/http_client.h"

namespace engine::net {
namespace {

// State shared by the libcurl callbacks of one transfer. The pointers are borrowed from
// DownloadToFile's arguments and locals; the file is opened by Accept and closed by
// DownloadToFile.
struct Transfer {
  const FileDownloadRequest* request = nullptr;
  const FileDownloadCallbacks* callbacks = nullptr;
  const std::atomic<bool>* cancel = nullptr;
  CURL* curl = nullptr;
  FileDownloadResult* result = nullptr;
  std::FILE* file = nullptr;
  bool started = false;   // the response was accepted and the file opened
  bool refused = false;   // the response was refused: nothing written
  long status = 0;
  // -1 means not declared, or not readable as a number; Accept refuses such a response.
  std::int64_t contentLength = -1;
  std::int64_t rangeStart = -1;  // from Content-Range
  std::int64_t rangeTotal = -1;
  bool headerDone = false;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ParseInt(const std::string& s, std::int64_t& out) {
  // At most 18 digits, so the largest value, 10^18 - 1, fits in 64 bits and the loop needs no
  // overflow check.
  if (s.empty() || s.size() > 18) return false;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// libcurl calls this once for each header line, status lines included. Returning anything but n
// would abort the transfer, so lines of no interest still return n.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {  // a new response (e.g. after 100 Continue): start over
    t->contentLength = -1;
    t->rangeStart = t->rangeTotal = -1;
    return n;
  }
  const auto colon = line.find(':');
  if (colon == std::string::npos) return n;
  const std::string name = Lower(line.substr(0, colon));
  std::string value = line.substr(colon + 1);
  while (!value.empty() && value.front() == ' ') value.erase(value.begin());
  if (name == "content-length") {
    std::int64_t v = 0;
    if (ParseInt(value, v)) t->contentLength = v;
  } else if (name == "content-range") {
    // "bytes START-END/TOTAL"
    const std::string lower = Lower(value);
    if (lower.rfind("bytes ", 0) == 0) {
      // With "bytes 40000-99999/100000" the dash is at 11 and the slash at 17, giving start 40000
      // and total 100000. A total of "*" does not parse and leaves rangeTotal at -1.
      const auto dash = lower.find('-', 6), slash = lower.find('/', 6);
      std::int64_t start = 0, total = 0;
      if (dash != std::string::npos && ParseInt(lower.substr(6, dash - 6), start)) t->rangeStart = start;
      if (slash != std::string::npos && ParseInt(lower.substr(slash + 1), total)) t->rangeTotal = total;
    }
  }
  return n;
}

// Decides on the response once its headers are in; false refuses it.
bool Accept(Transfer& t) {
  // Runs for every block, so the decision is made once and then only repeated.
  if (t.started || t.refused) return t.started;
  FileDownloadResult& r = *t.result;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
  r.status = t.status;
  r.declared = t.contentLength;
  const FileDownloadRequest& q = *t.request;
  auto refuse = [&](const std::string& why) {
    t.refused = true;
    r.error = q.url + ": " + why;
    return false;
  };
  bool append = false;
  if (q.resumeFrom > 0 && t.status == 206) {
    // A missing Content-Range leaves rangeStart at -1 and is refused here too: appending bytes
    // from an unknown position would corrupt the partial file.
    if (t.rangeStart != q.resumeFrom)
      return refuse("a partial answer from " + std::to_string(t.rangeStart) + ", not from " +
                    std::to_string(q.resumeFrom));
    append = true;
  } else if (t.status != 200) {
    // A 206 that was not asked for ends here as well. A 200 to a resume request passes with append
    // still false, so the file is rewritten from the start.
    return refuse("HTTP status " + std::to_string(t.status));
  }
  if (t.contentLength < 0) return refuse("the answer declares no Content-Length");
  // Takes the larger of two estimates of the full length. Resuming at 40000 with a range end of
  // 49999 declares 10000 bytes, so the first gives 50000, but a Content-Range total of 100000 is
  // what gets checked against maxBytes.
  const std::int64_t whole = std::max(append ? q.resumeFrom + t.contentLength : t.contentLength, t.rangeTotal);
  if (whole > q.maxBytes) {
    r.tooLarge = true;
    return refuse("the answer declares " + std::to_string(whole) + " bytes, more than the " +
                  std::to_string(q.maxBytes) + " a file of this kind can hold");
  }
  // Opened only after every check on the response, because "wb" empties an existing file at once.
  t.file = std::fopen(q.path.c_str(), append ? "ab" : "wb");
  if (!t.file) return refuse("cannot write " + q.path);
  t.started = true;
  r.resumed = append;
  const std::int64_t total = append ? q.resumeFrom + t.contentLength : t.contentLength;
  if (t.callbacks->onStart) t.callbacks->onStart(total, append);
  return true;
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (!Accept(*t)) return 0;  // aborts the transfer
  if (std::fwrite(data, 1, n, t->file) != n || std::fflush(t->file) != 0) {
    // Saved first, as building the message may change errno.
    const int err = errno;
    t->result->writeFailed = true;
    t->result->error = t->request->url + ": cannot write " + t->request->path + ": " + std::strerror(err);
    return 0;
  }
  t->result->received += static_cast<std::int64_t>(n);
  if (t->callbacks->onBytes) t->callbacks->onBytes(static_cast<std::int64_t>(n));
  return n;
}

// A non-zero return makes libcurl abort the transfer; a null cancel pointer means it cannot be
// cancelled this way.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel && t->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

FileDownloadResult DownloadToFile(const FileDownloadRequest& request, const FileDownloadCallbacks& callbacks,
                                  const std::atomic<bool>* cancel) {
  FileDownloadResult r;
  CURL* curl = detail::StartTransfer(request.url, r.error);
  if (!curl) return r;
  Transfer t;
  t.request = &request;
  t.callbacks = &callbacks;
  t.cancel = cancel;
  t.curl = curl;
  t.result = &r;
  // Starts empty, so an empty first character later means libcurl left no detail and the generic
  // text for the code is used.
  char errbuf[CURL_ERROR_SIZE] = {};
  std::string range;
  if (request.resumeFrom > 0) {
    // resumeFrom 40000 gives "40000-"; with rangeEnd 49999 it becomes "40000-49999", both ends
    // included.
    range = std::to_string(request.resumeFrom) + "-";
    if (request.rangeEnd > request.resumeFrom) range += std::to_string(request.rangeEnd);
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals, which do not mix with transfers on worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);  // the connection closes after the answer
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 65536L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  // At least 1, since libcurl takes 0 as "no speed check" and a stalled server could then hold the
  // thread.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, request.minBytesPerSecond));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // libcurl calls the progress function, and so notices a cancel, only with this switched off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (!range.empty()) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());

  const CURLcode code = curl_easy_perform(curl);
  // An empty body never reaches OnData: decide on the response here.
  if (code == CURLE_OK && !t.started && !t.refused) Accept(t);
  // Read again here for transfers that failed before Accept ran; it stays 0 when no response came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  if (t.file) std::fclose(t.file);

  // A refusal or a disk error makes libcurl report a mere write error, so the text already set is
  // kept.
  if (!r.error.empty()) return r;
  if (code != CURLE_OK) {
    r.error = request.url + ": " + (errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code)));
  } else if (!t.started) {
    if (r.error.empty()) r.error = request.url + ": no answer";
  } else if (r.received != r.declared) {
    // Both counts cover this response only: a resume at 40000 that declares 60000 bytes needs
    // 60000 received, not 100000.
    r.error = request.url + ": " + std::to_string(r.received) + " bytes received, " + std::to_string(r.declared) +
              " declared";
  } else {
    r.ok = true;
  }
  return r;
}

}  // namespace engine::net
