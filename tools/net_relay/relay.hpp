// The movement demo's relay: every move command a client sends, checked as the demo checks it, goes
// to every connected client in the wire format's own form.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/net/delimited_text.hpp"
#include "platform/net/tcp_socket.hpp"

namespace tessalo::tools::relay {

// Bounds against clients that flood or stop reading.
inline constexpr std::size_t kMaxPendingText = 4096;  // per client, without ";"
inline constexpr std::size_t kMaxIds = 256;           // distinct character ids
inline constexpr std::size_t kMaxClients = 64;
inline constexpr std::size_t kMaxUnsent = 256 * 1024;  // per client: a reader this far behind is dropped
inline constexpr std::size_t kReadPerRound = 4096;     // per client and round, so that one cannot starve the rest
inline constexpr int kLoggedFaultsPerClient = 10;      // then its faults are only counted

class Relay final {
 public:
  // Listens on host:port (port 0: any free port).
  static core::Result<std::unique_ptr<Relay>> open(const std::string& host, int port);

  int port() const { return listener_.port(); }
  // One round: new clients, what they sent, what waits to go out; waits at most `timeout` for any.
  void step(std::chrono::milliseconds timeout);
  // Rounds until `stop` is set.
  void run(const std::atomic<bool>& stop);

  std::size_t clientCount() const { return clients_.size(); }
  std::size_t forwarded() const { return forwarded_; }
  std::size_t refused() const { return refused_; }

 private:
  struct Client {
    int number = 0;
    net::TcpStream stream;
    net::DelimitedText text{';', kMaxPendingText};
    std::string unsent;
    int faults = 0;
    bool quietNoCommand = false;
    bool gone = false;
  };

  explicit Relay(net::TcpListener listener) : listener_(std::move(listener)) {}
  void acceptClients();
  void readFrom(Client& client);
  void take(Client& from, const std::string& command);
  void fault(Client& client, const std::string& what);
  void flush(Client& client);
  void drop(Client& client, const std::string& why);

  net::TcpListener listener_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::set<int> ids_;
  bool quietIdsFull_ = false;
  int nextNumber_ = 1;
  std::size_t forwarded_ = 0;
  std::size_t refused_ = 0;
};

}  // namespace tessalo::tools::relay
