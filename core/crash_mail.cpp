#include "core/crash_mail.h"

#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <curl/curl.h>

#include "core/base64.h"
#include "core/game_define.h"
#include "core/single_instance.h"
#include "engine/formats/ini_file.h"
#include "engine/log/log.h"

struct CrashMail::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  Settings settings;
  bool loaded = false;
  bool offLogged = false;
  bool capLogged = false;
  std::string apkVersion;
  std::string resVersion;
  std::set<std::string> sentKeys;
  int queuedCount = 0;
  std::deque<std::string> queue;  // whole messages, headers and body
  bool busy = false;
  bool stopping = false;
  std::thread worker;
};

namespace {

// A host name or address: letters, digits, '.', '-', and ':' '[' ']' for IPv6.
bool PlainHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
      return false;
  return true;
}

// One address without line breaks or brackets, so it cannot add headers.
bool PlainAddress(const std::string& a) {
  if (a.empty() || a.find('@') == std::string::npos) return false;
  for (char c : a)
    if (static_cast<unsigned char>(c) < 0x21 || c == '<' || c == '>' || c == ',' || c == '"') return false;
  return true;
}

// `looseCredential`: the file holds the code but others may read it.
CrashMail::Settings ReadSettings(bool& looseCredential) {
  CrashMail::Settings s;
  const std::string path = GameDefine::AppPersistentDataPath() + CrashMail::SettingsFileName;
  std::string port;
  std::error_code exists;
  // The settings reader bounds the file and drops byte-order marks.
  if (engine::IniFile ini; std::filesystem::is_regular_file(path, exists) && ini.Load(path)) {
    s.server = ini.Get("Mail", "Server", "");
    port = ini.Get("Mail", "Port", "");
    s.sender = ini.Get("Mail", "Sender", "");
    s.recipient = ini.Get("Mail", "Recipient", "");
    s.authCode = ini.Get("Mail", "AuthCode", "");
  }
  looseCredential = false;
  if (!s.authCode.empty()) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::perms p = fs::status(path, ec).permissions();
    constexpr fs::perms others = fs::perms::group_all | fs::perms::others_all;
    looseCredential = ec || (p & others) != fs::perms::none;
  }
  auto env = [](const char* name, std::string& field) {
    if (const char* v = std::getenv(name); v && *v) field = v;
  };
  env("FIRESTATION_MAIL_SERVER", s.server);
  env("FIRESTATION_MAIL_PORT", port);
  env("FIRESTATION_MAIL_SENDER", s.sender);
  env("FIRESTATION_MAIL_RECIPIENT", s.recipient);
  if (const char* v = std::getenv("FIRESTATION_MAIL_AUTHCODE"); v && *v) {
    s.authCode = v;
    looseCredential = false;
  }
  if (!port.empty()) {
    char* end = nullptr;
    const long p = std::strtol(port.c_str(), &end, 10);
    s.port = (end && *end == '\0' && p > 0 && p < 65536) ? static_cast<int>(p) : 0;
  }
  if (s.recipient.empty()) s.recipient = s.sender;
  return s;
}

// Why the settings cannot be used, or "" when they can.
std::string Problem(const CrashMail::Settings& s) {
  if (!s.IsComplete()) return "no mail settings";
  if (!PlainHost(s.server)) return "the mail server setting is not a host name";
  if (s.port == 0) return "the mail port setting is not a port number";
  if (!PlainAddress(s.sender) || !PlainAddress(s.recipient)) return "a mail address setting is not an address";
  return {};
}

std::string MailDate() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string BuildMessage(const CrashMail::Settings& s, const std::string& body) {
  std::string m;
  m += "Date: " + MailDate() + "\r\n";
  m += "To: <" + s.recipient + ">\r\n";
  m += "From: <" + s.sender + ">\r\n";
  m += std::string("Subject: ") + CrashMail::Subject + "\r\n";
  m += "X-Priority: 1\r\nPriority: urgent\r\nImportance: high\r\n";
  m += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  const std::string encoded = base64::Encode(body);
  for (std::size_t i = 0; i < encoded.size(); i += 76) m += encoded.substr(i, 76) + "\r\n";
  return m;
}

struct Upload {
  const std::string* data;
  std::size_t pos = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t n, void* user) {
  auto* u = static_cast<Upload*>(user);
  const std::size_t room = size * n;
  const std::size_t left = u->data->size() - u->pos;
  const std::size_t count = left < room ? left : room;
  u->data->copy(buffer, count, u->pos);
  u->pos += count;
  return count;
}

// The curl error text, or "" on success.
std::string Deliver(const CrashMail::Settings& s, const std::string& message) {
  CURL* curl = curl_easy_init();
  if (!curl) return "mail client unavailable";
  char error[CURL_ERROR_SIZE] = {0};
  const bool secret = !s.authCode.empty();
  // Log lines and paths are not sent in the clear either: only a server on
  // this machine may be reached without TLS, and never with the code.
  const bool local = s.server == "127.0.0.1" || s.server == "localhost" || s.server == "::1";
  const bool tls = secret || !local;
  const std::string scheme = tls && s.port == 465 ? "smtps://" : "smtp://";
  const std::string url = scheme + s.server + ":" + std::to_string(s.port);
  Upload upload{&message};
  curl_slist* rcpt = curl_slist_append(nullptr, ("<" + s.recipient + ">").c_str());
  const std::string from = "<" + s.sender + ">";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, tls ? "smtps,smtp" : "smtp");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  if (tls) {
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  }
  if (secret) {
    // The code goes only over TLS with a verified peer.
    curl_easy_setopt(curl, CURLOPT_USERNAME, s.sender.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, s.authCode.c_str());
  }
  const CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(curl);
  if (rc == CURLE_OK) return {};
  std::string text = error[0] ? error : curl_easy_strerror(rc);
  // Never let the code through, whatever the library reports.
  if (secret)
    for (std::size_t p; (p = text.find(s.authCode)) != std::string::npos;) text.replace(p, s.authCode.size(), "***");
  return text.empty() ? "unknown failure" : text;
}

void Work(std::shared_ptr<CrashMail::State> st) {
  std::unique_lock lock(st->mutex);
  for (;;) {
    st->wake.wait(lock, [&] { return st->stopping || !st->queue.empty(); });
    if (st->queue.empty()) break;  // stopping with nothing left
    std::string message = std::move(st->queue.front());
    st->queue.pop_front();
    st->busy = true;
    const CrashMail::Settings settings = st->settings;
    lock.unlock();
    const std::string failure = Deliver(settings, message);
    // Idle only once the send's last line is written: a caller waiting for
    // idle then reads the whole outcome in the run log.
    bool quiet = false;
    {
      std::lock_guard relock(st->mutex);
      quiet = st->stopping;
    }
    if (!failure.empty() && !quiet) engine::Log::Info("mail send error:" + failure);
    lock.lock();
    st->busy = false;
    st->idle.notify_all();
  }
  st->idle.notify_all();
}

}  // namespace

CrashMail::CrashMail() : state_(std::make_shared<State>()) { curl_global_init(CURL_GLOBAL_DEFAULT); }

CrashMail::~CrashMail() { Shutdown(); }

// Kept, not dropped, by its reset: the run log's sink reaches it from any
// thread. The run log makes it on the main thread before it subscribes.
CrashMail& CrashMail::GetInstance() { return SingleInstance<CrashMail>::Get(&CrashMail::ResetInstance); }

void CrashMail::ResetInstance() {
  auto& m = GetInstance();
  m.Shutdown();
  m.state_ = std::make_shared<State>();
}

void CrashMail::LoadSettings() {
  bool looseCredential = false;
  Settings s = ReadSettings(looseCredential);
  std::string problem = Problem(s);
  if (problem.empty() && looseCredential)
    problem = std::string(SettingsFileName) + " holds the mail credential but others may read it; allow only its owner";
  bool logOff = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->settings = problem.empty() ? s : Settings{};
    state_->loaded = true;
    if (!problem.empty() && !state_->offLogged) logOff = state_->offLogged = true;
  }
  if (logOff) engine::Log::Info("crash mail is off: " + problem);
}

bool CrashMail::IsEnabled() {
  bool loaded;
  {
    std::lock_guard lock(state_->mutex);
    loaded = state_->loaded;
  }
  if (!loaded) LoadSettings();
  std::lock_guard lock(state_->mutex);
  return state_->settings.IsComplete();
}

void CrashMail::SetVersions(const std::string& apkVersion, const std::string& resVersion) {
  std::lock_guard lock(state_->mutex);
  state_->apkVersion = apkVersion;
  state_->resVersion = resVersion;
}

void CrashMail::Send(const std::string& content, const std::string& dedupeKey) {
  if (!IsEnabled()) return;
  bool capReached = false;
  {
    std::lock_guard lock(state_->mutex);
    State& st = *state_;
    if (st.stopping || st.sentKeys.count(dedupeKey)) return;
    if (st.queuedCount >= MaxMailsPerRun) {
      if (st.capLogged) return;
      capReached = st.capLogged = true;
    } else {
      st.sentKeys.insert(dedupeKey);
      ++st.queuedCount;
      const std::string body =
          "Runplatform:Linux,ApkVer:" + st.apkVersion + ",ResVer:" + st.resVersion + "\r\n" + content;
      st.queue.push_back(BuildMessage(st.settings, body));
      if (!st.worker.joinable()) st.worker = std::thread(Work, state_);
      st.wake.notify_one();
    }
  }
  if (capReached) {
    engine::Log::Info("crash mail: " + std::to_string(MaxMailsPerRun) + " mails sent this run; no more are sent");
    return;
  }
  engine::Log::Info("mail send end");
}

bool CrashMail::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->mutex);
  return state_->idle.wait_for(lock, timeout, [&] { return state_->queue.empty() && !state_->busy; });
}

void CrashMail::Shutdown(std::chrono::milliseconds timeout) {
  std::shared_ptr<State> st = state_;
  std::thread worker;
  bool done = false;
  {
    std::unique_lock lock(st->mutex);
    st->stopping = true;
    st->wake.notify_all();
    done = st->idle.wait_for(lock, timeout, [&] { return st->queue.empty() && !st->busy; });
    worker = std::move(st->worker);
  }
  if (!worker.joinable()) return;
  // A send stuck on the network must not hold the program's exit; the
  // worker keeps its own share of the state.
  if (done) worker.join();
  else worker.detach();
}
