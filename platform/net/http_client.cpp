// HTTP on libcurl: one easy handle per request, driven by a multi handle so an abort wakes it at once.
// libcurl is opened at the first request: with its TLS, compression and directory libraries it costs
// every start several milliseconds in the dynamic loader, and a start makes no request before its
// first frame.
#include "platform/net/http_client.hpp"

#include <curl/curl.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/core/shared_library.hpp"

namespace tessalo::net {
namespace {

// Lets abort() wake a request that is waiting on its sockets.
struct Wakeup final {
  // Held by abort() while it wakes the handle and by perform() while it sets or clears it, so the
  // handle cannot be cleaned up in the middle of a wake.
  std::mutex mutex;
  // Set only while a request is running; null before and after.
  CURLM* multi = nullptr;
};

// The calls this client makes, from the library as loaded; all null when it cannot be loaded.
struct Curl final {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
  CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  // True only when every call above was found; check it before using any of them.
  bool loaded = false;
};


Curl load() {
  Curl c;
  std::string error;
  // The library stays open for the life of the process, since the pointers bound below lead into
  // it.
  void* library = core::openLibrary("libcurl.so.4", error);
  if (!library) {
    core::Log::error("[Http]cannot load the HTTP library: " + error);
    return c;
  }
  c.loaded = core::bindCall(library, "curl_global_init", c.global_init) && core::bindCall(library, "curl_easy_init", c.easy_init) &&
             core::bindCall(library, "curl_easy_cleanup", c.easy_cleanup) && core::bindCall(library, "curl_easy_setopt", c.easy_setopt) &&
             core::bindCall(library, "curl_easy_getinfo", c.easy_getinfo) &&
             core::bindCall(library, "curl_easy_strerror", c.easy_strerror) && core::bindCall(library, "curl_multi_init", c.multi_init) &&
             core::bindCall(library, "curl_multi_cleanup", c.multi_cleanup) &&
             core::bindCall(library, "curl_multi_add_handle", c.multi_add_handle) &&
             core::bindCall(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
             core::bindCall(library, "curl_multi_perform", c.multi_perform) && core::bindCall(library, "curl_multi_poll", c.multi_poll) &&
             core::bindCall(library, "curl_multi_wakeup", c.multi_wakeup) &&
             core::bindCall(library, "curl_multi_info_read", c.multi_info_read) &&
             core::bindCall(library, "curl_slist_append", c.slist_append) && core::bindCall(library, "curl_slist_free_all", c.slist_free_all);
  if (!c.loaded) core::Log::error("[Http]the HTTP library lacks a call this client makes");
  return c;
}

// Loaded and initialised once, whichever thread asks first.
const Curl& curl() {
  // A static local is initialised by one thread while others wait. The outcome is kept either way,
  // so a failed load is not tried again.
  static const Curl c = [] {
    Curl loaded = load();
    if (loaded.loaded) loaded.global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
  }();
  return c;
}

// The end also loses CR and LF, because libcurl passes header lines with their line ending.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// What both callbacks get as their user pointer. It lives on perform()'s stack, as does the
// response it points to, and both outlast the transfer.
struct Transfer final {
  HttpResponse* response;
  size_t maxBodyBytes;
  bool bodyTooLong = false;
};

// Gathers the body up to the limit; a body of exactly that length still passes. With a limit of
// 1000 and 900 held, a piece of 200 is refused whole. Returning less than was offered makes
// libcurl end the transfer with a write error, and the flag tells perform() the real cause.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response->body.size() + n > t->maxBodyBytes) {
    t->bodyTooLong = true;
    return 0;
  }
  t->response->body.append(data, n);
  return n;
}

// Each answer (a redirect, a 100 Continue, the final one) starts with its status line; only the last
// answer's headers are kept.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const std::string_view line = trim(std::string_view(data, n));
  if (line.substr(0, 5) == "HTTP/") {
    t->response->statusLine = std::string(line);
    // Without this, headers of a redirect would mix with those of the final answer.
    t->response->headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    t->response->headers.add(std::string(trim(line.substr(0, colon))),
                             std::string(trim(line.substr(colon + 1))));
  }
  // Anything other than the full size would make libcurl break off the transfer, so ignored lines
  // count as taken too.
  return n;
}

HttpError errorFor(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::BadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return HttpError::Connect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    default:
      return HttpError::Transfer;
  }
}

// Rounds to the nearest millisecond: 0.25 becomes 250. Zero or less gives 0, which libcurl reads
// as no limit on the whole transfer, and as its own default for connecting.
long millis(double seconds) {
  return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0;
}

// Runs one request to its end on the calling thread. `abort` and `wakeup` may be null: without a
// flag the request cannot be aborted, and without a wakeup the flag is noticed only when the
// current poll returns.
HttpResult perform(const HttpRequest& request, const std::atomic<bool>* abort, Wakeup* wakeup) {
  if (!curl().loaded) return core::fail(HttpError::Transfer, "the HTTP library is not available");
  HttpResponse response;
  Transfer transfer{&response, request.maxBodyBytes};
  CURL* easy = curl().easy_init();
  CURLM* multi = curl().multi_init();
  curl_slist* headers = nullptr;
  if (!easy || !multi) {
    if (easy) curl().easy_cleanup(easy);
    if (multi) curl().multi_cleanup(multi);
    return core::fail(HttpError::Transfer, "the HTTP library could not start a request");
  }
  // libcurl copies each string into the list, so the temporary may go. The list itself is not
  // copied by the handle and must last until the transfer is over.
  for (const auto& [name, value] : request.headers)
    headers = curl().slist_append(headers, (name + ": " + value).c_str());

  curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Limits redirects as well, so an answer cannot lead the client to a file or another protocol.
  curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // A sixth redirect ends the request, reported as HttpError::Transfer.
  curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for timeouts, which would not suit requests running on
  // several threads.
  curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(request.timeoutSeconds));
  curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(request.connectTimeoutSeconds));
  curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl().easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  if (headers) curl().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl().easy_setopt(easy, CURLOPT_POST, 1L);
    // With the size given, the body may contain zero bytes; otherwise libcurl would measure it as
    // a C string.
    curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // Not copied by libcurl: request.body must stay unchanged until the transfer ends.
    curl().easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
  }
  curl().multi_add_handle(multi, easy);
  if (wakeup) {
    std::lock_guard lock(wakeup->mutex);
    // From here abort() can wake the poll. An abort that came earlier has already set the flag,
    // which the loop reads before its first wait.
    wakeup->multi = multi;
  }

  bool aborted = false;
  int running = 1;
  CURLcode result = CURLE_OK;
  // multi_perform() does what it can without blocking, then multi_poll() sleeps until a socket is
  // ready, a wakeup arrives or 100 ms pass. A wakeup sent between the flag check and the poll is
  // not lost: it makes the next poll return at once.
  while (running > 0) {
    if (abort && abort->load()) {
      aborted = true;
      break;
    }
    if (curl().multi_perform(multi, &running) != CURLM_OK) break;
    if (running > 0) curl().multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  int queued = 0;
  // How the transfer itself ended comes only through this queue; multi_perform() reports just the
  // state of the multi handle.
  while (CURLMsg* msg = curl().multi_info_read(multi, &queued)) {
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  }

  if (wakeup) {
    std::lock_guard lock(wakeup->mutex);
    // Must come before the cleanup below, or abort() could wake a handle already freed.
    wakeup->multi = nullptr;
  }
  long status = 0;
  if (!aborted && result == CURLE_OK) curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // The easy handle leaves the multi handle before either is cleaned up, and the header list goes
  // last because the easy handle refers to it.
  curl().multi_remove_handle(multi, easy);
  curl().easy_cleanup(easy);
  curl().multi_cleanup(multi);
  curl().slist_free_all(headers);
  if (aborted) return core::fail(HttpError::Aborted, "aborted");
  // Checked before the general error, since libcurl knows this case only as a failed write.
  if (transfer.bodyTooLong)
    return core::fail(HttpError::Transfer,
                      "the body is longer than " + std::to_string(request.maxBodyBytes) + " bytes");
  if (result != CURLE_OK) return core::fail(errorFor(result), curl().easy_strerror(result));
  response.status = static_cast<int>(status);
  return response;
}

}  // namespace

HttpRequest HttpRequest::get(std::string url, double timeoutSeconds) {
  HttpRequest r;
  r.url = std::move(url);
  r.timeoutSeconds = timeoutSeconds;
  // One value serves both limits, so connecting may use up the whole time allowed.
  r.connectTimeoutSeconds = timeoutSeconds;
  return r;
}

HttpRequest HttpRequest::postJson(std::string url, std::string json, double timeoutSeconds) {
  HttpRequest r = get(std::move(url), timeoutSeconds);
  r.method = "POST";
  r.body = std::move(json);
  r.headers.emplace_back("Content-Type", "application/json");
  return r;
}

// Blocks the caller until the request ends; HttpCall::start() does the same work on a thread of
// its own.
HttpResult send(const HttpRequest& request, const std::atomic<bool>* abort) {
  return perform(request, abort, nullptr);
}

// Shared by the HttpCall and its worker thread, so it survives when a callback destroys the call
// while the worker is still running.
struct HttpCall::State final {
  HttpRequest request;
  Callback onDone;
  // Holds a failure until the worker writes the real outcome.
  HttpResult result{core::fail(HttpError::Aborted, "not ended yet")};
  std::atomic<bool> abortFlag{false};
  std::atomic<bool> done{false};
  Wakeup wakeup;
  // Guards the change of `done`, so that wait() cannot miss the signal between its check and its
  // sleep.
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  std::thread worker;
};

HttpCall::HttpCall() : state_(std::make_shared<State>()) {}

// The request and the callback are stored before the thread starts, because the worker reads them
// without a lock.
std::unique_ptr<HttpCall> HttpCall::start(HttpRequest request, Callback onDone) {
  std::unique_ptr<HttpCall> call(new HttpCall());
  call->state_->request = std::move(request);
  call->state_->onDone = std::move(onDone);
  // The captured shared pointer keeps the state alive for as long as the worker needs it.
  call->state_->worker = std::thread([state = call->state_] {
    state->result = perform(state->request, &state->abortFlag, &state->wakeup);
    // Runs on the worker thread and before `done` is set: inside the callback isDone() is still
    // false, and calling wait() there would never return. An aborted request calls back too, with
    // HttpError::Aborted.
    if (state->onDone) {
      // An exception leaving the thread's function would end the whole program.
      try {
        state->onDone(state->result);
      } catch (const std::exception& e) {
        core::Log::error("Net", std::string("an HTTP callback threw: ") + e.what());
      } catch (...) {
        core::Log::error("Net", "an HTTP callback threw");
      }
    }
    {
      std::lock_guard lock(state->doneMutex);
      state->done.store(true);
    }
    state->doneSignal.notify_all();
  });
  return call;
}

// Aborts and then waits for the worker, a running callback included, so once the destructor
// returns on another thread no callback is pending.
HttpCall::~HttpCall() {
  abort();
  if (!state_->worker.joinable()) return;
  // A callback that drops its own call must not wait for itself.
  if (state_->worker.get_id() == std::this_thread::get_id()) {
    state_->worker.detach();
  } else {
    state_->worker.join();
  }
}

void HttpCall::abort() {
  // The flag goes first, so a worker woken below finds it set. After the request has ended there
  // is no handle to wake and the call does nothing.
  state_->abortFlag.store(true);
  std::lock_guard lock(state_->wakeup.mutex);
  if (state_->wakeup.multi) curl().multi_wakeup(state_->wakeup.multi);
}

bool HttpCall::isDone() const {
  return state_->done.load();
}

void HttpCall::wait() {
  std::unique_lock lock(state_->doneMutex);
  // The condition is tested before sleeping, so waiting on a finished call returns at once.
  state_->doneSignal.wait(lock, [this] { return state_->done.load(); });
}

// Read it only once isDone() is true or wait() has returned, since the worker writes it without a
// lock. The reference lasts as long as the call.
const HttpResult& HttpCall::result() const {
  return state_->result;
}

}  // namespace tessalo::net
