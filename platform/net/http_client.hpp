// HTTP GET and POST with time-outs and abort: synchronously, or on a worker thread with a callback.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/net/http_headers.hpp"

namespace tessalo::net {

struct HttpRequest final {
  std::string url;
  std::string method = "GET";  // "GET" or "POST"
  std::string body;            // sent with POST
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 30.0;  // the whole request, connect included
  double connectTimeoutSeconds = 10.0;
  // A longer body fails the request: a server cannot make us buffer without bound.
  size_t maxBodyBytes = size_t{16} << 20;

  static HttpRequest get(std::string url, double timeoutSeconds);
  static HttpRequest postJson(std::string url, std::string json, double timeoutSeconds);
};

// Why no answer arrived; an answer with any status (404, 500) is not a failure.
enum class HttpError {
  None,      // the code of a result that succeeded
  BadUrl,    // malformed, or not http/https
  Connect,   // no host, refused, unreachable
  Timeout,   // the whole request or the connect took too long
  Aborted,   // abort() was called
  Transfer,  // the connection broke, the body was cut short or was too long
};

// The final answer, after redirects.
struct HttpResponse final {
  int status = 0;
  std::string statusLine;  // "HTTP/1.1 200 OK"
  HttpHeaders headers;
  std::string body;
};

// The answer, or the kind of failure (code()) and a line saying what happened (error()).
using HttpResult = core::Result<HttpResponse, HttpError>;

// Runs the request on this thread until it ends; `abort` (optional) is polled to stop it early.
HttpResult send(const HttpRequest& request, const std::atomic<bool>* abort = nullptr);

// One request on a worker thread of its own. The callback runs once on that worker thread when the request
// ends (answered, failed, timed out or aborted); code that must run on the main thread posts from it or
// polls isDone() instead. Destroying the call aborts the request and waits for the worker.
class HttpCall final {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  static std::unique_ptr<HttpCall> start(HttpRequest request, Callback onDone = {});
  ~HttpCall();
  HttpCall(const HttpCall&) = delete;
  HttpCall& operator=(const HttpCall&) = delete;

  // Stops the request soon after; the result's code then reads HttpError::Aborted. Safe from any thread.
  void abort();
  bool isDone() const;
  // Blocks until the request has ended.
  void wait();
  // Only valid once isDone() is true.
  const HttpResult& result() const;

 private:
  struct State;
  HttpCall();
  std::shared_ptr<State> state_;
};

}  // namespace tessalo::net
