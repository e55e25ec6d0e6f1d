// A stand-in relay on 127.0.0.1 for the demo's tests: it accepts one connection and then sends, reads
// or closes as a test tells it, from the test's own thread.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/tcp_socket.hpp"

namespace tessalo::arcade::net_demo::testing {

class LoopbackPeer final {
 public:
  LoopbackPeer() : listener_(*net::TcpListener::listen("127.0.0.1", 0)) {}
  int port() const { return listener_.port(); }

  // Waits (bounded) for the demo's connection.
  bool accept(std::chrono::milliseconds within = std::chrono::milliseconds(3000)) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
      peer_ = listener_.accept();
      if (peer_.isOpen()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool send(const std::string& bytes) { return peer_.sendAll(bytes).ok(); }
  // What arrives within `within`, up to `expected` bytes.
  std::string read(std::size_t expected, std::chrono::milliseconds within = std::chrono::milliseconds(2000)) {
    peer_.setNonBlocking(true);
    std::string got;
    const auto end = std::chrono::steady_clock::now() + within;
    char buffer[512];
    while (got.size() < expected && std::chrono::steady_clock::now() < end) {
      auto n = peer_.receiveSome(buffer);
      if (n && *n == 0) break;
      if (n) got.append(buffer, *n);
      else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
  }
  void close() { peer_.close(); }

 private:
  net::TcpListener listener_;
  net::TcpStream peer_;
};

// Polls `condition` every few milliseconds for at most `within`.
template <class F>
bool eventually(F condition, std::chrono::milliseconds within = std::chrono::milliseconds(3000)) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

}  // namespace tessalo::arcade::net_demo::testing
