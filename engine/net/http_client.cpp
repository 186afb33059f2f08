/*
 * Runs HTTP GET requests through libcurl and gathers each answer in memory under a size cap. The
 * blocking call and the background transfer both end in Perform, which sets up one handle, runs it
 * and judges the outcome. A background transfer runs Perform on its own thread and shares atomics
 * with its owner: the cancel flag goes in, the byte counts and the done flag come out.
 */
#include "engine/net/http_client.h"

#include "engine/net/curl_handle_internal.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::net {
namespace {

// Links one Perform call to the libcurl callbacks. The three atomics may be null, as they are for
// HttpGet; Perform sets the body and the cap. TransferAccess::Run fills the first four fields by
// position, so their order matters.
struct Progress {
  std::atomic<bool>* cancel = nullptr;
  std::atomic<std::int64_t>* received = nullptr;
  std::atomic<std::int64_t>* total = nullptr;
  std::string* body = nullptr;
  std::uint64_t maxBody = HttpRequest::kDefaultMaxBodyBytes;
  bool overCap = false;
};

// Returning fewer bytes than were handed over makes libcurl fail the transfer. With a cap of 10
// and 8 bytes held, a chunk of 2 fits, while a chunk of 3 aborts with nothing of it appended.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* p = static_cast<Progress*>(user);
  const size_t n = size * count;
  if (p->body->size() + n > p->maxBody) {
    p->overCap = true;
    return 0;  // aborts the transfer
  }
  p->body->append(data, n);
  if (p->received) p->received->store(static_cast<std::int64_t>(p->body->size()), std::memory_order_relaxed);
  return n;
}

// A nonzero return aborts the transfer. dltotal stays 0 while the length is unknown, so then the
// total is left alone and only OnData enforces the cap.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
  auto* p = static_cast<Progress*>(user);
  if (p->total && dltotal > 0) p->total->store(dltotal, std::memory_order_relaxed);
  if (dltotal > 0 && static_cast<std::uint64_t>(dltotal) > p->maxBody) {
    p->overCap = true;
    return 1;
  }
  return p->cancel && p->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult Perform(const HttpRequest& request, Progress progress) {
  HttpResult r;
  CURL* curl = detail::StartTransfer(request.url, r.error);
  if (!curl) return r;
  progress.body = &r.body;
  progress.maxBody = request.maxBodyBytes;
  char errbuf[CURL_ERROR_SIZE] = {};
  // An offset of 500 gives "500-", meaning from byte 500 to the end.
  const std::string range = request.rangeFrom ? std::to_string(*request.rangeFrom) + "-" : std::string();
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for timeouts, since transfers also run on worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &progress);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  if (!range.empty()) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) {
    // A line break in a field would let a value forge further headers.
    if (name.empty() || name.find_first_of("\r\n:") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
      curl_slist_free_all(headers);
      curl_easy_cleanup(curl);
      r.error = request.url + ": a header field that is not one line: " + name;
      return r;
    }
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // A declared length over the cap is refused before any byte of it.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_FILESIZE_EXCEEDED) progress.overCap = true;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_off_t declared = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  curl_easy_cleanup(curl);
  // libcurl does not copy the header list, so it has to outlive the transfer.
  curl_slist_free_all(headers);

  // Tested first because a callback's abort also sets an error code, whose text would hide the
  // real cause.
  if (progress.overCap) {
    r.error = request.url + ": the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = request.url + ": " + (errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code)));
  } else if (r.status != 200 && !(request.rangeFrom && r.status == 206)) {
    r.error = request.url + ": HTTP status " + std::to_string(r.status);
  } else if (declared >= 0 && static_cast<std::uint64_t>(declared) != r.body.size()) {
    r.error = request.url + ": " + std::to_string(r.body.size()) + " bytes received, " +
              std::to_string(declared) + " declared";
  } else {
    r.ok = true;
  }
  if (!r.ok) r.body.clear();
  return r;
}

}  // namespace

CURL* detail::StartTransfer(const std::string& url, std::string& error) {
  if (!IsHttpUrl(url)) {
    error = "not an http or https address: " + url;
    return nullptr;
  }
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) error = "the HTTP client cannot start";
  return curl;
}

bool IsHttpUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string s = scheme;
    if (url.size() > s.size() && url.compare(0, s.size(), s) == 0 && url[s.size()] != '/') return true;
  }
  return false;
}

HttpResult HttpGet(const HttpRequest& request) { return Perform(request, Progress{}); }

struct TransferAccess {
  static void Run(HttpTransfer* t, HttpRequest request) {
    t->result_ = Perform(request, Progress{&t->cancel_, &t->received_, &t->total_, nullptr});
    // Stored after the result, with release order, so a thread that reads true with acquire order
    // also sees the finished result.
    t->done_.store(true, std::memory_order_release);
  }
};

std::unique_ptr<HttpTransfer> HttpTransfer::Start(HttpRequest request) {
  auto t = std::make_unique<HttpTransfer>(Started{});
  t->worker_ = std::thread(&TransferAccess::Run, t.get(), std::move(request));
  return t;
}

// Blocks until the worker ends, because the worker writes to this object's members. The flag takes
// effect when libcurl next calls OnProgress.
HttpTransfer::~HttpTransfer() {
  cancel_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

}  // namespace engine::net
