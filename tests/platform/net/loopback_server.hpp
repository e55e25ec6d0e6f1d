// A real HTTP server on 127.0.0.1 for tests, on a free port, serving the handlers a test registers.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace tessalo::net::testing {

// By default connections are served one at a time, on the server's own thread: the HTTP library's
// pool of workers races inside the library where the thread sanitizer can see it. A handler that waits
// then holds the next connection back until it returns; a test whose clients must not wait for each
// other (separate processes, one of them gone before its answer) asks for the pool and stays out of
// the threaded tests.
class LoopbackServer final {
 public:
  enum class Answers { OneAtATime, Concurrently };

  explicit LoopbackServer(Answers answers = Answers::OneAtATime) : answers_(answers) {}
  ~LoopbackServer() { stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& routes() { return server_; }

  // Binds a free port and serves on a thread of its own; returns once the server accepts.
  void start() {
    if (answers_ == Answers::OneAtATime) {
      server_.new_task_queue = [] { return new InlineTasks(); };
      server_.set_keep_alive_max_count(1);
    }
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void stop() {
    stopping_.store(true);
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }

  // For handlers that wait: they end early once the server is stopping.
  bool stopping() const { return stopping_.load(); }
  // Sleeps up to `ms`, returning early (false) when the server stops.
  bool pause(int ms) const {
    for (int i = 0; i < ms; i += 5) {
      if (stopping()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopping();
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  class InlineTasks final : public httplib::TaskQueue {
   public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
  };

  Answers answers_;
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

}  // namespace tessalo::net::testing
