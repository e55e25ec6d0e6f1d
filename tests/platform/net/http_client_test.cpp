/*
 * Runs the HTTP client against a real server on loopback and checks where it draws the line
 * between an answer and a failure. A status such as 404 or 500 is still an answer with a response;
 * a failure is a result that carries an error code and a text. The fixture registers the routes
 * and starts the server, and the tests build their URLs from the port it was given. send() returns
 * the result directly, while HttpCall works on another thread and hands it to a callback. Those
 * callbacks write to locals of the test, so a test must wait for them before it reads those locals
 * or returns.
 */
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/net/loopback_server.hpp"

namespace tessalo::net {
namespace {

// The server is new for each test, so no port or connection carries over. Its destructor stops it
// and joins its thread.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server.routes();
    r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Config-Version", "7");
      res.set_content("{\"ok\":true}", "application/json");
    });
    r.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status body", "text/plain");
    });
    // The redirect names a path without a host, so the client has to resolve it against the URL it
    // asked for.
    r.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Longer than the time-out case waits, short enough not to hold the next case back for long.
    r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The wait looks at the server's stop flag every 5 ms, so tearing down the fixture does not
      // sit out the full second.
      server.pause(1000);
      res.set_content("late", "text/plain");
    });
    r.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("{\"init_co", 9);
        return false;  // the connection drops after 9 of 100 bytes
      });
    });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1000, 'x'), "text/plain");
    });
    r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Joining the content type and the body lets one comparison check both.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // Comes last, so that the route table is complete before the serving thread starts to read it.
    server.start();
  }

  testing::LoopbackServer server;
};

TEST_F(HttpClientTest, GetReturnsStatusHeadersAndBody) {
  const HttpResult result = send(HttpRequest::get(server.url("/hello"), 5.0));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.code(), HttpError::None);
  const HttpResponse& r = *result;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.statusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(r.body, "{\"ok\":true}");
  // The server sent "X-Config-Version": lookups ignore the case of header names.
  EXPECT_EQ(r.headers.find("x-config-version"), "7");
  EXPECT_EQ(r.headers.find("CONTENT-TYPE"), "application/json");
  EXPECT_FALSE(r.headers.find("X-Missing").has_value());
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersWithTheirCode) {
  for (const int status : {404, 500, 503, 204}) {
    const HttpResult result = send(HttpRequest::get(server.url("/status/" + std::to_string(status)), 5.0));
    ASSERT_TRUE(result) << status << " " << result.error();
    const HttpResponse& r = *result;
    EXPECT_EQ(r.status, status);
    EXPECT_NE(r.statusLine.find(std::to_string(status)), std::string::npos) << r.statusLine;
  }
}

TEST_F(HttpClientTest, RedirectsEndAtTheFinalAnswer) {
  const HttpResult result = send(HttpRequest::get(server.url("/old"), 5.0));
  ASSERT_TRUE(result) << result.error();
  const HttpResponse& r = *result;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"ok\":true}");
  // Location belonged to the redirect. Finding it here would mean that headers of an earlier hop
  // were mixed into the final answer.
  EXPECT_FALSE(r.headers.find("Location").has_value());
}

TEST_F(HttpClientTest, PostSendsAJsonBody) {
  const HttpResult r = send(HttpRequest::postJson(server.url("/echo"), "{\"id\":\"Guest_1\"}", 5.0));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->body, "application/json|{\"id\":\"Guest_1\"}");
}

TEST_F(HttpClientTest, FailuresSayWhatWentWrong) {
  // A server that has been started and stopped yields a port on which nothing listens any more,
  // which makes the refused connection repeatable without a fixed port number.
  testing::LoopbackServer closed;
  closed.start();
  const std::string closedUrl = closed.url("/x");
  closed.stop();

  HttpRequest tooLong = HttpRequest::get(server.url("/big"), 5.0);
  // The body of /big is 1000 bytes, ten times this limit.
  tooLong.maxBodyBytes = 100;

  struct Case {
    const char* what;
    HttpRequest request;
    HttpError expected;
  };
  // The time-out gives up after 0.2 s while its handler may sleep on for another 0.8 s. The server
  // takes one connection at a time, so a later case can be held back that long, well within its 5
  // s.
  const Case cases[] = {
      {"time-out", HttpRequest::get(server.url("/slow"), 0.2), HttpError::Timeout},
      {"connection refused", HttpRequest::get(closedUrl, 5.0), HttpError::Connect},
      {"cut-short body", HttpRequest::get(server.url("/truncated"), 5.0), HttpError::Transfer},
      {"body over the limit", tooLong, HttpError::Transfer},
      {"other protocol", HttpRequest::get("file:///etc/passwd", 5.0), HttpError::BadUrl},
      {"not a url", HttpRequest::get("http://", 5.0), HttpError::BadUrl},
  };
  for (const auto& c : cases) {
    const HttpResult r = send(c.request);
    EXPECT_EQ(r.code(), c.expected) << c.what << ": " << r.error();
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_FALSE(r.error().empty()) << c.what;
  }
}

TEST_F(HttpClientTest, ACallDeliversItsResultOnceOnAWorkerThread) {
  std::atomic<int> calls{0};
  std::thread::id callbackThread;
  std::string body;
  auto call = HttpCall::start(HttpRequest::get(server.url("/hello"), 5.0), [&](const HttpResult& r) {
    callbackThread = std::this_thread::get_id();
    // A failed result falls back to an empty response, so a failure shows up as a wrong body
    // instead of a read of a missing value.
    body = r.valueOr(HttpResponse{}).body;
    ++calls;
  });
  // wait() has to cover the callback and not just the transfer: the plain variables it wrote are
  // read right after this.
  call->wait();
  EXPECT_TRUE(call->isDone());
  EXPECT_EQ(calls.load(), 1);
  EXPECT_NE(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(body, "{\"ok\":true}");
  ASSERT_TRUE(call->result());
  EXPECT_EQ(call->result()->status, 200);
}

TEST_F(HttpClientTest, AbortEndsAWaitingCall) {
  std::atomic<int> calls{0};
  HttpError seen = HttpError::None;
  // With a limit of 60 s and a handler that sleeps for 1 s, neither a time-out nor an answer can
  // be what ends a call that is aborted at once.
  auto call = HttpCall::start(HttpRequest::get(server.url("/slow"), 60.0), [&](const HttpResult& r) {
    seen = r.code();
    ++calls;
  });
  EXPECT_FALSE(call->isDone());
  call->abort();
  call->wait();
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(seen, HttpError::Aborted);
  EXPECT_EQ(call->result().code(), HttpError::Aborted);

  // Dropping a call in flight aborts it too, and the callback still runs once.
  calls = 0;
  auto dropped =
      HttpCall::start(HttpRequest::get(server.url("/slow"), 60.0), [&](const HttpResult&) { ++calls; });
  // The destructor must wait for the callback: `calls` is read on the next line, and the callback
  // refers to it by reference.
  dropped.reset();
  EXPECT_EQ(calls.load(), 1);
}

TEST_F(HttpClientTest, ACallbackMayDropItsOwnCall) {
  std::unique_ptr<HttpCall> call;
  std::mutex m;
  std::atomic<bool> dropped{false};
  // Held while `call` is assigned. Without it a quick answer could run the callback first, which
  // would reset a still empty pointer, and the finished call would be stored afterwards.
  std::unique_lock lock(m);
  call = HttpCall::start(HttpRequest::get(server.url("/hello"), 5.0), [&](const HttpResult&) {
    std::lock_guard inner(m);
    // Destroys the call from inside its own callback, so the destructor cannot wait for this
    // callback to end. The lambda still uses its captures on the next line and must outlive the
    // call object.
    call.reset();
    dropped = true;
  });
  lock.unlock();
  while (!dropped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(call, nullptr);
}

}  // namespace
}  // namespace tessalo::net
